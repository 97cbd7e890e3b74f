// The ncursesw terminal back end and the emergency restore of the terminal.
//
// The only process-wide state is what the signal handlers need to give the
// terminal back: the saved terminal modes and a flag saying they are valid.
// The restore writes fixed escape sequences and calls tcsetattr, both safe
// inside a signal handler.
#include "console/terminal_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <stdexcept>

#include "console/cp850.h"

namespace con {
namespace {

struct termios g_saved_modes;
volatile std::sig_atomic_t g_terminal_taken = 0;

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT};

void restore_terminal_now() {
  if (!g_terminal_taken) return;
  g_terminal_taken = 0;
  // Attributes off, cursor shown with its default shape, main screen back.
  static const char kReset[] = "\033[0m\033[0 q\033[?25h\033[?1049l\r\n";
  ssize_t ignored = ::write(STDOUT_FILENO, kReset, sizeof kReset - 1);
  (void)ignored;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_modes);
}

void on_fatal_signal(int sig) {
  restore_terminal_now();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

std::terminate_handler g_previous_terminate = nullptr;

void on_terminate() {
  restore_terminal_now();
  if (g_previous_terminate) g_previous_terminate();
  std::abort();
}

// DOS colour number -> curses colour number.
constexpr std::array<short, 8> kCursesColour{COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                             COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Only the character classification follows the environment: numbers are
// formatted the same whatever the locale. A session without a UTF-8 locale
// (a bare SSH login) still gets UTF-8, as every modern terminal expects.
void use_utf8_characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

struct TerminalBackend::State {
  SCREEN* screen = nullptr;
  std::array<Cell, kRows * kCols> drawn{};
  bool redraw_all = true;
  bool colour = false;
  bool sixteen = false;  // bright foregrounds as colours 8..15
  CursorShape shown_shape = CursorShape::kHidden;
  std::map<int, Key> special_keys;

  void init_colours();
  void init_keys();
  attr_t curses_attr(Attr a, short& pair) const;
  Key translate(int code) const;
};

void TerminalBackend::State::init_colours() {
  colour = has_colors();
  if (!colour) return;
  start_color();
  sixteen = COLORS >= 16 && COLOR_PAIRS >= 129;
  int fgs = sixteen ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < fgs; ++fg) {
      short cfg = static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
      init_pair(static_cast<short>(bg * fgs + fg + 1), cfg, kCursesColour[bg]);
    }
}

attr_t TerminalBackend::State::curses_attr(Attr a, short& pair) const {
  int fg = attr_fg(a), bg = attr_bg(a) & 7;
  if (!colour) {
    pair = 0;
    attr_t out = bg != 0 ? A_REVERSE : A_NORMAL;
    return (fg & 8) ? out | A_BOLD : out;
  }
  if (sixteen) {
    pair = static_cast<short>(bg * 16 + fg + 1);
    return A_NORMAL;
  }
  pair = static_cast<short>(bg * 8 + (fg & 7) + 1);
  return (fg & 8) ? A_BOLD : A_NORMAL;
}

void TerminalBackend::State::init_keys() {
  special_keys = {
      {KEY_UP, key::kUp},         {KEY_DOWN, key::kDown},       {KEY_LEFT, key::kLeft},
      {KEY_RIGHT, key::kRight},   {KEY_HOME, key::kHome},       {KEY_END, key::kEnd},
      {KEY_FIND, key::kHome},     {KEY_SELECT, key::kEnd},      {KEY_PPAGE, key::kPgUp},
      {KEY_NPAGE, key::kPgDn},    {KEY_IC, key::kIns},          {KEY_DC, key::kDel},
      {KEY_BACKSPACE, key::kBackspace}, {KEY_BTAB, key::kShiftTab}, {KEY_ENTER, key::kEnter},
      {KEY_F(11), -40},           {KEY_F(12), -41},
  };
  for (int n = 1; n <= 10; ++n) {
    special_keys[KEY_F(n)] = key::f(n);
    special_keys[KEY_F(12 + n)] = -9 - n;  // Shift+F1..F10
  }
  // Ctrl+movement keys have no fixed curses codes; ask the terminal database.
  const std::pair<const char*, Key> extended[] = {
      {"kHOM5", key::kCtrlHome}, {"kEND5", key::kCtrlEnd}, {"kPRV5", key::kCtrlPgUp},
      {"kNXT5", key::kCtrlPgDn}, {"kLFT5", key::kCtrlLeft}, {"kRIT5", key::kCtrlRight},
      {"kUP5", key::kCtrlUp},    {"kDN5", key::kCtrlDown},  {"kDC5", key::kCtrlDel}};
  for (const auto& [name, k] : extended) {
    const char* seq = tigetstr(name);
    if (seq == nullptr || seq == reinterpret_cast<char*>(-1)) continue;
    int code = key_defined(seq);
    if (code > 0) special_keys[code] = k;
  }
}

Key TerminalBackend::State::translate(int code) const {
  auto it = special_keys.find(code);
  return it == special_keys.end() ? key::kNone : it->second;
}

TerminalBackend::TerminalBackend() : state_(std::make_unique<State>()) {
  if (g_terminal_taken) throw std::logic_error("the terminal is already in use");
  use_utf8_characters();
  if (::tcgetattr(STDIN_FILENO, &g_saved_modes) != 0) throw std::runtime_error("standard input is not a terminal");
  set_escdelay(25);
  state_->screen = newterm(nullptr, stdout, stdin);
  if (state_->screen == nullptr) throw std::runtime_error("the terminal type (TERM) is unknown");
  g_terminal_taken = 1;
  for (int sig : kFatalSignals) std::signal(sig, on_fatal_signal);
  g_previous_terminate = std::set_terminate(on_terminate);

  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  // Ctrl+S, Ctrl+Q, Ctrl+V and Ctrl+O are keys of the program, not of the
  // terminal driver; Ctrl+C keeps raising SIGINT.
  struct termios modes;
  ::tcgetattr(STDIN_FILENO, &modes);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  modes.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  def_prog_mode();
  state_->init_colours();
  state_->init_keys();
}

TerminalBackend::~TerminalBackend() {
  endwin();
  delscreen(state_->screen);
  restore_terminal_now();
  for (int sig : kFatalSignals) std::signal(sig, SIG_DFL);
  std::set_terminate(g_previous_terminate);
}

void TerminalBackend::present(const Screen& screen) {
  State& s = *state_;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) {
      const Cell& cell = screen.at(row, col);
      Cell& old = s.drawn[row * kCols + col];
      if (!s.redraw_all && cell == old) continue;
      old = cell;
      char32_t cp = cp850_to_unicode(cell.ch);
      wchar_t text[2] = {cp < 32 || cp == 127 ? L' ' : static_cast<wchar_t>(cp), L'\0'};
      short pair = 0;
      attr_t attrs = s.curses_attr(cell.attr, pair);
      cchar_t cc;
      setcchar(&cc, text, attrs, pair, nullptr);
      mvadd_wch(row, col, &cc);
    }
  s.redraw_all = false;
  CursorShape shape = screen.cursor_visible() ? screen.cursor_shape() : CursorShape::kHidden;
  curs_set(shape == CursorShape::kHidden ? 0 : 1);
  move(screen.cursor_row(), screen.cursor_col());
  refresh();
  if (shape != s.shown_shape && shape != CursorShape::kHidden) {
    // Steady underline for the underline shapes, steady block for the others.
    const char* seq = (shape == CursorShape::kUnderline || shape == CursorShape::kLowerHalf) ? "\033[4 q" : "\033[2 q";
    std::fputs(seq, stdout);
    std::fflush(stdout);
  }
  s.shown_shape = shape;
}

