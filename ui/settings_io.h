// The settings of a station: restored from RENMEMOR.MEM at start over the
// program's own values, saved back whole (every MMEM variable, known or
// not) at the confirmed exit and by the operations that change them.
//
// Invariant: Session::settings holds every MMEM variable; the typed members
// of the session (MMEMCOLOR, MMEMAVISO, MMEMCONFIR, MMEMCURSOR, MMEMIMPOR)
// are copies that are read from it after restoring and written into it
// before saving.
#pragma once

#include "ui/session.h"
#include "xbase/status.h"

namespace ui {

// Start-up step 2 without the console: the values before restoring, the
// shipped file renamed into place on a first run, the file restored over
// them, the forced values after. A missing or damaged file is an error.
xb::Status restore_settings(Session& s);
xb::Status save_settings(Session& s);

// With MMEMDOS "-" every save of family data ends with a flush of all
// open tables to disk; a failed flush is a failed save.
xb::Status flush_if_wanted(Session& s);

}  // namespace ui
