// The editor's text model: wrapping, editing and cursor movement as pure
// logic over the lines (see editor_text.h for the invariants).
#include "console/editor_text.h"

#include <algorithm>

namespace con {

namespace {

// Named in editor_text.h as the soft-break byte.
constexpr char kSoftBreak = static_cast<char>(141);
constexpr int kTabStop = 4;

// Paragraphs of the incoming text; soft breaks are dropped.
std::vector<std::string> split_paragraphs(std::string_view text) {
  // Starts with one empty paragraph, so empty text still yields one line.
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    // The soft-break byte is dropped only when LF follows it; elsewhere it is kept as an ordinary
    // byte.
    if (ch == kSoftBreak && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
    } else if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      out.emplace_back();
    } else if (ch == '\n') {
      out.emplace_back();
    } else {
      out.back() += ch;
    }
  }
  return out;
}

// Where the line starting at `pos` ends: just after the last run of blanks
// that is followed by a word and leaves the line within `width`; a word too
// long for a line is cut at the width.
std::size_t break_point(std::string_view text, std::size_t pos, int width) {
  // Callers make sure more than `width` bytes remain, so text[limit] exists. Example: "ab cd" with
  // width 4 finds the blank at 2 followed by "c", so it returns 3, giving "ab " and "cd".
  std::size_t limit = pos + static_cast<std::size_t>(width);
  for (std::size_t j = limit; j > pos; --j) {
    if (text[j - 1] == ' ' && text[j] != ' ') return j;
  }
  // No blank is followed by a word, so the cut falls at the width.
  return limit;
}

}  // namespace

std::vector<std::string> wrap_paragraph(std::string_view paragraph, int width) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  // Every piece cut in the loop is at most `width` bytes; the rest, once it fits, becomes the last
  // line.
  while (paragraph.size() - pos > static_cast<std::size_t>(width)) {
    std::size_t end = break_point(paragraph, pos, width);
    lines.emplace_back(paragraph.substr(pos, end - pos));
    pos = end;
  }
  lines.emplace_back(paragraph.substr(pos));
  return lines;
}

EditorText::EditorText(std::string_view text, int width, int height)
    : width_(width), height_(height) {
  for (const std::string& paragraph : split_paragraphs(text)) {
    std::vector<std::string> wrapped = wrap_paragraph(paragraph, width_);
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
      // Every line of a paragraph except the last ends soft.
      lines_.push_back({std::move(wrapped[i]), i + 1 < wrapped.size()});
    }
  }
}

std::string EditorText::text() const {
  std::string out;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Soft and hard breaks alike come out as CR LF.
    if (i > 0) out += "\r\n";
    out += lines_[i].text;
  }
  return out;
}

int EditorText::paragraph_start(int line) const {
  while (line > 0 && lines_[line - 1].soft) --line;
  return line;
}

int EditorText::paragraph_end(int line) const {
  while (line + 1 < line_count() && lines_[line].soft) ++line;
  return line;
}

void EditorText::rewrap_from(int first) {
  // The range runs from `first` to the paragraph's last line, so later lines of the same paragraph
  // can take up the words pushed down.
  int last = paragraph_end(first);
  std::string joined;
  std::size_t offset = 0;
  bool cursor_inside = row_ >= first && row_ <= last;
  for (int i = first; i <= last; ++i) {
    // A cursor standing beyond its line's end maps to that line's end, so those virtual blanks are
    // not kept.
    if (i == row_) offset = joined.size() + std::min<std::size_t>(col_, lines_[i].text.size());
    joined += lines_[i].text;
  }
  // The new last line takes over the break that the old last line had.
  bool last_soft = lines_[last].soft;
  std::vector<std::string> wrapped = wrap_paragraph(joined, width_);
  std::vector<EditorLine> replacement;
  for (std::size_t i = 0; i < wrapped.size(); ++i) {
    replacement.push_back({std::move(wrapped[i]), i + 1 < wrapped.size() || last_soft});
  }
  int removed = last - first + 1;
  lines_.erase(lines_.begin() + first, lines_.begin() + last + 1);
  lines_.insert(lines_.begin() + first, replacement.begin(), replacement.end());
  int added = static_cast<int>(replacement.size());
  if (!cursor_inside) {
    // A cursor below the range moves by the change in line count.
    if (row_ > last) row_ += added - removed;
    keep_cursor_visible();
    return;
  }
  // A cursor at the very end of a full line goes on at the start of the next.
  int row = first;
  for (int i = 0; i < added; ++i, ++row) {
    std::size_t length = replacement[i].text.size();
    // Example: width 10, lines "abcdefghi " and "xy", offset 10. The first line is full and more
    // follows, so the cursor goes to row first + 1, col 0.
    bool full_and_more = length >= static_cast<std::size_t>(width_) && i + 1 < added;
    if (offset < length || (offset == length && !full_and_more) || i + 1 == added) break;
    offset -= length;
  }
  row_ = row;
  col_ = static_cast<int>(offset);
  keep_cursor_visible();
}

void EditorText::wrap_if_too_long() {
  // Also fires when the cursor column is past the width.
  if (current_length() > width_ || col_ > width_) rewrap_from(row_);
}

void EditorText::keep_cursor_visible() {
  if (row_ < top_) top_ = row_;
  // Scrolls just enough to bring the cursor row into the window.
  if (row_ >= top_ + height_) top_ = row_ - height_ + 1;
}

void EditorText::type(char ch, bool insert) {
  std::string& line = current();
  // A cursor beyond the end first pads the line with blanks up to it.
  if (static_cast<std::size_t>(col_) > line.size()) line.resize(col_, ' ');
  // At the end of the line even overwrite mode appends.
  if (insert || static_cast<std::size_t>(col_) == line.size()) {
    line.insert(line.begin() + col_, ch);
  } else {
    line[col_] = ch;
  }
  ++col_;
  changed_ = true;
  wrap_if_too_long();
}

