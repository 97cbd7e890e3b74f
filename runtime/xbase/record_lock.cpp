// RECLOCK and ADDREC: one retry loop over two operations.
#include "xbase/record_lock.h"

#include <chrono>
#include <thread>

namespace xb {
namespace {

constexpr double kWaitSeconds = 0.5;

bool busy(const Status& s) { return s.code() == Errc::locked; }

Status retry(const std::function<Status()>& attempt, double seconds, const LockWait& wait) {
  Status st = attempt();
  for (double left = seconds; busy(st) && (seconds == 0 || left > 0); left -= kWaitSeconds) {
    st = attempt();
    if (busy(st)) wait();
  }
  return st;
}

}  // namespace

void wait_half_second() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

Status RECLOCK(Table& table, double seconds, const LockWait& wait) {
  return retry([&table] { return table.rlock(table.recno()); }, seconds, wait);
}

Status ADDREC(Table& table, double seconds, const LockWait& wait) {
  return retry([&table] { return table.append_blank(); }, seconds, wait);
}

}  // namespace xb
