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
#include <deque>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <algorithm>
#include <string>
#include <vector>
#include <stdexcept>

#include "common/cp850.h"
#include "console/key_sequences.h"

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

// After ESC, how long the next byte of a sequence may take: short for the
// first (a lone Esc must not wait noticeably), longer once a sequence has
// surely begun (a slow remote link may split it).
constexpr int kEscWaitMs = 50;
constexpr int kSequenceWaitMs = 300;

// The smallest terminal the screens fit in, and what is shown in a smaller
// one instead of them.
constexpr int kMinRows = kRows, kMinCols = kCols;
constexpr wchar_t kTooSmallMessage[] = L"Amplíe la ventana a 80×25 como mínimo";

}  // namespace

struct TerminalBackend::State {
  SCREEN* screen = nullptr;
  std::array<Cell, kRows * kCols> drawn{};
  bool redraw_all = true;
  bool colour = false;
  bool sixteen = false;  // bright foregrounds as colours 8..15
  CursorShape shown_shape = CursorShape::kHidden;
  std::deque<wint_t> unread;  // characters read past the end of a sequence
  Screen model;               // what the program last asked to show
  bool too_small = false;     // the message is shown in place of the model

  void init_colours();
  attr_t curses_attr(Attr a, short& pair) const;
  int next_char(int timeout_ms, wint_t& ch);
  std::optional<Key> read_sequence();
  void draw_model();
  void show_too_small();
  void fit_to_terminal();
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

TerminalBackend::TerminalBackend() : state_(std::make_unique<State>()) {
  if (g_terminal_taken) throw std::logic_error("the terminal is already in use");
  use_utf8_characters();
  if (::tcgetattr(STDIN_FILENO, &g_saved_modes) != 0) throw std::runtime_error("standard input is not a terminal");
  state_->screen = newterm(nullptr, stdout, stdin);
  if (state_->screen == nullptr) throw std::runtime_error("the terminal type (TERM) is unknown");
  g_terminal_taken = 1;
  for (int sig : kFatalSignals) std::signal(sig, on_fatal_signal);
  g_previous_terminate = std::set_terminate(on_terminate);

  cbreak();
  noecho();
  nonl();
  // The terminal's key sequences are decoded here (key_sequences.h), not by
  // curses: its table holds only what the terminal database lists for TERM,
  // and it passes anything else on as Esc followed by the sequence's bytes.
  keypad(stdscr, FALSE);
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
  state_->fit_to_terminal();
}

TerminalBackend::~TerminalBackend() {
  endwin();
  delscreen(state_->screen);
  restore_terminal_now();
  for (int sig : kFatalSignals) std::signal(sig, SIG_DFL);
  std::set_terminate(g_previous_terminate);
}

void TerminalBackend::present(const Screen& screen) {
  state_->model = screen;
  if (!state_->too_small) state_->draw_model();
}

void TerminalBackend::State::draw_model() {
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) {
      const Cell& cell = model.at(row, col);
      Cell& old = drawn[row * kCols + col];
      if (!redraw_all && cell == old) continue;
      old = cell;
      char32_t cp = rt::cp850_to_unicode(cell.ch);
      wchar_t text[2] = {cp < 32 || cp == 127 ? L' ' : static_cast<wchar_t>(cp), L'\0'};
      short pair = 0;
      attr_t attrs = curses_attr(cell.attr, pair);
      cchar_t cc;
      setcchar(&cc, text, attrs, pair, nullptr);
      mvadd_wch(row, col, &cc);
    }
  redraw_all = false;
  CursorShape shape = model.cursor_visible() ? model.cursor_shape() : CursorShape::kHidden;
  curs_set(shape == CursorShape::kHidden ? 0 : 1);
  move(model.cursor_row(), model.cursor_col());
  refresh();
  if (shape != shown_shape && shape != CursorShape::kHidden) {
    // Steady underline for the underline shapes, steady block for the others.
    const char* seq = (shape == CursorShape::kUnderline || shape == CursorShape::kLowerHalf) ? "\033[4 q" : "\033[2 q";
    std::fputs(seq, stdout);
    std::fflush(stdout);
  }
  shown_shape = shape;
}

