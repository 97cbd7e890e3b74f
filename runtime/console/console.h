// The console session: screen model, back end, keyboard, settings, hot keys.
//
// One Console per program (or per test); nothing of it lives in globals.
// Keys are read only through it: it shows the screen before waiting, keeps
// the type-ahead buffer and LastKey, and ends the program on Alt+C while the
// cancel setting is on. Hot keys are honoured by READ and the other wait
// states (editor, prompts), never by plain key reads.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/backend.h"
#include "console/colour.h"
#include "console/keys.h"
#include "console/screen.h"

namespace con {

struct Settings {
  bool confirm = false;     // a full field waits for a navigation key
  bool bell = false;        // BEL when a typed character fills a field
  bool scoreboard = true;   // "Ins", "Invalid date" … on row 0 from col 60
  bool read_exit = false;   // Up on the first / Down on the last field ends READ
  bool escape = true;       // Esc ends READ (the system turns this off)
  bool century = false;     // dates as dd-mm-yyyy
  bool cancel = true;       // Alt+C ends the program
  bool insert = false;      // insert mode, shared by READ and the editor
};

// Thrown by a key read when Alt+C is pressed and the cancel setting is on;
// the program's main catches it, restores the terminal and exits.
class Cancelled : public std::runtime_error {
 public:
  Cancelled() : std::runtime_error("Cancelled") {}
};

class HotKeyContext;
using HotKeyHandler = std::function<void(HotKeyContext&)>;

inline constexpr int kScoreboardRow = 0;
inline constexpr int kScoreboardCol = 60;

class ReadSession;

// How a READ is asked to end: at once (the classic CLEAR GETS) or only if the
// active field's VALID accepts it; and a rectangle to leave blank once the
// READ has shown its fields for the last time.
struct EndRead {
  bool validated = false;
  std::optional<Rect> keep_clear;
};

class Console {
 public:
  explicit Console(Backend& backend);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  // Colours. In monochrome mode every colour string is ignored and the
  // console's default colours are used for everything.
  bool set_colour(std::string_view colour_string);  // false: not a colour string
  const ColourSet& colours() const { return colours_; }
  void set_monochrome(bool on);
  bool monochrome() const { return monochrome_; }
  bool terminal_has_colour() const { return backend_.has_colour(); }

  // Drawing in the standard colour (text in code page 850).
  void say(int row, int col, std::string_view text) { screen_.write(row, col, text, colours_.standard); }
  void say(int row, int col, std::string_view text, Attr attr) { screen_.write(row, col, text, attr); }
  void clear_screen();
  void clear_rect(const Rect& r) { screen_.fill(r, ' ', colours_.standard); }
  // A scoreboard text at row 0, col 60 (nothing when the scoreboard is off).
  void scoreboard(std::string_view text);
  // Toggles insert mode and shows "Ins" or blanks on the scoreboard.
  void toggle_insert();
  void show_insert_flag();

  // Keyboard.
  Key wait_key();                              // waits without limit
  std::optional<Key> wait_key_for(int ms);     // nothing after ms without a key
  Key next_key();                              // peek: 0 when nothing waits
  void stuff_keys(std::vector<Key> keys);      // replaces the type-ahead buffer
  void stuff_text(std::string_view cp850_text);
  void clear_typeahead() { typeahead_.clear(); }
  Key last_key() const { return last_key_; }
  void set_last_key(Key k) { last_key_ = k; }
  void bell() { backend_.bell(); }
  void refresh() { backend_.present(screen_); }
  // Runs an outside program on the terminal (see Backend::run_outside).
  void run_outside(const std::function<void()>& program) {
    backend_.present(screen_);
    backend_.run_outside(program);
  }

  // Asks the READ that is running (the innermost, when a handler started
  // another) to end as soon as the WHEN, VALID or hot key handler now running
  // returns (the classic CLEAR GETS); the field's typed value stays assigned.
  // The request is held by that READ alone; without a READ running it has no
  // effect.
  void end_read(const EndRead& request = {});
  // For READ: the innermost running READ while it runs (its previous value
  // is put back when it ends).
  ReadSession* running_read() const { return running_read_; }
  void set_running_read(ReadSession* read) { running_read_ = read; }

  // Hot keys for the whole session. A handler may unbind any key, itself
  // included, and may start a nested READ; there is no recursion guard.
  void bind(Key k, HotKeyHandler handler);
  void unbind(Key k);
  bool is_bound(Key k) const { return hot_keys_.count(k) != 0; }
  // Runs the handler of k outside a READ; false when k is not bound.
  bool run_hot_key(Key k);
  // The handler of k copied out, so that it survives its own unbinding.
  std::optional<HotKeyHandler> hot_key(Key k) const;

 private:
  Key accept(Key k);

  Backend& backend_;
  Screen screen_;
  Settings settings_;
  ColourSet colours_;
  bool monochrome_ = false;
  std::deque<Key> typeahead_;
  Key last_key_ = key::kNone;
  std::map<Key, HotKeyHandler> hot_keys_;
  ReadSession* running_read_ = nullptr;
};

}  // namespace con
