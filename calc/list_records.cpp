// Reading the family list for the quota step (see list_records.h).
#include "calc/list_records.h"

#include <string>

namespace calc {
namespace {

// Reads fields of the current record by name, keeping the first failure.
class FieldReader {
 public:
  explicit FieldReader(const xb::Table& t) : t_(t) {}

  char code(const std::string& name) {
    auto v = t_.text(name);
    if (!keep(v)) return ' ';
    return v->empty() ? ' ' : (*v)[0];
  }
  double number(const std::string& name) {
    auto v = t_.number(name);
    return keep(v) ? *v : 0;
  }
  rt::Date date(const std::string& name) {
    auto v = t_.date(name);
    return keep(v) ? *v : rt::kEmptyDate;
  }
  bool filled(const std::string& name) {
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

xb::Status locate(const CalcContext& ctx, int digit) {
  xb::Table& t = ctx.lista;
  auto found = t.seek_number(ctx.MNUMERO);
  if (!found) return found.status();
  while (!t.eof()) {
    auto family = t.number("RENTANUM");
    if (!family) return family.status();
    if (static_cast<int>(*family) != ctx.MNUMERO) break;
    auto declarant = t.number("DECLANUM");
    if (!declarant) return declarant.status();
    if (static_cast<int>(*declarant) == digit) return {};
    if (xb::Status s = t.skip(1); !s) return s;
  }
  return xb::Status(xb::Errc::not_found, "family " + std::to_string(ctx.MNUMERO) + " has no list record of declarant " +
                                             std::to_string(digit));
}

RelativeRow child_row(FieldReader& r, int n) {
  const std::string p = "HIJO" + std::to_string(n);
  RelativeRow row;
  row.CLA = r.code(p + "CLA");
  row.present = row.CLA != ' ';
  row.FAM = r.code(p + "FAM");
  row.DIS = r.code(p + "DIS");
  row.CON = r.code(p + "CON");
  row.NAC = r.date(p + "NAC");
  row.FAL = r.date(p + "FAL");
  row.ADO = r.date(p + "ADO");
  return row;
}

RelativeRow other_row(FieldReader& r, int n) {
  const std::string p = "OTRO" + std::to_string(n);
  RelativeRow row;
  row.present = r.filled(p + "DNI");
  row.FAM = r.code(p + "FAM");
  row.DIS = r.code(p + "DIS");
  row.CON = r.code(p + "CON");
  row.RED = static_cast<int>(r.number(p + "RED"));
  row.NAC = r.date(p + "NAC");
  row.FAL = r.date(p + "FAL");
  row.ADO = r.date(p + "ADO");
  return row;
}

}  // namespace

int year_of(rt::Date d) { return d == rt::kEmptyDate ? 0 : rt::to_ymd(d).year; }

xb::Result<FamilyRecord> read_family_record(const CalcContext& ctx) {
  if (xb::Status s = locate(ctx, 0); !s) return s;
  FieldReader r(ctx.lista);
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
  if (!r.status()) return r.status();
  return f;
}

xb::Result<StoredResults> read_stored_results(const CalcContext& ctx, int digit) {
  if (xb::Status s = locate(ctx, digit); !s) return s;
  FieldReader r(ctx.lista);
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
  if (!r.status()) return r.status();
  return d;
}

}  // namespace calc
