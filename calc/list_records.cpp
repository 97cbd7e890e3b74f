// Reading the family list for the quota step (see list_records.h).
#include "calc/list_records.h"

#include <string>

#include "store/lista18_layout.h"

namespace calc {
namespace {

// Reads fields of the current record by name, keeping the first failure.
class FieldReader {
 public:
  explicit FieldReader(const xb::Table& t) : t_(t) {}

  char code(xb::FieldRef name) {
    auto v = t_.text(name);
    if (!keep(v)) return ' ';
    return v->empty() ? ' ' : (*v)[0];
  }
  double number(xb::FieldRef name) {
    auto v = t_.number(name);
    return keep(v) ? *v : 0;
  }
  rt::Date date(xb::FieldRef name) {
    auto v = t_.date(name);
    return keep(v) ? *v : rt::kEmptyDate;
  }
  bool filled(xb::FieldRef name) {
    auto v = t_.text(name);
    return keep(v) && v->find_first_not_of(' ') != std::string::npos;
  }
  const xb::Status& status() const { return status_; }

 private:
  template <class T>
  bool keep(const xb::Result<T>& r) {
    if (r) return true;
    if (status_) status_ = r.status();
    return false;
  }
  const xb::Table& t_;
  xb::Status status_;
};

// Offsets inside the fixed blocks of the family record.
enum ChildOffset : std::size_t { kChildCLA = 0, kChildFAM = 4, kChildDIS = 5, kChildCON = 6 };
enum ChildDateOffset : std::size_t { kChildNAC = 1, kChildADO = 8, kChildFAL = 9 };
enum OtherOffset : std::size_t { kOtherDNI = 0, kOtherFAM = 3, kOtherDIS = 4, kOtherCON = 5, kOtherRED = 6 };
enum OtherDateOffset : std::size_t { kOtherNAC = 0, kOtherADO = 1, kOtherFAL = 2 };

// A row is read only when it is filled in (CLA of a child, DNI of another).
RelativeRow child_row(FieldReader& r, int n) {
  RelativeRow row;
  row.CLA = r.code(store::child_field(n, kChildCLA));
  row.present = row.CLA != ' ';
  if (!row.present) return row;
  row.FAM = r.code(store::child_field(n, kChildFAM));
  row.DIS = r.code(store::child_field(n, kChildDIS));
  row.CON = r.code(store::child_field(n, kChildCON));
  row.NAC = r.date(store::child_dates_field(n, kChildNAC));
  row.FAL = r.date(store::child_dates_field(n, kChildFAL));
  row.ADO = r.date(store::child_dates_field(n, kChildADO));
  return row;
}

RelativeRow other_row(FieldReader& r, int n) {
  RelativeRow row;
  row.present = r.filled(store::other_field(n, kOtherDNI));
  if (!row.present) return row;
  row.FAM = r.code(store::other_field(n, kOtherFAM));
  row.DIS = r.code(store::other_field(n, kOtherDIS));
  row.CON = r.code(store::other_field(n, kOtherCON));
  row.RED = static_cast<int>(r.number(store::other_field(n, kOtherRED)));
  row.NAC = r.date(store::other_dates_field(n, kOtherNAC));
  row.FAL = r.date(store::other_dates_field(n, kOtherFAL));
  row.ADO = r.date(store::other_dates_field(n, kOtherADO));
  return row;
}

FamilyRecord family_record(FieldReader& r) {
  FamilyRecord f;
  f.COMUNIDAD = static_cast<int>(r.number("COMUNIDAD"));
  f.PERIODO = r.date("PERIODO");
  f.DECLANAC = r.date("DECLANAC");
  f.DECLADIS = r.code("DECLADIS");
  f.CONYUCLA = r.code("CONYUCLA");
  f.CONYUNAC = r.date("CONYUNAC");
  f.CONYUDIS = r.code("CONYUDIS");
  for (int n = 1; n <= kChildRows; ++n) f.children[n - 1] = child_row(r, n);
  for (int n = 1; n <= kOtherRows; ++n) f.others[n - 1] = other_row(r, n);
  return f;
}

StoredResults stored_results(FieldReader& r) {
  StoredResults d;
  d.COMUNIDAD = static_cast<int>(r.number("COMUNIDAD"));
  d.DECLANAC = r.date("DECLANAC");
  d.DECLADIS = r.code("DECLADIS");
  d.OBLDEC = r.code("OBLDEC");
  d.BASEGEN = r.number("BASEGEN");
  d.BASEESP = r.number("BASEESP");
  d.REDULIM = r.number("REDULIM");
  d.REDULIQ = r.number("REDULIQ");
  d.RETENCION = r.number("RETENCION");
  d.ANUHIJOS = r.number("ANUHIJOS");
  return d;
}

}  // namespace

int year_of(rt::Date d) { return d == rt::kEmptyDate ? 0 : rt::to_ymd(d).year; }

xb::Result<StoredResults> FamilyList::person(int digit) const {
  if (digit >= 0 && digit < kDeclarantDigits && present[digit]) return persons[digit];
  return xb::Status(xb::Errc::not_found, "the family has no list record of declarant " + std::to_string(digit));
}

xb::Result<rt::Date> read_period_end(const CalcContext& ctx) {
  if (ctx.list) return ctx.list->family.PERIODO;
  xb::Table& t = ctx.lista;
  const xb::Table::ReadBatch batch(t);  // one index lock for the scan
  auto found = t.seek_number(ctx.MNUMERO);
  if (!found) return found.status();
  for (; !t.eof();) {
    FieldReader r(t);
    const int family = static_cast<int>(r.number("RENTANUM"));
    const int digit = static_cast<int>(r.number("DECLANUM"));
    if (!r.status()) return r.status();
    if (family != ctx.MNUMERO) break;
    if (digit == 0) {
      const rt::Date end = r.date("PERIODO");
      if (!r.status()) return r.status();
      return end;
    }
    if (xb::Status s = t.skip(1); !s) return s;
  }
  return xb::Status(xb::Errc::not_found, "family " + std::to_string(ctx.MNUMERO) + " has no family record");
}

xb::Result<FamilyList> read_family_list(const CalcContext& ctx) {
  xb::Table& t = ctx.lista;
  const xb::Table::ReadBatch batch(t);  // one index lock for the scan
  auto found = t.seek_number(ctx.MNUMERO);
  if (!found) return found.status();
  FamilyList list;
  for (; !t.eof(); ) {
    FieldReader r(t);
    if (static_cast<int>(r.number("RENTANUM")) != ctx.MNUMERO || !r.status()) break;
    const int digit = static_cast<int>(r.number("DECLANUM"));
    if (digit >= 0 && digit < kDeclarantDigits) {
      list.present[digit] = true;
      list.persons[digit] = stored_results(r);
      if (digit == 0) list.family = family_record(r);
    }
    if (!r.status()) return r.status();
    if (xb::Status s = t.skip(1); !s) return s;
  }
  if (!list.present[0])
    return xb::Status(xb::Errc::not_found, "family " + std::to_string(ctx.MNUMERO) + " has no family record");
  return list;
}

}  // namespace calc
