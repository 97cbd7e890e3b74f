// The pop-up calculator of numeric fields, bound to "+".
//
// It works on the active field's value: the operand starts as that value,
// the total as 0 and the pending operator as "+"; Enter (or PgDn, PgUp)
// stores the total in the field, Esc closes without storing. On leaving it
// binds Esc to F_ESCAPE and "+" to itself again and unbinds the operators.
#pragma once

#include "console/get.h"
#include "ui/session.h"

namespace ui {

void F_CALCULA(Session& s, con::HotKeyContext& ctx);

// One step of the calculator's arithmetic, apart from its screen.
struct CalcState {
  double operand = 0;
  double total = 0;
  char pending = '+';
};

enum class CalcOutcome {
  next,   // ask for the next operand
  error,  // "E": division by zero or a result too large; state restarted
  store,  // store the total in the field and close
  close,  // close without storing
};

// Applies the key that ended the operand input (Esc, an operator, Enter,
// PgDn, PgUp) to the state.
CalcOutcome calc_step(CalcState& state, con::Key key);

}  // namespace ui
