// One station of a test: a session on a scripted console working in an
// office's directory, with what the operator saw on each screen.
#pragma once

#include <string>
#include <string_view>

#include "console/scripted_backend.h"
#include "store/data_setup.h"
#include "testing/office.h"
#include "ui/test_rig.h"
#include "ui/windows.h"
#include "xbase/status.h"

namespace testing_support {

struct Station {
  explicit Station(const Office& office, std::string_view script = {}) : rig(script) {
    rig.s.areas.dir = office.dir.string();
  }
  ~Station() { xb::ignore_status(rig.s.areas.close_all(), "a test's station closes whatever it left open"); }

  // Runs any routine until it returns or the script runs out.
  template <class F>
  bool run(F&& f) {
    try {
      f(rig.s);
      return true;
    } catch (const con::ScriptEnded&) {
      return false;
    }
  }

  // Whether the operator saw `text` (UTF-8) at row, col on some screen.
  bool saw(int row, int col, std::string_view text) const {
    const int width = static_cast<int>(rt::from_utf8(text).size());
    for (const con::Snapshot& shot : rig.backend.snapshots()) {
      if (shot.text(row, col, width) == text) return true;
    }
    return now(row, col, width) == text;
  }
  // The screen as it is now.
  std::string now(int row, int col, int width) const { return rig.now(row, col, width); }
  // As much of the screen at row, col as `expected` (UTF-8) covers.
  std::string now(int row, int col, std::string_view expected) const {
    return now(row, col, static_cast<int>(rt::from_utf8(expected).size()));
  }
  std::string row(int r) const { return now(r, 0, 80); }

  ui::testing::Rig rig;
};

// A station as start-up leaves it: the four main tables open in their work
// areas and the main frame drawn and saved.
struct StartedStation : Station {
  StartedStation(const Office& office, std::string_view script) : Station(office, script) {
    EXPECT_TRUE(store::open_work_areas(rig.s.areas));
    ui::draw_main_frame(rig.s);
    rig.s.MPANTAMENU = rig.console.screen().save_all();
  }
};

}  // namespace testing_support

// The screen now shows `text` (UTF-8) at row, col.
#define EXPECT_SCREEN(station, row, col, text) EXPECT_EQ((station).now(row, col, text), text)
