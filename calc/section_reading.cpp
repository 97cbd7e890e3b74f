// Reading a declaration set group by group (see section_reading.h).
#include "calc/section_reading.h"

#include <string>

namespace calc {
namespace {

constexpr double kCommonShare = 0.50;  // each spouse counts half of the couple's common elements
constexpr std::string_view kNoSection = "  ";

// Field positions of the income-element table, found once per reading.
struct RentaFields {
  std::size_t rentanum = 0, declanum = 0, apartado = 0, texto = 0;
  std::array<std::size_t, kValorFields + 1> valor{};
};

xb::Result<std::size_t> find_field(const xb::Table& t, const std::string& name) {
  if (auto p = t.layout().find(name)) return *p;
  return xb::Status(xb::Errc::damaged, t.path() + " has no field " + name);
}

xb::Result<RentaFields> resolve_fields(const xb::Table& t) {
  RentaFields f;
  struct Named {
    const char* name;
    std::size_t* slot;
  };
  for (Named n : {Named{"RENTANUM", &f.rentanum}, Named{"DECLANUM", &f.declanum}, Named{"APARTADO", &f.apartado},
                  Named{"TEXTO", &f.texto}}) {
    auto p = find_field(t, n.name);
    if (!p) return p.status();
    *n.slot = *p;
  }
  // The amounts normally stand side by side; look each one up by name only
  // when they do not.
  auto first = find_field(t, "VALOR1");
  if (!first) return first.status();
  const xb::RecordLayout& layout = t.layout();
  for (int n = 1; n <= kValorFields; ++n) {
    const std::string name = "VALOR" + std::to_string(n);
    const std::size_t expected = *first + static_cast<std::size_t>(n - 1);
    if (expected <= layout.field_count() && layout.field(expected).name == name) {
      f.valor[n] = expected;
      continue;
    }
    auto p = find_field(t, name);
    if (!p) return p.status();
    f.valor[n] = *p;
  }
  return f;
}

// Where the current record stands relative to the declarant being read.
struct RecordKey {
  int family = 0, declarant = 0;
  std::string apartado;
};

xb::Result<RecordKey> current_key(const xb::Table& t, const RentaFields& f) {
  auto family = t.number(f.rentanum);
  if (!family) return family.status();
  auto declarant = t.number(f.declanum);
  if (!declarant) return declarant.status();
  auto apartado = t.text(f.apartado);
  if (!apartado) return apartado.status();
  return RecordKey{static_cast<int>(*family), static_cast<int>(*declarant), std::move(*apartado)};
}

xb::Result<Element> load_element(const xb::Table& t, const RentaFields& f, int last_valor) {
  Element e;
  auto texto = t.text(f.texto);
  if (!texto) return texto.status();
  e.texto = std::move(*texto);
  for (int n = 1; n <= last_valor && n <= kValorFields; ++n) {
    auto v = t.number(f.valor[n]);
    if (!v) return v.status();
    e.valor[n] = *v;
  }
  return e;
}

// One pass over the records of `declarant`, visiting each wanted group.
class DeclarantPass {
 public:
  DeclarantPass(const CalcContext& ctx, const RentaFields& f, const SectionWanted& wanted, const GroupVisitor& visit)
      : ctx_(ctx), f_(f), wanted_(wanted), visit_(visit) {}

  xb::Status run(SectionGroup& group) {
    xb::Table& t = ctx_.renta;
    const std::string key = rt::str(ctx_.MNUMERO, 3, 0) + std::to_string(group.read_from);
    auto found = t.seek(key);
    if (!found) return found.status();
    while (!t.eof()) {
      auto k = current_key(t, f_);
      if (!k) return k.status();
      if (k->family != ctx_.MNUMERO || k->declarant != group.read_from) break;
      if (xb::Status s = take_group(group, *k); !s) return s;
    }
    return {};
  }

 private:
  // Reads (or passes over) the group that starts at the current record and
  // leaves the table on the first record after it.
  xb::Status take_group(SectionGroup& group, const RecordKey& first) {
    const std::optional<int> last_valor = first.apartado == kNoSection ? std::nullopt : wanted_(first.apartado);
    group.apartado = first.apartado;
    group.records.clear();
    xb::Table& t = ctx_.renta;
    while (!t.eof()) {
      auto k = current_key(t, f_);
      if (!k) return k.status();
      if (k->family != first.family || k->declarant != first.declarant || k->apartado != first.apartado) break;
      if (last_valor) {
        auto e = load_element(t, f_, *last_valor);
        if (!e) return e.status();
        group.records.push_back(std::move(*e));
      }
      if (xb::Status s = t.skip(1); !s) return s;
    }
    if (last_valor) visit_(group);
    return {};
  }

  const CalcContext& ctx_;
  const RentaFields& f_;
  const SectionWanted& wanted_;
  const GroupVisitor& visit_;
};

}  // namespace

int PersonData::birth_year() const { return DECLANAC == rt::kEmptyDate ? 0 : rt::to_ymd(DECLANAC).year; }

xb::Result<PersonData> locate_person(const CalcContext& ctx, int digit) {
  xb::Table& t = ctx.lista;
  auto rentanum = find_field(t, "RENTANUM");
  if (!rentanum) return rentanum.status();
  auto declanum = find_field(t, "DECLANUM");
  if (!declanum) return declanum.status();
  auto found = t.seek_number(ctx.MNUMERO);
  if (!found) return found.status();
  for (; !t.eof(); ) {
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

xb::Status read_declaration_set(const CalcContext& ctx, std::string_view set, const SectionWanted& wanted,
                                const GroupVisitor& visit) {
  auto fields = resolve_fields(ctx.renta);
  if (!fields) return fields.status();
  DeclarantPass pass(ctx, *fields, wanted, visit);
  const bool couple = !ctx.MMENUDECLA.empty() && ctx.MMENUDECLA[0] == '0';
  for (std::size_t i = 0; i < set.size(); ++i) {
    const int digit = set[i] - '0';
    if (digit < 1 || digit > 8) {
      return xb::Status(xb::Errc::bad_argument, "declaration set \"" + std::string(set) + "\" holds no declarant digit");
    }
    auto person = locate_person(ctx, digit);
    if (!person) return person.status();
    SectionGroup group;
    group.M_POS = static_cast<int>(i) + 1;
    group.digit = digit;
    group.person = &*person;
    if (couple && (digit == 1 || digit == 2)) {
      group.read_from = 0;
      group.M_MUL = kCommonShare;
      if (xb::Status s = pass.run(group); !s) return s;
    }
    group.read_from = digit;
    group.M_MUL = 1.0;
    if (xb::Status s = pass.run(group); !s) return s;
  }
  return {};
}

}  // namespace calc
