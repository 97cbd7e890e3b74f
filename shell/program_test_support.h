// The program's tests: an office, and a station that runs the whole program
// (start-up, menus, exit) on a scripted console.
#pragma once

#include <filesystem>


#include "shell/program.h"
#include "store/data_setup.h"
#include "store/lista18_layout.h"
#include "store/renta18_layout.h"
#include "testing/office.h"
#include "testing/station.h"

namespace shell::testing {

namespace fs = std::filesystem;

using testing_support::Fields;
using testing_support::Office;

struct Station : testing_support::Station {
  using testing_support::Station::Station;

  // Runs the whole program with the given menu routines; false when the
  // script ran out first.
  bool run_program(const MenuRoutines& routines = {}) {
    try {
      result = RED(rig.s, routines);
      return true;
    } catch (const con::ScriptEnded&) {
      return false;
    }
  }
  using testing_support::Station::run;

  xb::Status result;
};

}  // namespace shell::testing
