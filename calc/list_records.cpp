// Reading the family list for the quota step (see list_records.h).
#include "calc/list_records.h"

#include <string>

#include "store/lista18_layout.h"
#include "store/record_reader.h"

namespace calc {
namespace {

// A row is read only when it is filled in (CLA of a child, DNI of another).
RelativeRow child_row(store::RecordReader& r, int n) {
  RelativeRow row;
  row.CLA = r.code(store::child_field(n, store::kChildCLA));
  row.present = row.CLA != ' ';
  if (!row.present) return row;
  row.FAM = r.code(store::child_field(n, store::kChildFAM));
  row.DIS = r.code(store::child_field(n, store::kChildDIS));
  row.CON = r.code(store::child_field(n, store::kChildCON));
  row.NAC = r.date(store::child_dates_field(n, store::kPersonNAC));
  row.FAL = r.date(store::child_dates_field(n, store::kChildFAL));
  row.ADO = r.date(store::child_dates_field(n, store::kChildADO));
  return row;
}

RelativeRow other_row(store::RecordReader& r, int n) {
  RelativeRow row;
  row.present = r.filled(store::other_field(n, store::kOtherDNI));
  if (!row.present) return row;
  row.FAM = r.code(store::other_field(n, store::kOtherFAM));
  row.DIS = r.code(store::other_field(n, store::kOtherDIS));
  row.CON = r.code(store::other_field(n, store::kOtherCON));
  row.RED = static_cast<int>(r.number(store::other_field(n, store::kOtherRED)));
  row.NAC = r.date(store::other_dates_field(n, store::kOtherNAC));
  row.FAL = r.date(store::other_dates_field(n, store::kOtherFAL));
  row.ADO = r.date(store::other_dates_field(n, store::kOtherADO));
  return row;
}

FamilyRecord family_record(store::RecordReader& r) {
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

StoredResults stored_results(store::RecordReader& r) {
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
    store::RecordReader r(t);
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
    store::RecordReader r(t);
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
