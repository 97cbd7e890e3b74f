// Paging of listings shown on the screen (see paging.h).
#include "ui/paging.h"

namespace ui {

namespace {
constexpr int kLastListingRow = 21;
}  // namespace

std::string F_CORTAR(Session& s) {
  if (s.MOPCION != "2") return "NO";
  con::Console& c = s.console;
  int first = c.screen().cursor_row() + 1;
  if (first <= kLastListingRow) c.clear_rect(con::Rect{first, 0, kLastListingRow, con::kCols - 1});
  if (c.wait_key() == con::key::kEnd) return "SI";
  s.MLIN = 2;
  return "NO";
}

}  // namespace ui