std::optional<Key> TerminalBackend::read_key(int timeout_ms) {
  for (;;) {
    timeout(timeout_ms < 0 ? -1 : timeout_ms);
    wint_t ch = 0;
    int r = get_wch(&ch);
    if (r == ERR) {
      if (timeout_ms < 0) continue;
      return std::nullopt;
    }
    if (r == KEY_CODE_YES) {
      if (ch == KEY_RESIZE) {
        state_->redraw_all = true;
        clear();
        continue;
      }
      Key k = state_->translate(static_cast<int>(ch));
      if (k != key::kNone) return k;
      continue;
    }
    if (ch == 27) {  // Esc, or Alt+letter sent as Esc followed by the letter
      timeout(0);
      wint_t next = 0;
      if (get_wch(&next) == OK) {
        if (next == 'c' || next == 'C') return key::kAltC;
        if (next == 'x' || next == 'X') return key::kAltX;
        unget_wch(static_cast<wchar_t>(next));
      }
      return key::kEsc;
    }
    if (ch == 127 || ch == 8) return key::kBackspace;
    if (ch == '\r' || ch == '\n') return key::kEnter;
    if (ch < 32) return static_cast<Key>(ch);
    if (ch < 127) return static_cast<Key>(ch);
    std::uint8_t b = unicode_to_cp850(static_cast<char32_t>(ch));
    if (b >= 128) return static_cast<Key>(b);
    // A character the code page lacks is not a key of the system.
  }
}

void TerminalBackend::bell() { beep(); }

bool TerminalBackend::has_colour() const { return state_->colour; }

}  // namespace con
