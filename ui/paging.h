// Paging of listings shown on the screen.
#pragma once

#include <string>

#include "ui/session.h"

namespace ui {

// Called when a screen page is full. Output to the screen (MOPCION "2"):
// blanks the rows below the cursor down to row 21 and waits for a key; End
// answers "SI" (stop the listing), any other key sets MLIN to 2 (the next
// page starts at the top) and answers "NO". Any other MOPCION: "NO" at once.
std::string F_CORTAR(Session& s);

}  // namespace ui
