// Text that bypassed the conversion to code page 850: a UTF-8 letter shown
// byte by byte reads as a box-drawing character and a sign ("vía" shows as
// "v├¡a", "¿" as "┬┐"). The accented letters, "¡" and "¿" are two bytes in
// UTF-8 whose first byte, 0xC2 or 0xC3, is "┬" or "├" in code page 850 and
// whose second is a byte 0x80-0xBF; no screen of the system puts such a
// pair side by side on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/cp850.h"
#include "console/screen.h"

namespace testing_support {

// The position of the first misencoded pair in `cp850`, or npos.
inline std::size_t misencoded_at(std::string_view cp850) {
  for (std::size_t i = 0; i + 1 < cp850.size(); ++i) {
    const auto lead = static_cast<std::uint8_t>(cp850[i]);
    const auto next = static_cast<std::uint8_t>(cp850[i + 1]);
    if ((lead == 0xC2 || lead == 0xC3) && next >= 0x80 && next <= 0xBF) return i;
  }
  return std::string_view::npos;
}

// "" when no row of the screen holds a misencoded pair; otherwise where the
// first one is and its row as the operator reads it.
inline std::string misencoded_on(const con::Screen& screen) {
  for (int row = 0; row < con::kRows; ++row) {
    std::string cells;
    for (int col = 0; col < con::kCols; ++col) cells += static_cast<char>(screen.at(row, col).ch);
    if (std::size_t col = misencoded_at(cells); col != std::string::npos) {
      return "row " + std::to_string(row) + " col " + std::to_string(col) + ": " + rt::to_utf8(cells);
    }
  }
  return {};
}

}  // namespace testing_support
