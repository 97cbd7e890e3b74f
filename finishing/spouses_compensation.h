// SUSPENDE: the question of the compensation between spouses whose separate
// or individual returns have results of opposite sign. Answers '+' (they
// compensate) or '-' (they do not); the caller stores it in the family
// record's SUSPENDE.
#pragma once

#include "ui/session.h"

namespace finishing {

char SUSPENDE(ui::Session& s);

}  // namespace finishing
