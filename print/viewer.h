// The viewer of printed text files (setting MMEMDIRWIN): the program is run
// directly — never through a shell — with the file's name as its one
// argument, and waited for.
//
// Invariants: the file is never touched; a viewer that cannot be started is
// answered with one line saying which program and why, so the operator can
// open the file left in place by other means. How the viewer ends (its exit
// status) is its own affair.
#pragma once

#include <string>

#include "console/console.h"
#include "xbase/status.h"

namespace print {

xb::Status run_viewer(const std::string& viewer, const std::string& file);

// The same with the console's terminal handed to the viewer while it runs.
xb::Status view_file(con::Console& console, const std::string& viewer, const std::string& file);

}  // namespace print
