// The interface between the console and whatever shows it.
//
// A back end shows the screen model and delivers keys. It never decides what
// a key means; the console does. Two exist: the terminal (ncursesw) and a
// scripted one for tests.
#pragma once
#include <functional>
#include <optional>

#include "console/keys.h"
#include "console/screen.h"

namespace con {

class Backend {
 public:
  virtual ~Backend() = default;
  // Brings the visible screen up to date with the model.
  virtual void present(const Screen& screen) = 0;
  // Waits for a key: timeout_ms < 0 waits without limit, 0 only looks.
  // Nothing when the time ran out.
  virtual std::optional<Key> read_key(int timeout_ms) = 0;
  virtual void bell() = 0;
  // Whether colours can be shown; the program forces monochrome otherwise.
  virtual bool has_colour() const = 0;
  // Gives the terminal to an outside program for as long as `program` runs
  // (a viewer), then takes it back and shows the whole screen again.
  virtual void run_outside(const std::function<void()>& program) { program(); }
};

}  // namespace con
