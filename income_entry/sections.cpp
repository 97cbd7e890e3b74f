// The section table of the income-data menu (see sections.h).
#include "income_entry/sections.h"

#include <array>

namespace income {
namespace {

const std::array<SectionInfo, 26>& table() {
  static const std::array<SectionInfo, 26> kSections{{
      {"A ", "A ", 18, 8, 1, &DATOSA()},   {"B1", "C1", 25, 9, 1, &DATOSC1()},
      {"B2", "C2", 26, 10, 1, &DATOSC2()}, {"C ", "B ", 33, 11, 1, nullptr},
      {"E1", "D1", 33, 12, 1, nullptr},    {"E2", "D2", 33, 13, 1, nullptr},
      {"E4", "D4", 33, 14, 1, nullptr},    {"E5", "D5", 33, 15, 1, nullptr},
      {"E6", "D6", 35, 16, 1, nullptr},    {"F1", "E2", 13, 17, 1, nullptr},
      {"F2", "E3", 13, 18, 1, nullptr},    {"F3", "E4", 13, 19, 1, nullptr},
      {"F4", "E5", 13, 20, 1, nullptr},    {"G1", "F2", 30, 8, 38, nullptr},
      {"G2", "F3", 30, 9, 38, nullptr},    {"G3", "F4", 30, 10, 38, nullptr},
      {"G4", "F5", 30, 11, 38, nullptr},   {"I1", "J1", 35, 12, 38, nullptr},
      {"I2", "J2", 5, 13, 38, nullptr},    {"I3", "J3", 5, 14, 38, nullptr},
      {"I4", "J4", 18, 15, 38, nullptr},   {"M4", "M4", 84, 16, 38, nullptr},
      {"M5", "M5", 30, 17, 38, nullptr},   {"OD", "OD", 30, 18, 38, nullptr},
      {"DC", "DC", 30, 19, 38, nullptr},   {"DA", "DA", 30, 20, 38, nullptr},
  }};
  return kSections;
}

}  // namespace

std::span<const SectionInfo> sections() { return table(); }

const SectionInfo* section_for_menu_key(std::string_view key) {
  for (const SectionInfo& s : table()) {
    if (s.menu_key == key) return &s;
  }
  return nullptr;
}

}  // namespace income
