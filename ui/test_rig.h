// A session on a scripted console for the shell's tests.
#pragma once

#include <string>
#include <string_view>

#include "console/scripted_backend.h"
#include "ui/session.h"

namespace ui::testing {

struct Rig {
  explicit Rig(std::string_view script = {}) : backend(script), console(backend), s(console) {}
  // UTF-8 text of the screen model as it is now.
  std::string now(int row, int col, int width) const {
    return con::Snapshot{console.screen()}.text(row, col, width);
  }
  // The screen the operator saw before the n-th key.
  const con::Snapshot& before_key(std::size_t n) const { return backend.snapshots().at(n); }

  con::ScriptedBackend backend;
  con::Console console;
  Session s;
};

}  // namespace ui::testing
