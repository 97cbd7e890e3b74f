// The declarant list of a family (MMENUDECLA) as the family record states
// it: "1" without a declaring spouse, "012" with one, then the digit n+2 of
// every child row n marked "+".
#pragma once

#include <string>
#include <string_view>

#include "xbase/status.h"
#include "xbase/table.h"

namespace calc {

// The list that the current record of `lista`, a family record, states.
xb::Result<std::string> declarant_list_of(const xb::Table& lista);

// Positions `lista` (controlled by the RENTANUM index) on the family record
// of `family` and reads its list; Errc::not_found when the family has none.
xb::Result<std::string> read_declarant_list(xb::Table& lista, int family);

// The declarant list without its leading "0" (the family record): the
// declarants who file, also the digits of the joint set.
inline std::string filing_declarants(std::string_view declarants) {
  return std::string(declarants.starts_with('0') ? declarants.substr(1) : declarants);
}

}  // namespace calc
