// The screen model: 25 rows x 80 columns of cells, rows and columns from 0.
//
// The program draws only here; a back end shows the model on a terminal.
// Every writing call clips at the edges, so no call can touch a cell outside
// the model. Cursor position, visibility and shape belong to the model too.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/colour.h"

namespace con {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

struct Cell {
  std::uint8_t ch = ' ';  // code page 850
  Attr attr = make_attr(kWhite, kBlack);
  bool operator==(const Cell&) const = default;
};

// Cursor shapes as the settings number them; kHidden = no cursor shown.
enum class CursorShape : std::uint8_t { kHidden = 0, kUnderline = 1, kLowerHalf = 2, kFullBlock = 3, kUpperHalf = 4 };

struct Rect {
  int top = 0, left = 0, bottom = kRows - 1, right = kCols - 1;
};

// Contents of a rectangle, as opaque as a classic saved screen.
class SavedRegion {
 public:
  SavedRegion() = default;
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  bool empty() const { return cells_.empty(); }

 private:
  friend class Screen;
  int rows_ = 0, cols_ = 0;
  std::vector<Cell> cells_;
};

// Frame strings, corners and sides in the order top-left, top, top-right,
// right, bottom-right, bottom, bottom-left, left, then an optional fill.
namespace frame {
std::string_view single_line();  // ┌─┐│┘─└│ in code page 850
std::string_view double_line();  // ╔═╗║╝═╚║
}  // namespace frame

class Screen {
 public:
  Screen();

  const Cell& at(int row, int col) const;
  // Text in code page 850 at row, col; clipped at the right edge.
  void write(int row, int col, std::string_view text, Attr attr);
  void fill(const Rect& r, std::uint8_t ch, Attr attr);
  void clear(Attr attr) { fill(Rect{}, ' ', attr); }
  // Box from a frame string of 8 characters (inside untouched) or 9 (the
  // ninth fills the inside). One-row boxes draw the top character everywhere.
  void box(const Rect& r, std::string_view frame, Attr attr);
  SavedRegion save(const Rect& r) const;
  SavedRegion save_all() const { return save(Rect{}); }
  // Puts a saved block back with its top-left corner at row, col.
  void restore(int row, int col, const SavedRegion& region);
  void restore_all(const SavedRegion& region) { restore(0, 0, region); }
  // Moves the region up (lines > 0) or down (lines < 0); vacated rows are
  // blank. lines == 0 clears the region.
  void scroll(const Rect& r, int lines, Attr attr);

  void set_cursor(int row, int col);
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }
  void set_cursor_shape(CursorShape shape) { shape_ = shape; }
  CursorShape cursor_shape() const { return shape_; }
  // Visible cursor: its shape is not kHidden and it is not suppressed.
  bool cursor_visible() const { return shape_ != CursorShape::kHidden && !cursor_suppressed_; }
  // Hides the cursor temporarily without forgetting its shape.
  void suppress_cursor(bool on) { cursor_suppressed_ = on; }

  // The text of a row as code page 850 bytes.
  std::string row_text(int row) const;

 private:
  std::array<Cell, kRows * kCols> cells_;
  int cursor_row_ = 0, cursor_col_ = 0;
  CursorShape shape_ = CursorShape::kUnderline;
  bool cursor_suppressed_ = false;
};

}  // namespace con
