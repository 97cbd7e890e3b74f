// The word-wrapping text editor on a rectangle of the screen.
//
// It edits a copy of the text and gives the original back untouched unless
// the operator keeps the edit with Ctrl+W. The insert flag is the console's,
// shared with READ, and stays as the operator left it. With the scoreboard
// on, "<insert>" shows on row 0 while inserting, and Esc after a change asks
// "Abort Edit? (Y/N)" there first.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace con {

struct EditResult {
  std::string text;  // kept: every line end hard (CR LF); dropped: the original
  bool kept = false;
};

// Edits `text` (code page 850) in the window `area`, one screen row per line.
EditResult edit_text(Console& console, std::string_view text, const Rect& area);

}  // namespace con
