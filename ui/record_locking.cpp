// Record locking with the console's key press ending a wait (see record_locking.h).
#include "ui/record_locking.h"

namespace ui {

namespace {
constexpr int kWaitMs = 500;
}  // namespace

xb::LockWait console_lock_wait(con::Console& console) {
  return [&console] { (void)console.wait_key_for(kWaitMs); };
}

xb::Status RECLOCK(Session& s, xb::Table& table, double seconds) {
  return xb::RECLOCK(table, seconds, console_lock_wait(s.console));
}

xb::Status ADDREC(Session& s, xb::Table& table, double seconds) {
  return xb::ADDREC(table, seconds, console_lock_wait(s.console));
}

}  // namespace ui
