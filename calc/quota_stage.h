// F_CALCUDED: the second stage of every income-tax calculation, run right
// after F_REDCALRE for the same declaration set. It reads again the sections
// that carry quota data, computes the reduction for obtaining work income,
// compensates negative balances in the general base, applies the base
// reductions, the personal and family minimums, the scales (F_CUOTAGEN), the
// deductions, the liquid, resulting and differential quotas and the result
// of the return (cell RESULTADO).
//
// Invariants: cells that F_REDCALRE filled and this stage does not recompute
// keep their values; A_DED_SDO, A_DED_APL, A_OD_BASE and A_DC are rebuilt;
// nothing is written to the data files; on return the family list stands on
// a list record of the family. The amount to pay (positive) or to refund
// (negative) is A_LIQUI[RESULTADO] − A_LIQUI[RESORIGEN].
#pragma once

#include <string_view>

#include "calc/calc_context.h"
#include "calc/calc_state.h"
#include "xbase/status.h"

namespace calc {

// MPOS > MMAX: the set is the joint declaration of the family.
enum class SetKind { individual, joint };

// How the scheme reductions enter the general base: "SI" one by one from
// their cells (display and printing), "NO" as the two totals REDULIM and
// REDULIQ stored by the choice of declaration. Both give the same total.
enum class ReductionMode { SI, NO };

xb::Status F_CALCUDED(CalcState& s, const CalcContext& ctx, std::string_view set, SetKind kind,
                      ReductionMode mode = ReductionMode::NO);

}  // namespace calc
