// The number of a new family, chosen under the lock of RENTEXTO record 1.
//
// Invariants: the lock is held from the check of the number until the new
// family record is appended and committed, so two stations never take the
// same number; numbers of deleted families count as taken (the list is
// searched with deleted records visible); the counter in TEXTO positions
// 61-63 of record 1 only grows.
#pragma once

#include <cstdint>

#include "xbase/record_lock.h"
#include "xbase/table.h"

namespace cover {

inline constexpr double kConsecutive = 999;  // the request for the next number
inline constexpr double kHighestFamily = 998;

enum class NumberOutcome { assigned, taken, too_high };

struct NewFamily {
  NumberOutcome outcome = NumberOutcome::taken;
  double number = 0;        // the family number when assigned
  std::uint32_t record = 0; // its family record in the list
};

// Takes `requested` (1-998) or, for kConsecutive, the counter + 1 (the
// highest number in the list + 1 when that one exists). When assigned, the
// family record is appended with RENTANUM, DECLANUM 0 and CARACTER "R " and
// left unlocked. `texto` is RENTEXTO, `list` LISTA18 with its index; waits
// for locks without end through `wait`.
xb::Result<NewFamily> take_family_number(xb::Table& texto, xb::Table& list, double requested,
                                         const xb::LockWait& wait);

}  // namespace cover
