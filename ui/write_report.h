// Failed writes as the operator meets them: "¡ NO GRABADO ! " and the reason
// on the message line, shown at once and held until a key is pressed, so
// that nobody takes what was typed for saved. Every screen that writes
// records reports a failure through here, once, and stops writing.
#pragma once

#include <string>

#include "ui/session.h"
#include "xbase/status.h"

namespace ui {

// Nothing when `st` is ok (true); otherwise shows the failure, waits for a
// key and answers false.
bool report_write(Session& s, const xb::Status& st);

// The reason of a failure in code page 850, for the screen: a Status
// carries UTF-8 text (the same text goes to a terminal or a log).
std::string status_text(const xb::Status& st);

}  // namespace ui
