// Reading a declaration set group by group (see section_reading.h). The
// records of one declarant pass are taken as stored (from the table or from
// a snapshot of the family), split into groups of one section code, and
// each wanted group is decoded into elements and visited.
#include "calc/section_reading.h"

#include "calc/list_records.h"

#include <algorithm>
#include <span>
#include <string>

namespace calc {
namespace {

constexpr double kCommonShare = 0.50;  // each spouse counts half of the couple's common elements
constexpr std::string_view kNoSection = "  ";

using Record = FamilyElements::Record;

xb::Result<std::size_t> find_field(const xb::Table& t, const std::string& name) {
  if (auto p = t.layout().find(name)) return *p;
  return xb::Status(xb::Errc::damaged, t.path() + " has no field " + name);
}

FieldSpan span_of(const xb::RecordLayout& layout, std::size_t position) {
  return {layout.offset(position), layout.field(position).length};
}

xb::Result<RentaFields> resolve_fields(const xb::Table& t) {
  const xb::RecordLayout& layout = t.layout();
  RentaFields f;
  struct Named {
    const char* name;
    FieldSpan* slot;
  };
  for (Named n : {Named{"RENTANUM", &f.rentanum}, Named{"DECLANUM", &f.declanum}, Named{"APARTADO", &f.apartado},
                  Named{"TEXTO", &f.texto}}) {
    auto p = find_field(t, n.name);
    if (!p) return p.status();
    *n.slot = span_of(layout, *p);
  }
  // The amounts normally stand side by side; look each one up by name only
  // when they do not.
  auto first = find_field(t, "VALOR1");
  if (!first) return first.status();
  for (int n = 1; n <= kValorFields; ++n) {
    const std::string name = "VALOR" + std::to_string(n);
    const std::size_t expected = *first + static_cast<std::size_t>(n - 1);
    if (expected <= layout.field_count() && layout.field(expected).name == name) {
      f.valor[n] = span_of(layout, expected);
      continue;
    }
    auto p = find_field(t, name);
    if (!p) return p.status();
    f.valor[n] = span_of(layout, *p);
  }
  return f;
}

xb::Status damaged(const std::string& what, std::string_view raw) {
  return xb::Status(xb::Errc::damaged, what + " holds no number: \"" + std::string(raw) + "\"");
}

xb::Result<int> number_at(const std::string& bytes, FieldSpan field, const char* name) {
  const std::string_view raw = field.in(bytes);
  if (auto v = rt::parse_decimal(raw)) return static_cast<int>(*v);
  return damaged(std::string("an element's ") + name, raw);
}

// A record as stored, with its leading amounts decoded.
Record make_record(const std::string& bytes, const RentaFields& f, int declarant) {
  Record r{declarant, std::string(f.apartado.in(bytes)), bytes};
  for (int n = 1; n <= kValorFields; ++n) {
    auto v = rt::parse_decimal(f.valor[n].in(bytes));
    if (!v) break;
    r.valor[n] = *v;
    r.decoded = n;
  }
  return r;
}

xb::Result<Element> decode(const Record& r, const RentaFields& f, int last_valor) {
  const int wanted = std::min(last_valor, kValorFields);
  if (wanted > r.decoded) {
    const int n = r.decoded + 1;
    return damaged("VALOR" + std::to_string(n) + " of an element of section " + r.apartado, f.valor[n].in(r.bytes));
  }
  Element e;
  e.texto = std::string(f.texto.in(r.bytes));
  std::copy(r.valor.begin() + 1, r.valor.begin() + 1 + std::max(wanted, 0), e.valor.begin() + 1);
  return e;
}

// The records of (family, declarant) from the table, in index order.
xb::Status read_records(xb::Table& t, const RentaFields& f, int family, int declarant, std::vector<Record>& out) {
  const std::string key = rt::str(family, 3, 0) + std::to_string(declarant);
  // One hold of the index read lock for the whole scan (reads lock one by one
  // when it cannot be had).
  const xb::Table::ReadBatch batch(t);
  auto found = t.seek(key);
  if (!found) return found.status();
  for (; !t.eof();) {
    const std::string& bytes = t.record_bytes();
    auto fam = number_at(bytes, f.rentanum, "RENTANUM");
    if (!fam) return fam.status();
    auto decl = number_at(bytes, f.declanum, "DECLANUM");
    if (!decl) return decl.status();
    if (*fam != family || *decl != declarant) break;
    out.push_back(make_record(bytes, f, *decl));
    if (xb::Status s = t.skip(1); !s) return s;
  }
  return {};
}

// The records of `declarant` within a family snapshot (they are contiguous).
std::span<const Record> records_of(const FamilyElements& family, int declarant) {
  const auto& all = family.records();
  std::size_t first = 0;
  while (first < all.size() && all[first].declarant != declarant) ++first;
  std::size_t last = first;
  while (last < all.size() && all[last].declarant == declarant) ++last;
  return std::span<const Record>(all).subspan(first, last - first);
}

// One declarant pass: each wanted group decoded and visited in order.
xb::Status visit_groups(std::span<const Record> records, const RentaFields& f, const SectionWanted& wanted,
                        const GroupVisitor& visit, SectionGroup& group) {
  std::size_t i = 0;
  while (i < records.size()) {
    const std::string& apartado = records[i].apartado;
    std::size_t end = i;
    while (end < records.size() && records[end].apartado == apartado) ++end;
    const std::optional<int> last_valor = apartado == kNoSection ? std::nullopt : wanted(apartado);
    if (last_valor) {
      group.apartado = apartado;
      group.records.clear();
      for (std::size_t r = i; r < end; ++r) {
        auto e = decode(records[r], f, *last_valor);
        if (!e) return e.status();
        group.records.push_back(std::move(*e));
      }
      visit(group);
    }
    i = end;
  }
  return {};
}

}  // namespace

int PersonData::birth_year() const { return DECLANAC == rt::kEmptyDate ? 0 : rt::to_ymd(DECLANAC).year; }

xb::Result<FamilyElements> FamilyElements::load(xb::Table& renta, int family) {
  auto fields = resolve_fields(renta);
  if (!fields) return fields.status();
  FamilyElements elements;
  elements.fields_ = *fields;
  const std::string key = rt::str(family, 3, 0);
  // One hold of the index read lock for the whole scan (reads lock one by one
  // when it cannot be had).
  const xb::Table::ReadBatch batch(renta);
  auto found = renta.seek(key);
  if (!found) return found.status();
  for (; !renta.eof();) {
    const std::string& bytes = renta.record_bytes();
    auto fam = number_at(bytes, fields->rentanum, "RENTANUM");
    if (!fam) return fam.status();
    if (*fam != family) break;
    auto decl = number_at(bytes, fields->declanum, "DECLANUM");
    if (!decl) return decl.status();
    elements.records_.push_back(make_record(bytes, *fields, *decl));
    if (xb::Status s = renta.skip(1); !s) return s;
  }
  return elements;
}

xb::Result<PersonData> locate_person(const CalcContext& ctx, int digit) {
  xb::Table& t = ctx.lista;
  auto rentanum = find_field(t, "RENTANUM");
  if (!rentanum) return rentanum.status();
  auto declanum = find_field(t, "DECLANUM");
  if (!declanum) return declanum.status();
  const xb::Table::ReadBatch batch(t);  // one index lock for the scan
  auto found = t.seek_number(ctx.MNUMERO);
  if (!found) return found.status();
  for (; !t.eof();) {
    auto family = t.number(*rentanum);
    if (!family) return family.status();
    if (static_cast<int>(*family) != ctx.MNUMERO) break;
    auto declarant = t.number(*declanum);
    if (!declarant) return declarant.status();
    if (static_cast<int>(*declarant) == digit) {
      PersonData p;
      auto nac = t.date("DECLANAC");
      if (!nac) return nac.status();
      auto dis = t.text("DECLADIS");
      if (!dis) return dis.status();
      p.DECLANAC = *nac;
      p.DECLADIS = dis->empty() ? ' ' : (*dis)[0];
      return p;
    }
    if (xb::Status s = t.skip(1); !s) return s;
  }
  return xb::Status(xb::Errc::not_found, "family " + std::to_string(ctx.MNUMERO) + " has no record of declarant " +
                                             std::to_string(digit));
}

xb::Result<PersonData> person_of(const CalcContext& ctx, int digit) {
  if (!ctx.list) return locate_person(ctx, digit);
  if (auto stored = ctx.list->person(digit)) return PersonData{stored->DECLANAC, stored->DECLADIS};
  return xb::Status(xb::Errc::not_found, "family " + std::to_string(ctx.MNUMERO) + " has no record of declarant " +
                                             std::to_string(digit));
}

xb::Status read_declaration_set(const CalcContext& ctx, std::string_view set, const SectionWanted& wanted,
                                const GroupVisitor& visit) {
  std::optional<RentaFields> resolved;
  if (!ctx.elements) {
    auto fields = resolve_fields(ctx.renta);
    if (!fields) return fields.status();
    resolved = *fields;
  }
  const RentaFields& fields = ctx.elements ? ctx.elements->fields() : *resolved;
  const bool couple = !ctx.MMENUDECLA.empty() && ctx.MMENUDECLA[0] == '0';
  std::vector<Record> scratch;
  auto pass = [&](SectionGroup& group) -> xb::Status {
    std::span<const Record> records;
    if (ctx.elements) {
      records = records_of(*ctx.elements, group.read_from);
    } else {
      scratch.clear();
      if (xb::Status s = read_records(ctx.renta, fields, ctx.MNUMERO, group.read_from, scratch); !s) return s;
      records = scratch;
    }
    return visit_groups(records, fields, wanted, visit, group);
  };
  for (std::size_t i = 0; i < set.size(); ++i) {
    const int digit = set[i] - '0';
    if (digit < 1 || digit > 8) {
      return xb::Status(xb::Errc::bad_argument, "declaration set \"" + std::string(set) + "\" holds no declarant digit");
    }
    auto person = person_of(ctx, digit);
    if (!person) return person.status();
    SectionGroup group;
    group.M_POS = static_cast<int>(i) + 1;
    group.digit = digit;
    group.person = &*person;
    if (couple && (digit == 1 || digit == 2)) {
      group.read_from = 0;
      group.M_MUL = kCommonShare;
      if (xb::Status s = pass(group); !s) return s;
    }
    group.read_from = digit;
    group.M_MUL = 1.0;
    if (xb::Status s = pass(group); !s) return s;
  }
  return {};
}

}  // namespace calc
