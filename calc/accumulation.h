// F_REDCALRE: the first stage of every income-tax calculation of a
// declaration set — the accumulation of the set's entered elements into the
// calculation state, then the tax bases, the scheme reductions with their
// limits, the compensation of negative savings balances, the withholdings,
// the obligation to declare and the pages of the form with content.
//
// A declaration set is a string of declarant digits taxed together: one
// digit for an individual return, the family's declarant list without its
// leading "0" for the joint return.
//
// Invariants: the state is cleared first (MOBLDEC excepted: the caller
// resets it; the calculation only ever sets it to '+'); nothing is written to
// the data files; on return the family list stands on the list record of the
// last declarant of the set.
#pragma once

#include <string_view>

#include "calc/calc_context.h"
#include "calc/calc_state.h"
#include "common/date.h"
#include "xbase/status.h"

namespace calc {

xb::Status F_REDCALRE(CalcState& s, const CalcContext& ctx, std::string_view set);

// The parts of F_REDCALRE, in the order it runs them.
void reset_calculation(CalcState& s, std::size_t set_size);
xb::Status accumulate_sections(CalcState& s, const CalcContext& ctx, std::string_view set);
void compute_tax_bases(CalcState& s);
// `period_end` is the end of the family's tax period (MPERITRA), the day the
// return accrues; the empty date stands for the end of the year.
void decide_obligation(CalcState& s, rt::Date period_end);
void mark_pages(CalcState& s);

}  // namespace calc
