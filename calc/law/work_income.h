// Figures of the net work income of the year: the other deductible
// expenses (art. 19.2.f of Ley 35/2006) and the reduction for obtaining work
// income (art. 20), with the raised reduction of the budget law for 2018
// (law/tax_year.h, kBudgetLawInForce). Amounts in euros.
#pragma once

namespace calc::law {

// Other work expenses (art. 19.2.f).
inline constexpr double kOtherWorkExpenses = 2000;      // general amount
inline constexpr double kMobilityIncreaseCap = 2000;    // increase for geographic mobility
inline constexpr double kDisabledWorkerCap = 3500;      // increase for a disabled active worker
inline constexpr double kDisabledWorkerHelpCap = 7750;  // same, with need of help or 65 % or more

// Reduction for obtaining work income (art. 20): the whole amount up to the
// first net income, falling by the slope up to the second; nothing with
// other income above the limit.
inline constexpr double kWorkReductionMax = 3700;
inline constexpr double kWorkReductionFullUpTo = 11250;
inline constexpr double kWorkReductionUpTo = 14450;
inline constexpr double kWorkReductionSlope = 1.15625;
inline constexpr double kWorkReductionOtherIncome = 6500;

// The reduction as raised by the budget law for 2018, of which a period
// accruing on or after its entry into force takes half the difference.
inline constexpr double kRaisedReductionMax = 5565;
inline constexpr double kRaisedReductionFullUpTo = 13115;
inline constexpr double kRaisedReductionSlope = 1.50;
inline constexpr double kRaisedReductionShare = 0.50;  // the half of the difference taken in 2018

}  // namespace calc::law
