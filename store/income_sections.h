// The income sections of the element table: the key typed at the
// income-data menu, the section code stored in APARTADO and the number of
// values (VALOR1 … VALORn) an element of the section uses.
//
// Invariant: the twenty-six sections in the order of the income-data menu;
// keys and codes are unique.
#pragma once

#include <array>
#include <string_view>

namespace store {

struct IncomeSection {
  std::string_view menu_key;  // as typed at the menu, two characters
  std::string_view code;      // APARTADO
  int values;                 // n: VALOR1 … VALORn
};

inline constexpr std::array<IncomeSection, 26> kIncomeSections{{
    {"A ", "A ", 18}, {"B1", "C1", 25}, {"B2", "C2", 26}, {"C ", "B ", 33}, {"E1", "D1", 33}, {"E2", "D2", 33},
    {"E4", "D4", 33}, {"E5", "D5", 33}, {"E6", "D6", 35}, {"F1", "E2", 13}, {"F2", "E3", 13}, {"F3", "E4", 13},
    {"F4", "E5", 13}, {"G1", "F2", 30}, {"G2", "F3", 30}, {"G3", "F4", 30}, {"G4", "F5", 30}, {"I1", "J1", 35},
    {"I2", "J2", 5},  {"I3", "J3", 5},  {"I4", "J4", 18}, {"M4", "M4", 84}, {"M5", "M5", 30}, {"OD", "OD", 30},
    {"DC", "DC", 30}, {"DA", "DA", 30},
}};

// The menu key of a stored section code; empty when there is none.
constexpr std::string_view menu_key_of(std::string_view code) {
  for (const IncomeSection& s : kIncomeSections) {
    if (s.code == code) return s.menu_key;
  }
  return {};
}

}  // namespace store
