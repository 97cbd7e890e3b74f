// A back end for tests: keys come from a script, the screen is kept as text.
//
// Script notation: plain text is typed as UTF-8 (so "ñ" types byte 164);
// names in braces are keys: {Enter} {Esc} {Ins} {Del} {Home} {End} {PgUp}
// {PgDn} {Up} {Down} {Left} {Right} {Backspace} {Tab} {ShiftTab} {Space}
// {CtrlHome} {CtrlEnd} {CtrlPgUp} {CtrlPgDn} {CtrlLeft} {CtrlRight} {AltC}
// {F1}…{F10} {Ctrl+W} (any letter) and {#123} for a raw key code; "{{" is a
// literal brace. Every wait for a key records a snapshot of the screen
// first, so a test can look at what the operator saw before each key. When
// the script has run out and the program waits without a time limit,
// ScriptEnded is thrown: a test never hangs.
#pragma once
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"

namespace con {

class ScriptEnded : public std::runtime_error {
 public:
  ScriptEnded() : std::runtime_error("end of the key script") {}
};

// Keys of a script; throws std::invalid_argument on an unknown {name}.
std::vector<Key> parse_script(std::string_view script);

// The 25 rows of a screen as UTF-8 text (no trailing blanks removed).
std::vector<std::string> screen_lines(const Screen& screen);

struct Snapshot {
  Screen screen;
  bool cursor_visible() const { return screen.cursor_visible(); }
  int cursor_row() const { return screen.cursor_row(); }
  int cursor_col() const { return screen.cursor_col(); }
  // UTF-8 text of `width` cells at row, col.
  std::string text(int row, int col, int width) const;
};

class ScriptedBackend : public Backend {
 public:
  explicit ScriptedBackend(std::string_view script = {}, bool colour = true);
  void feed(std::string_view script);
  void feed_keys(const std::vector<Key>& keys);
  std::size_t keys_left() const { return keys_.size(); }

  void present(const Screen& screen) override {
    shown_ = screen;
    ++presents_;
    if (on_present) on_present(shown_);
  }
  std::optional<Key> read_key(int timeout_ms) override;
  void bell() override { ++bells_; }
  bool has_colour() const override { return colour_; }

  int bells() const { return bells_; }
  // The screen as last presented.
  const Screen& shown() const { return shown_; }
  std::vector<std::string> lines() const { return screen_lines(shown_); }
  // UTF-8 text of `width` cells at row, col of the shown screen.
  std::string text(int row, int col, int width) const;
  // One snapshot per key read (taken just before the key was delivered).
  const std::vector<Snapshot>& snapshots() const { return snapshots_; }
  // How often the screen was brought up to date, and a test's look at each
  // screen as it is shown (what the operator sees while the program works).
  int presents() const { return presents_; }
  std::function<void(const Screen&)> on_present;

 private:
  std::deque<Key> keys_;
  Screen shown_;
  std::vector<Snapshot> snapshots_;
  int bells_ = 0;
  int presents_ = 0;
  bool colour_;
};

}  // namespace con
