// report_write: the one report of a failed write (see write_report.h).
#include "ui/write_report.h"

#include "console/cp850.h"
#include "ui/windows.h"

namespace ui {

bool report_write(Session& s, const xb::Status& st) {
  if (st) return true;
  show_message(s, con::cp850("¡ NO GRABADO ! ") + status_text(st));
  static_cast<void>(s.console.wait_key());
  return false;
}

std::string status_text(const xb::Status& st) { return con::from_utf8(st.message()); }

}  // namespace ui