void EditorText::tab(bool insert) {
  // The next multiple of 4, capped at the width: col 5 goes to 8. Overwrite mode only moves the
  // cursor.
  int stop = std::min((col_ / kTabStop + 1) * kTabStop, width_);
  if (!insert) {
    col_ = stop;
    return;
  }
  while (col_ < stop) type(' ', true);
}

void EditorText::enter(bool insert) {
  if (!insert) {
    // In overwrite mode Enter never splits. It moves down, adding an empty hard line only below
    // the last one.
    if (row_ + 1 == line_count()) {
      lines_.push_back({"", false});
      changed_ = true;
    }
    ++row_;
    col_ = 0;
    keep_cursor_visible();
    return;
  }
  EditorLine& line = lines_[row_];
  std::size_t cut = std::min<std::size_t>(col_, line.text.size());
  // The tail keeps the old break, and the cut line now ends the paragraph.
  EditorLine rest{line.text.substr(cut), line.soft};
  line.text.erase(cut);
  line.soft = false;
  lines_.insert(lines_.begin() + row_ + 1, std::move(rest));
  ++row_;
  col_ = 0;
  changed_ = true;
  keep_cursor_visible();
}

void EditorText::backspace() {
  // At col 0 nothing happens, so lines are never joined. Beyond the end only the cursor moves.
  if (col_ == 0) return;
  --col_;
  if (col_ < current_length()) {
    current().erase(col_, 1);
    changed_ = true;
  }
}

void EditorText::del() {
  if (col_ < current_length()) {
    current().erase(col_, 1);
    changed_ = true;
    return;
  }
  // At or past the end, Del joins the next line and takes its break. It re-wraps only if the
  // result is too long.
  if (row_ + 1 == line_count()) return;
  EditorLine next = std::move(lines_[row_ + 1]);
  lines_.erase(lines_.begin() + row_ + 1);
  current() += next.text;
  lines_[row_].soft = next.soft;
  changed_ = true;
  if (current_length() > width_) rewrap_from(row_);
}

void EditorText::delete_line() {
  changed_ = true;
  if (line_count() == 1) {
    // The only line is emptied instead, to keep at least one line.
    lines_[0] = {"", false};
    col_ = 0;
    return;
  }
  // The line above takes over the end of the paragraph the deleted line closed.
  if (row_ > 0 && lines_[row_ - 1].soft && !lines_[row_].soft) lines_[row_ - 1].soft = false;
  lines_.erase(lines_.begin() + row_);
  // Deleting the last line moves the cursor up to the new last one.
  if (row_ == line_count()) --row_;
  // Keeps the rule that the last line ends hard.
  lines_.back().soft = false;
  keep_cursor_visible();
}

void EditorText::delete_word() {
  std::string& line = current();
  std::size_t from = col_;
  // At or past the end of the line there is nothing to delete.
  if (from >= line.size()) return;
  std::size_t to = from;
  while (to < line.size() && line[to] == ' ') ++to;
  while (to < line.size() && line[to] != ' ') ++to;
  line.erase(from, to - from);
  changed_ = true;
}

void EditorText::reformat_paragraph() {
  // A snapshot, so that a reformat which moves nothing leaves the changed flag alone.
  std::vector<EditorLine> before = lines_;
  // Starts at the paragraph's first line so that words can move up into lines shortened by
  // deletions.
  rewrap_from(paragraph_start(row_));
  if (lines_.size() != before.size()) {
    changed_ = true;
    return;
  }
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].text != before[i].text) changed_ = true;
  }
}

void EditorText::left() {
  if (col_ > 0) --col_;
}

void EditorText::right() {
  // Right stops at width - 1, but End may leave the cursor at the width.
  if (col_ < width_ - 1) ++col_;
}

void EditorText::up() {
  if (row_ == 0) return;
  --row_;
  keep_cursor_visible();
}

void EditorText::down() {
  if (row_ + 1 == line_count()) return;
  ++row_;
  keep_cursor_visible();
}

// After a full line the cursor stands at the width, one column past the last byte.
void EditorText::end() { col_ = std::min(current_length(), width_); }

void EditorText::page_down() {
  // The first press goes to the last line shown; only a press already there scrolls, by height - 1
  // lines.
  int bottom = std::min(top_ + height_ - 1, line_count() - 1);
  if (row_ < bottom) {
    row_ = bottom;
    return;
  }
  if (row_ == line_count() - 1) return;
  int step = std::max(height_ - 1, 1);
  // The top can go as far as the last line, and the cursor lands on the last line shown.
  int max_top = std::max(line_count() - 1, 0);
  top_ = std::min(top_ + step, max_top);
  row_ = std::min(top_ + height_ - 1, line_count() - 1);
}

void EditorText::page_up() {
  // Mirrors page_down: first to the top line shown, then up by height - 1 lines, stopping at 0.
  if (row_ > top_) {
    row_ = top_;
    return;
  }
  int step = std::max(height_ - 1, 1);
  top_ = std::max(top_ - step, 0);
  row_ = top_;
}

void EditorText::window_start() {
  // The row is already top_, so no scrolling is needed.
  row_ = top_;
  col_ = 0;
}

void EditorText::window_end() {
  // The last line shown, or the last line of the text when the window is not full.
  row_ = std::min(top_ + height_ - 1, line_count() - 1);
  end();
}

void EditorText::text_start() {
  row_ = 0;
  col_ = 0;
  keep_cursor_visible();
}

void EditorText::text_end() {
  // end() then places the cursor after that line, at most at the width.
  row_ = line_count() - 1;
  end();
  keep_cursor_visible();
}

}  // namespace con
