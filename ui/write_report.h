// Failed writes as the operator meets them: "¡ NO GRABADO ! " and the reason
// on the message line, shown at once and held until a key is pressed, so
// that nobody takes what was typed for saved. Every screen that writes
// records reports a failure through here, once, and stops writing.
#pragma once

#include "ui/session.h"
#include "xbase/status.h"

namespace ui {

// Nothing when `st` is ok (true); otherwise shows the failure, waits for a
// key and answers false.
bool report_write(Session& s, const xb::Status& st);

}  // namespace ui
