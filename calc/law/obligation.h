// The limits of the obligation to declare (art. 96 of Ley 35/2006) for the
// year. Amounts in euros.
#pragma once

namespace calc::law {

// Income so small that it never obliges (art. 96.2: total income and gains
// up to 1000 with losses under 500).
inline constexpr double kObligationMinorIncome = 1000;
inline constexpr double kObligationMinorLosses = 500;

// Work income (art. 96.2.a and 96.3).
inline constexpr double kObligationWorkLimit = 22000;          // general limit
inline constexpr double kObligationSecondPayers = 1500;        // received from the second and later payers
// The lower limit for several payers or pensions: raised by the budget law
// for 2018 (law/tax_year.h, kBudgetLawInForce) for periods accruing on or
// after its entry into force; a period accruing before it, that of a
// taxpayer who died before 5 July, keeps the former limit.
inline constexpr double kObligationWorkLimitReduced = 12643;
inline constexpr double kObligationWorkLimitReducedBefore = 12000;

inline constexpr double kObligationCapitalIncome = 1600;  // capital income and gains with withholding (art. 96.2.b)
inline constexpr double kObligationImputedIncome = 1000;  // imputed real estate and income without withholding (art. 96.2.c)

}  // namespace calc::law
