// The name table of the result vector, generated from the cell list.
#include "calc/cells.h"

#include <array>

namespace calc {
namespace {

constexpr std::array<const char*, kLiquiCells + 1> make_names() {
  std::array<const char*, kLiquiCells + 1> names{};
  for (auto& n : names) n = "";
#define VELDRANO_CALC_CELL_NAME(number, name) names[number] = #name;
  VELDRANO_CALC_CELLS(VELDRANO_CALC_CELL_NAME)
#undef VELDRANO_CALC_CELL_NAME
  return names;
}

constexpr auto kNames = make_names();

}  // namespace

const char* cell_name(int number) {
  if (number < 1 || number > kLiquiCells) return "";
  return kNames[number];
}

}  // namespace calc
