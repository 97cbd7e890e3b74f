// Fixed figures of the 2018 tax year used by the accumulation, the tax bases
// and the obligation to declare. Amounts in euros.
#pragma once

namespace calc::figures {

// Other work expenses.
inline constexpr double kOtherWorkExpenses = 2000;   // general amount
inline constexpr double kMobilityIncreaseCap = 2000;  // increase for geographic mobility
inline constexpr double kDisabledWorkerCap = 3500;    // increase for a disabled active worker
inline constexpr double kDisabledWorkerHelpCap = 7750;  // same, with need of help or 65 % or more

// Reductions for contributions to social-welfare schemes.
inline constexpr double kSchemeLimit = 8000;           // own and employer contributions
inline constexpr double kDependencySchemeLimit = 5000; // dependency insurance
inline constexpr double kSchemeIncomeShare = 0.30;     // share of net work and activity income
inline constexpr double kDisabledSchemeLimit = 24250;  // schemes of disabled persons
inline constexpr double kSpouseSchemeLimit = 2500;     // contributions to the spouse's scheme
inline constexpr double kProtectedAssetsLimit = 10000; // contributions to protected assets

// Compensation of negative balances between the two parts of the savings base.
inline constexpr double kSavingsCompensationShare = 0.25;

// Obligation to declare.
inline constexpr double kObligationMinorIncome = 1000;      // total income at most this: not obliged
inline constexpr double kObligationMinorLosses = 500;       // with losses under this
inline constexpr double kObligationWorkLimit = 22000;       // work income, general limit
inline constexpr double kObligationWorkLimitReduced = 12643;  // work income, several payers or pensions
inline constexpr double kObligationSecondPayers = 1500;     // received from the second and later payers
inline constexpr double kObligationImputedIncome = 1000;    // imputed real estate and income without withholding
inline constexpr double kObligationCapitalIncome = 1600;    // capital income and gains with withholding

}  // namespace calc::figures
