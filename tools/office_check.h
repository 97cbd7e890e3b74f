// The cross-references between the tables of an office: what no single
// file's check can see.
//
// Held: every element of RENTA18 (RENTANUM above 0) belongs to a family of
// LISTA18; no two family records (DECLANUM 0) share a number; every family
// has exactly the declarant records its family record declares (the holder
// always, the spouse and each child as marked "+"), and no declarant record
// lacks its family; the counter of new families in RENTEXTO record 1 is not
// below any family number in use. Deleted records do not count. The tables
// are read in record order, so a damaged index does not hide a fault.
#pragma once

#include <string>
#include <vector>

namespace vd {

struct CrossCheck {
  bool checked = false;             // false when the directory holds no family list
  std::vector<std::string> faults;  // one report line each, without the newline
};

CrossCheck check_cross_references(const std::string& dir);

}  // namespace vd
