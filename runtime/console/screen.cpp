// The screen model's drawing operations; every one clips to the 80x25 area.
#include "console/screen.h"

#include <algorithm>

namespace con {
namespace {

// True only for cells of the 25x80 model; every per-cell write that could land outside tests this
// first.
bool inside(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }

// Clamps each edge into the model without reordering them, so a rectangle wholly off one side
// comes back with top > bottom or left > right and the callers' loops run zero times; {-5,-5,0,1}
// becomes {0,0,0,1}.
Rect clipped(const Rect& r) {
  return Rect{std::max(r.top, 0), std::max(r.left, 0), std::min(r.bottom, kRows - 1),
              std::min(r.right, kCols - 1)};
}

// Code page 850 box characters.
constexpr char kSingle[] = "\xDA\xC4\xBF\xB3\xD9\xC4\xC0\xB3";
constexpr char kDouble[] = "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA";

}  // namespace

namespace frame {
// The length 8 is given explicitly, so box() sees no ninth fill character and leaves the inside of
// these frames untouched.
std::string_view single_line() { return {kSingle, 8}; }
std::string_view double_line() { return {kDouble, 8}; }
}  // namespace frame

Screen::Screen() { cells_.fill(Cell{}); }

// Reads outside the model return one shared default Cell, a blank in white on black, instead of
// failing; this lets save() copy rectangles that stick out.
const Cell& Screen::at(int row, int col) const {
  static const Cell outside{};
  return inside(row, col) ? cells_[row * kCols + col] : outside;
}

// The starting column may be negative: characters left of column 0 are skipped and the first one
// past column 79 stops the loop, so write(3, -2, "XYZ") sets only column 0, to 'Z'.
void Screen::write(int row, int col, std::string_view text, Attr attr) {
  if (row < 0 || row >= kRows) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int c = col + static_cast<int>(i);
    if (c >= kCols) break;
    if (c >= 0) cells_[row * kCols + c] = Cell{static_cast<std::uint8_t>(text[i]), attr};
  }
}

void Screen::fill(const Rect& r, std::uint8_t ch, Attr attr) {
  Rect c = clipped(r);
  for (int row = c.top; row <= c.bottom; ++row)
    for (int col = c.left; col <= c.right; ++col) cells_[row * kCols + col] = Cell{ch, attr};
}

void Screen::box(const Rect& r, std::string_view frame, Attr attr) {
  // Short frames and inverted rectangles draw nothing; clipping is per cell through put, so
  // whatever part of the frame lies on screen is still drawn.
  if (frame.size() < 8 || r.bottom < r.top || r.right < r.left) return;
  auto put = [&](int row, int col, char ch) {
    if (inside(row, col)) cells_[row * kCols + col] = Cell{static_cast<std::uint8_t>(ch), attr};
  };
  // A one-row box draws frame[1] across its whole width, corners included.
  if (r.top == r.bottom) {
    for (int col = r.left; col <= r.right; ++col) put(r.top, col, frame[1]);
    return;
  }
  // Sides run strictly between the corners; for a box two rows or two columns wide these loops do
  // nothing and only the corners show.
  for (int col = r.left + 1; col < r.right; ++col) {
    put(r.top, col, frame[1]);
    put(r.bottom, col, frame[5]);
  }
  for (int row = r.top + 1; row < r.bottom; ++row) {
    put(row, r.left, frame[7]);
    put(row, r.right, frame[3]);
  }
  put(r.top, r.left, frame[0]);
  put(r.top, r.right, frame[2]);
  put(r.bottom, r.right, frame[4]);
  put(r.bottom, r.left, frame[6]);
  // The inside is filled only when a ninth character exists and there is at least one interior row
  // and column; fill() clips it.
  if (frame.size() >= 9 && r.bottom - r.top >= 2 && r.right - r.left >= 2)
    fill(Rect{r.top + 1, r.left + 1, r.bottom - 1, r.right - 1}, static_cast<std::uint8_t>(frame[8]), attr);
}

SavedRegion Screen::save(const Rect& r) const {
  SavedRegion s;
  // An inverted rectangle gives an empty region, which restore() then writes nowhere.
  if (r.bottom < r.top || r.right < r.left) return s;
  // Sizes come from the unclipped rectangle, so off-screen parts are stored as default cells and
  // are put back as such wherever they land on screen.
  s.rows_ = r.bottom - r.top + 1;
  s.cols_ = r.right - r.left + 1;
  s.cells_.reserve(static_cast<std::size_t>(s.rows_) * s.cols_);
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) s.cells_.push_back(at(row, col));
  return s;
}

// Cells are stored row by row, cols_ to a row; each is written only if its destination is in the
// model, so a block may go back partly off screen or somewhere other than where it was saved.
void Screen::restore(int row, int col, const SavedRegion& region) {
  for (int r = 0; r < region.rows_; ++r)
    for (int c = 0; c < region.cols_; ++c)
      if (inside(row + r, col + c))
        cells_[(row + r) * kCols + col + c] = region.cells_[r * region.cols_ + c];
}

void Screen::scroll(const Rect& r, int lines, Attr attr) {
  Rect c = clipped(r);
  int height = c.bottom - c.top + 1;
  if (height <= 0 || c.right < c.left) return;
  // A shift of zero, or of the full height or more, leaves nothing to move and blanks the whole
  // clipped region.
  if (lines == 0 || lines >= height || -lines >= height) {
    fill(c, ' ', attr);
    return;
  }
  auto copy_row = [&](int from, int to) {
    for (int col = c.left; col <= c.right; ++col) cells_[to * kCols + col] = cells_[from * kCols + col];
  };
  // Row r takes row r+lines, top to bottom so each source is read before it is overwritten;
  // scrolling rows 10..14 up by 1 copies 11..14 into 10..13 and blanks row 14.
  if (lines > 0) {
    for (int row = c.top; row + lines <= c.bottom; ++row) copy_row(row + lines, row);
    fill(Rect{c.bottom - lines + 1, c.left, c.bottom, c.right}, ' ', attr);
  } else {
    // Down walks from the bottom for the same reason; with lines = -2 on rows 10..14, rows 10..12
    // move to 12..14 and rows 10..11 are blanked.
    for (int row = c.bottom; row + lines >= c.top; --row) copy_row(row + lines, row);
    fill(Rect{c.top, c.left, c.top - lines - 1, c.right}, ' ', attr);
  }
}

void Screen::set_cursor(int row, int col) {
  // Out-of-range positions are pinned to the nearest edge rather than rejected.
  cursor_row_ = std::clamp(row, 0, kRows - 1);
  cursor_col_ = std::clamp(col, 0, kCols - 1);
}

std::string Screen::row_text(int row) const {
  std::string out;
  if (row < 0 || row >= kRows) return out;
  for (int col = 0; col < kCols; ++col) out += static_cast<char>(cells_[row * kCols + col].ch);
  return out;
}

}  // namespace con
