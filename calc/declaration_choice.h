// The choice of declaration of ACABARE and what follows it: the kind of
// declaration stored in the family record, the instalment and refund
// questions of the returns with a result, and the detection of two spouses
// with results of opposite sign (which leads to their compensation).
//
// Invariants: every write goes to a record that finish_returns() locked;
// nothing here recomputes a result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/finish_returns.h"
#include "xbase/status.h"
#include "xbase/table.h"

namespace calc {

// '-' leaves the family unfinished. Any other choice outside
// returns.choices() is refused (Errc::bad_argument) with the reason.
xb::Status check_choice(const ComputedReturns& returns, char choice);
// The same before anything is computed, from the family record.
xb::Status check_choice(int family_number, const FamilyRecord& family, char choice);

// ELEDECLAR = the choice (blank for '-') and SUSPENDE blank in the family record.
xb::Status store_choice(xb::Table& lista, const ComputedReturns& returns, char choice);

// One return with a result other than zero.
struct PaymentQuestion {
  char digit = '0';
  std::uint32_t record = 0;
  double CUOTA = 0;
  bool refund() const { return CUOTA < 0; }
  // "¿FRACCIONAR d?" or "¿DEVOLUCION d?" (code page 850).
  std::string message() const;
};

struct PaymentPlan {
  std::vector<PaymentQuestion> questions;  // in the order they are asked
  char MSUSPENDE = ' ';                    // '+' exactly when spouses 1 and 2 have opposite results
};

// The questions of a chosen declaration ('I', 'S' or 'C').
PaymentPlan payment_plan(const ComputedReturns& returns, char choice);

// FRACCIONAR = `answer` ('+' or '-') on the question's record.
xb::Status store_payment_answer(xb::Table& lista, const PaymentQuestion& q, char answer);

// SUSPENDE = `answer` ('+' the spouses compensate, '-' they do not) in the family record.
xb::Status store_compensation(xb::Table& lista, const ComputedReturns& returns, char answer);

}  // namespace calc