// The message alone, centred, broken at blanks when the window is narrower.
void TerminalBackend::State::show_too_small() {
  attrset(A_NORMAL);
  erase();
  std::wstring text = kTooSmallMessage;
  std::vector<std::wstring> lines;
  const std::size_t width = static_cast<std::size_t>(std::max(COLS, 1));
  while (!text.empty()) {
    std::size_t cut = text.size() <= width ? text.size() : text.rfind(L' ', width);
    if (cut == std::wstring::npos || cut == 0) cut = std::min(width, text.size());
    lines.push_back(text.substr(0, cut));
    text.erase(0, cut);
    if (!text.empty() && text[0] == L' ') text.erase(0, 1);
  }
  int row = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
  for (const std::wstring& line : lines) {
    mvaddwstr(row++, std::max(0, (COLS - static_cast<int>(line.size())) / 2), line.c_str());
  }
  curs_set(0);
  refresh();
}

// At start and after every change of the terminal's size: the message below
// 80x25, else the whole screen as the program last showed it.
void TerminalBackend::State::fit_to_terminal() {
  too_small = LINES < kMinRows || COLS < kMinCols;
  if (too_small) {
    show_too_small();
    return;
  }
  redraw_all = true;
  shown_shape = CursorShape::kHidden;
  clear();
  draw_model();
}

// The next character typed: one read past a sequence first. ERR when none
// came in time; KEY_CODE_YES with KEY_RESIZE when the window changed.
int TerminalBackend::State::next_char(int timeout_ms, wint_t& ch) {
  if (!unread.empty()) {
    ch = unread.front();
    unread.pop_front();
    return OK;
  }
  timeout(timeout_ms < 0 ? -1 : timeout_ms);
  return get_wch(&ch);
}

// After an ESC: reads the rest of its sequence; the key, or nothing when the
// sequence means no key (it is dropped). Characters past its end are kept for
// the next read.
std::optional<Key> TerminalBackend::State::read_sequence() {
  std::u32string typed = U"\x1b";
  std::string bytes = "\x1b";
  for (;;) {
    DecodedSequence d = decode_key_sequence(bytes, true);
    if (d.kind == DecodedSequence::Kind::more) {
      wint_t ch = 0;
      int r = next_char(bytes.size() == 1 ? kEscWaitMs : kSequenceWaitMs, ch);
      if (r == OK) {
        typed.push_back(static_cast<char32_t>(ch));
        bytes.push_back(ch < 128 ? static_cast<char>(ch) : '\x80');
        continue;
      }
      if (r == KEY_CODE_YES && ch == KEY_RESIZE) fit_to_terminal();
      d = decode_key_sequence(bytes, false);
    }
    for (std::size_t i = typed.size(); i > d.length; --i) unread.push_front(static_cast<wint_t>(typed[i - 1]));
    if (d.kind == DecodedSequence::Kind::key) return d.key;
    return std::nullopt;
  }
}

std::optional<Key> TerminalBackend::read_key(int timeout_ms) {
  State& s = *state_;
  for (;;) {
    wint_t ch = 0;
    int r = s.next_char(timeout_ms, ch);
    if (r == ERR) {
      if (timeout_ms < 0) continue;
      return std::nullopt;
    }
    if (r == KEY_CODE_YES) {  // keypad is off: only a change of size comes so
      if (ch == KEY_RESIZE) s.fit_to_terminal();
      continue;
    }
    std::optional<Key> k;
    if (ch == 27) {
      k = s.read_sequence();
    } else if (ch == 127 || ch == 8) {
      k = key::kBackspace;
    } else if (ch == '\r' || ch == '\n') {
      k = key::kEnter;
    } else if (ch < 127) {
      k = static_cast<Key>(ch);
    } else if (std::uint8_t b = rt::unicode_to_cp850(static_cast<char32_t>(ch)); b >= 128) {
      k = static_cast<Key>(b);
    }  // else a character the code page lacks: not a key of the system
    // Nothing typed reaches a screen the operator cannot see.
    if (k && !s.too_small) return k;
  }
}

void TerminalBackend::bell() { beep(); }

void TerminalBackend::run_outside(const std::function<void()>& program) {
  def_prog_mode();
  endwin();
  program();
  reset_prog_mode();
  clearok(stdscr, TRUE);
  state_->redraw_all = true;
  if (!state_->too_small) state_->draw_model();
}

bool TerminalBackend::has_colour() const { return state_->colour; }

}  // namespace con
