// Test helpers: a console on the scripted back end, READ run until the key
// script is used up, and the screen as it was after each key.
//
// The standard form of the field tests is field A at row 2, column 5 and a
// five-character text field B at row 3, column 5. A step is written as the
// operator sees it: "[12 ]@3" (field text, cursor on field position 3) or
// "[123]>B" (the cursor went on to field B).
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "common/cp850.h"
#include "console/get.h"
#include "console/scripted_backend.h"

namespace con::test {

struct Harness {
  explicit Harness(std::string_view script = {}) : backend(script), console(backend) {}

  // Runs READ; false when the script ran out before the READ ended.
  bool read(GetList& list) {
    try {
      result = con::read(list);
      console.refresh();  // what the operator sees once the READ is over
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  // The screen after key number `i` (0-based) of the script.
  const Screen& after(std::size_t i) const {
    const auto& snaps = backend.snapshots();
    return i + 1 < snaps.size() ? snaps[i + 1].screen : backend.shown();
  }
  std::string text(const Screen& s, int row, int col, int width) const {
    return Snapshot{s}.text(row, col, width);
  }

  ScriptedBackend backend;
  Console console;
  ReadResult result;
};

inline constexpr int kRowA = 2, kRowB = 3, kCol = 5;

// Checks one step "[field]@n" or "[field]>B" against the screen.
inline void expect_step(const Harness& h, std::size_t i, const std::string& step) {
  std::size_t close = step.rfind(']');
  std::string field = step.substr(1, close - 1);
  std::string where = step.substr(close + 1);
  const Screen& s = h.after(i);
  std::string shown = h.text(s, kRowA, kCol, static_cast<int>(rt::from_utf8(field).size()));
  EXPECT_EQ(shown, field) << "after key " << i + 1 << " (step " << step << ")";
  if (where == ">B") {
    EXPECT_EQ(s.cursor_row(), kRowB) << "after key " << i + 1 << ": cursor should be in B";
  } else if (!where.empty() && where[0] == '@') {
    EXPECT_EQ(s.cursor_row(), kRowA) << "after key " << i + 1 << " (step " << step << ")";
    EXPECT_EQ(s.cursor_col() - kCol + 1, std::stoi(where.substr(1))) << "after key " << i + 1 << " (step " << step << ")";
  }
}

inline void expect_steps(const Harness& h, const std::vector<std::string>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) expect_step(h, i, steps[i]);
}

}  // namespace con::test
