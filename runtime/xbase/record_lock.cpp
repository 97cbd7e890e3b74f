// RECLOCK and ADDREC: one retry loop over two operations.
#include "xbase/record_lock.h"

#include <chrono>
#include <thread>

namespace xb {
namespace {

constexpr double kWaitSeconds = 0.5;

enum class Try { done, busy, failed };

Try classify(const Status& s) {
  if (s) return Try::done;
  return s.code() == Errc::locked ? Try::busy : Try::failed;
}

bool retry(const std::function<Status()>& attempt, double seconds, const LockWait& wait) {
  Try t = classify(attempt());
  for (double left = seconds; t == Try::busy && (seconds == 0 || left > 0); left -= kWaitSeconds) {
    t = classify(attempt());
    if (t == Try::busy) wait();
  }
  return t == Try::done;
}

}  // namespace

void wait_half_second() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

bool RECLOCK(Table& table, double seconds, const LockWait& wait) {
  return retry([&table] { return table.rlock(table.recno()); }, seconds, wait);
}

bool ADDREC(Table& table, double seconds, const LockWait& wait) {
  return retry([&table] { return table.append_blank(); }, seconds, wait);
}

}  // namespace xb
