// report_write: the one report of a failed write (see write_report.h).
#include "ui/write_report.h"

#include "common/cp850.h"
#include "ui/windows.h"

namespace ui {

bool report_write(Session& s, const xb::Status& st) {
  if (st) return true;
  show_message(s, rt::cp850("¡ NO GRABADO ! ") + status_text(st));
  static_cast<void>(s.console.wait_key());
  return false;
}

std::string status_text(const xb::Status& st) { return rt::from_utf8(st.message()); }

}  // namespace ui
