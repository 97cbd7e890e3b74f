// Record layout of the family list LISTA18: one family record (DECLANUM 0)
// and one record per declarant of every family.
//
// Invariants: the table has exactly kLista18FieldCount fields; the blocks
// reached by position (children, other relatives, persons, country codes)
// sit at the fixed positions named below; every other field is reached by
// name and may move only by appending. Amounts are N(14,2).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "xbase/layout.h"

namespace store {

inline constexpr std::size_t kLista18FieldCount = 256;
// A list with fewer fields is of an older layout (set aside at start).
inline constexpr std::size_t kLista18MinFields = 256;

// The family record holds up to six children and four other relatives.
inline constexpr int kListChildren = 6;
inline constexpr int kListOtherRelatives = 4;

// Children 1 to 6, eight fields each.
inline constexpr std::size_t kChildBlockStart = 33;
inline constexpr std::size_t kChildBlockWidth = 8;
enum ChildOffset : std::size_t { kChildCLA, kChildDNI, kChildNOM, kChildPAR, kChildFAM, kChildDIS, kChildCON, kChildCEU };
// Other relatives 1 to 4, seven fields each.
inline constexpr std::size_t kOtherBlockStart = 81;
inline constexpr std::size_t kOtherBlockWidth = 7;
enum OtherOffset : std::size_t { kOtherDNI, kOtherNOM, kOtherPAR, kOtherFAM, kOtherDIS, kOtherCON, kOtherRED };
// The record's own person and its spouse, eight fields each (the third unused).
inline constexpr std::size_t kPersonBlockStart = 109;
inline constexpr std::size_t kSpouseBlockStart = 117;
inline constexpr std::size_t kPersonBlockWidth = 8;
enum PersonOffset : std::size_t { kPersonSEX, kPersonNAC, kPersonCAM = 3, kPersonPRI, kPersonREC, kPersonCER, kPersonBOR };
// Children 1 to 6, ten fields each: a person block, then ADO and FAL.
inline constexpr std::size_t kChildDatesStart = 125;
inline constexpr std::size_t kChildDatesWidth = 10;
enum ChildDateOffset : std::size_t { kChildADO = 8, kChildFAL = 9 };
// Other relatives 1 to 4, four fields each.
inline constexpr std::size_t kOtherDatesStart = 185;
inline constexpr std::size_t kOtherDatesWidth = 4;
enum OtherDateOffset : std::size_t { kOtherNAC, kOtherADO, kOtherFAL, kOtherNIV };
// Country codes: DECLAPAIC, CONYUPAIC, HIJO1PAIC … HIJO6PAIC.
inline constexpr std::size_t kCountryCodesStart = 241;

// Position of field `offset` (0-based) of child n's first block (n 1..6).
constexpr std::size_t child_field(int n, std::size_t offset) {
  return kChildBlockStart + kChildBlockWidth * static_cast<std::size_t>(n - 1) + offset;
}
constexpr std::size_t other_field(int n, std::size_t offset) {
  return kOtherBlockStart + kOtherBlockWidth * static_cast<std::size_t>(n - 1) + offset;
}
constexpr std::size_t child_dates_field(int n, std::size_t offset) {
  return kChildDatesStart + kChildDatesWidth * static_cast<std::size_t>(n - 1) + offset;
}
constexpr std::size_t other_dates_field(int n, std::size_t offset) {
  return kOtherDatesStart + kOtherDatesWidth * static_cast<std::size_t>(n - 1) + offset;
}

// Child n's field by suffix: child_name(3, "CLA") is "HIJO3CLA".
std::string child_name(int n, const char* suffix);

std::vector<xb::FieldDef> lista18_fields();

}  // namespace store
