// Figures of the tax bases of the year: the compensation of negative
// balances (art. 48 and 49 of Ley 35/2006), the reductions for
// contributions to social-welfare schemes and protected assets (art. 51 to
// 54) and the reductions for joint declaration (art. 84). Amounts
// in euros.
#pragma once

namespace calc::law {

// Reductions for contributions to social-welfare schemes.
inline constexpr double kSchemeLimit = 8000;            // own and employer contributions (art. 52.1.b)
inline constexpr double kSchemeIncomeShare = 0.30;      // share of net work and activity income (art. 52.1.a)
inline constexpr double kDependencySchemeLimit = 5000;  // dependency insurance (art. 51.5 and 52.1)
inline constexpr double kDisabledSchemeLimit = 24250;   // schemes of disabled persons (art. 53.1)
inline constexpr double kSpouseSchemeLimit = 2500;      // contributions to the spouse's scheme (art. 51.7)
inline constexpr double kProtectedAssetsLimit = 10000;  // contributions to protected assets (art. 54.1)

// Share of the positive balance that the negative balance of the other part
// may absorb: in the general base (art. 48.b) and between the two parts of
// the savings base (art. 49.1).
inline constexpr double kGeneralCompensationShare = 0.25;
inline constexpr double kSavingsCompensationShare = 0.25;

// Reduction for joint declaration (art. 84.2.3º and 4º).
inline constexpr double kJointReductionCouple = 3400;
inline constexpr double kJointReductionSingleParent = 2150;

}  // namespace calc::law
