// The text model of the word-wrapping editor: lines of code page 850 bytes,
// each ending in a soft break (the wrap made it; the paragraph goes on) or a
// hard break (end of paragraph), a cursor, and the window's first line.
//
// Invariants: there is always at least one line; the last line ends hard; a
// line made by wrapping keeps the blank that ended it at its end; the cursor
// line is a valid line and the cursor column lies in [0, width] (it may
// stand beyond the end of its line); the cursor line is inside the window
// [top, top + height). Only typing re-wraps on its own (when a line grows past
// the width); deletions leave the paragraph as it is until reformat_paragraph.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace con {

struct EditorLine {
  std::string text;
  bool soft = false;  // ends in a soft break: the paragraph continues below
};

class EditorText {
 public:
  // Loads `text`: CR LF or LF end a paragraph; an incoming soft break
  // (byte 141 then LF) is dropped and the words around it are joined.
  // Every paragraph is wrapped to `width` at once.
  EditorText(std::string_view text, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  int line_count() const { return static_cast<int>(lines_.size()); }
  const EditorLine& line(int index) const { return lines_[index]; }
  int cursor_line() const { return row_; }
  int cursor_column() const { return col_; }
  int top() const { return top_; }
  bool changed() const { return changed_; }

  // The text with every line end hard, lines joined by CR LF.
  std::string text() const;

  // Editing. `insert` is the shared insert flag.
  void type(char ch, bool insert);
  void tab(bool insert);
  void enter(bool insert);
  void backspace();
  void del();
  void delete_line();
  void delete_word();
  void reformat_paragraph();

  // Movement inside the text.
  void left();
  void right();
  void up();
  void down();
  void home() { col_ = 0; }
  void end();
  // Paging and window-relative jumps.
  void page_down();
  void page_up();
  void window_start();  // top-left of the window
  void window_end();    // end of the last line shown in the window
  void text_start();
  void text_end();

 private:
  int paragraph_end(int line) const;
  int paragraph_start(int line) const;
  // Re-wraps lines [first, paragraph end] and keeps the cursor on its byte.
  void rewrap_from(int first);
  void wrap_if_too_long();
  void keep_cursor_visible();
  std::string& current() { return lines_[row_].text; }
  int current_length() const { return static_cast<int>(lines_[row_].text.size()); }

  std::vector<EditorLine> lines_;
  int width_;
  int height_;
  int row_ = 0;
  int col_ = 0;
  int top_ = 0;
  bool changed_ = false;
};

// Splits one paragraph into lines of at most `width` bytes, breaking after a
// run of blanks (the run stays on the upper line); a word longer than the
// width is cut. An empty paragraph gives one empty line.
std::vector<std::string> wrap_paragraph(std::string_view paragraph, int width);

}  // namespace con
