// Windows, titles, colours and the message line (see screen.h).
#include "ui/windows.h"

#include <string>

namespace ui {

namespace {

constexpr char kBell = '\a';
constexpr int kMessageFirstCol = 1;
constexpr int kMessageWidth = 78;

con::Rect rect_of(const std::string& corners) {
  auto at = [&](int i) { return static_cast<int>(static_cast<unsigned char>(corners[i])); };
  return con::Rect{at(0), at(1), at(2), at(3)};
}

std::string corners_of(int top, int left, int bottom, int right) {
  return {static_cast<char>(top), static_cast<char>(left), static_cast<char>(bottom),
          static_cast<char>(right)};
}

}  // namespace

void apply_colour_setting(Session& s) {
  if (!s.console.terminal_has_colour()) s.MMEMCOLOR.assign(1, '-');
  s.console.set_monochrome(s.MMEMCOLOR != "+");
  use_standard_colours(s);
}

void use_standard_colours(Session& s) {
  if (s.MMEMCOLOR == "+") s.console.set_colour(kStandardColours);
}

void use_frame_colours(Session& s) {
  if (s.MMEMCOLOR == "+") s.console.set_colour(kFrameColours);
}

void write_aviso(Session& s) {
  if (s.MMEMAVISO.find(kBell) != std::string::npos) s.console.bell();
}

void clear_message_line(Session& s) {
  s.console.say(kMessageRow, kMessageFirstCol, std::string(kMessageWidth, ' '));
}

void show_message(Session& s, std::string_view text) {
  clear_message_line(s);
  s.console.say(kMessageRow, kPromptCol, text);
}

bool F_ABRECUAD(Session& s, int top, int left, int bottom, int right, std::string_view title) {
  con::Rect whole{top, left, bottom, right};
  con::Screen& screen = s.console.screen();
  s.A_VENTANA.push_back(screen.save(whole));
  s.A_MARCO.push_back(corners_of(top, left, bottom, right));
  screen.box(whole, s.MBORRAR, s.console.colours().standard);
  use_frame_colours(s);
  con::Attr frame = s.console.colours().standard;
  screen.box(con::Rect{top, left, top + 2, right}, s.MMARCO + rt::cp850("░"), frame);
  screen.box(con::Rect{bottom - 2, left, bottom, right}, s.MMARCO, frame);
  screen.box(whole, s.MMARCO, frame);
  F_CENTRA(s, top + 1, left + 1, right - 1, title);
  use_standard_colours(s);
  return true;
}

bool F_CIERCUAD(Session& s) {
  if (s.A_VENTANA.empty()) return true;
  con::Rect r = rect_of(s.A_MARCO.back());
  s.console.screen().restore(r.top, r.left, s.A_VENTANA.back());
  s.A_VENTANA.pop_back();
  s.A_MARCO.pop_back();
  return true;
}

bool F_CENTRA(Session& s, int row, int left, int right, std::string_view text) {
  int col = (left + right - static_cast<int>(text.size())) / 2;
  use_frame_colours(s);
  s.console.say(row, col, text);
  use_standard_colours(s);
  return true;
}

namespace {
con::Rect rows(int top, int bottom) { return con::Rect{top, 0, bottom, 79}; }
}  // namespace

void draw_main_frame(Session& s) {
  use_frame_colours(s);
  con::Attr frame = s.console.colours().standard;
  con::Screen& screen = s.console.screen();
  screen.box(rows(2, 4), s.MMARCO + rt::cp850("░"), frame);
  screen.box(rows(22, 24), s.MMARCO, frame);
  screen.box(rows(2, 24), s.MMARCO, frame);
  use_standard_colours(s);
}

void show_menu_screen(Session& s, std::string_view title) {
  s.console.screen().restore_all(s.MPANTAMENU);
  F_CENTRA(s, 3, 1, 78, title);
}

}  // namespace ui
