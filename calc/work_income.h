// The work-income rule of section "A ": the mobility and disability amounts
// of a group of work records and the cap of the disabled worker's increase.
// Shared by the accumulation and by the quota step, which reads section "A "
// again with the same rule.
#pragma once

#include "calc/calc_state.h"
#include "calc/section_reading.h"

namespace calc {

// The increase cap for a disabled active worker by disability code: 7750
// for "2", "3", "4", 3500 for "1", 0 for no disability.
double disabled_worker_cap(char DECLADIS);

struct WorkIncomeAmounts {
  double mobility = 0;    // net of the last record marked for geographic mobility, never negative
  double disability = 0;  // net of the last active-work record of a disabled worker, never negative
};

// R = VALOR4+VALOR5+VALOR6+VALOR18+VALOR17-VALOR9-VALOR10..VALOR13 of one record, as an amount.
double work_net(const SectionGroup& g, const Element& e);

WorkIncomeAmounts work_income_amounts(const SectionGroup& g);

// The net work income before other expenses (TRANETO, with TRAREDUC 0) and
// the other work expenses (general amount, mobility increase, disabled
// worker's increase) limited by it in that order, so that they never make it
// negative. TRANETO is not reduced by them here.
void limit_other_work_expenses(CalcState& s);

}  // namespace calc
