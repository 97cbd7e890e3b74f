// The retrying lock routines of the shared stations: RECLOCK locks the
// current record, ADDREC appends a blank record (new, current and locked).
//
// Each tries once; then, while the remaining time is above 0 (always when the
// time is 0), tries again and after a failure waits half a second, which
// counts 0.5 off the time. Two seconds give five tries over about two
// seconds. Only a lock held by another station is retried: any other failure
// (a read-only table, an I/O error) ends the routine at once with that
// failure, so that RECLOCK(0) cannot spin for ever on an error that waiting
// won't cure. When the time runs out the answer is the refusal of the last
// try (Errc::locked). Neither shows a message.
#pragma once

#include <functional>

#include "xbase/table.h"

namespace xb {

// Waits half a second; the console's version returns early on a key press
// and consumes the key.
using LockWait = std::function<void()>;
void wait_half_second();

inline constexpr double kDefaultLockSeconds = 2;

Status RECLOCK(Table& table, double seconds = kDefaultLockSeconds, const LockWait& wait = wait_half_second);
Status ADDREC(Table& table, double seconds = kDefaultLockSeconds, const LockWait& wait = wait_half_second);

}  // namespace xb
