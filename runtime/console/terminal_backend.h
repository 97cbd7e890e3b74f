// The real terminal back end (ncursesw).
//
// Owns the terminal while it exists: no echo, no flow control, the keys'
// escape sequences decoded here (a lone Esc after a short wait), an 80x25
// area drawn from the screen model (only changed cells are sent). In a
// terminal smaller than 80x25 only a message asking for a larger window is
// shown and keys are ignored; once it is large enough again the last screen
// comes back at once. The terminal is given back on destruction, and also when
// the program dies from SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT or
// std::terminate (the handlers restore the saved terminal modes, then let the
// signal take its usual course). At most one instance exists at a time.
#pragma once
#include <memory>

#include "console/backend.h"

namespace con {

class TerminalBackend : public Backend {
 public:
  TerminalBackend();
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void present(const Screen& screen) override;
  std::optional<Key> read_key(int timeout_ms) override;
  void bell() override;
  bool has_colour() const override;
  void run_outside(const std::function<void()>& program) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace con
