// Fixed figures of the 2018 tax year used by the minimums, the base
// reductions and the reduction for obtaining work income. Amounts in euros.
#pragma once

namespace calc::quota_figures {

inline constexpr int kTaxYear = 2018;

// Personal minimum of the taxpayer; the autonomous amounts of community 4
// (Illes Balears) are higher.
inline constexpr double kPersonalMinimum = 5550;
inline constexpr double kPersonalMinimumBaleares = 6105;
inline constexpr int kOver65 = 65;
inline constexpr double kOver65Increase = 1150;
inline constexpr double kOver65IncreaseBaleares = 1265;
inline constexpr int kOver75 = 75;
inline constexpr double kOver75Increase = 1400;
inline constexpr double kOver75IncreaseBaleares = 1540;

// Minimum for disability, of the taxpayer and of each dependant.
inline constexpr double kDisability = 3000;           // 33 % to 65 %
inline constexpr double kDisabilityBaleares = 3300;
inline constexpr double kDisabilitySevere = 9000;     // 65 % or more
inline constexpr double kDisabilitySevereBaleares = 9900;
inline constexpr double kAssistance = 3000;           // need of assistance or reduced mobility
inline constexpr double kAssistanceBaleares = 3300;

// Reduction for joint declaration.
inline constexpr double kJointReductionSingleParent = 2150;
inline constexpr double kJointReductionCouple = 3400;

// Minimum for descendants.
inline constexpr int kDescendantAgeLimit = 25;
inline constexpr int kUnderThree = 3;
inline constexpr double kDescendantBase = 2400;       // the amount of a descendant who died in the year
inline constexpr double kUnderThreeIncrease = 2800;
inline constexpr double kDescendantIncomeLimit = 8000;
inline constexpr double kFullShareIncome = 1800;      // a child in situations 3, 4, 6, 7 counts whole above it

struct DescendantRank {
  double state;
  double autonomous;
  double autonomous_higher;  // communities 4 and 12
};
// Amount of the first, second, third and fourth and later descendant.
inline constexpr DescendantRank kDescendantRanks[] = {
    {2400, 2400, 2400},
    {2700, 2700, 2700},
    {4000, 4000, 4400},
    {4500, 4500, 4950},
};

// Minimum for ascendants.
inline constexpr double kAscendantOver65 = 1150;
inline constexpr double kAscendantOver75 = 1400;

// Reduction for obtaining work income.
inline constexpr double kWorkReductionMax = 3700;
inline constexpr double kWorkReductionFullUpTo = 11250;
inline constexpr double kWorkReductionUpTo = 14450;
inline constexpr double kWorkReductionSlope = 1.15625;
inline constexpr double kWorkReductionOtherIncome = 6500;
// The reduction raised for periods ending on or after 5 July 2018: half of
// the difference to the new amount.
inline constexpr int kRaisedReductionMonth = 7;
inline constexpr int kRaisedReductionDay = 5;
inline constexpr double kRaisedReductionMax = 5565;
inline constexpr double kRaisedReductionFullUpTo = 13115;
inline constexpr double kRaisedReductionSlope = 1.50;

// Share of the general income that negative balances may absorb.
inline constexpr double kGeneralCompensationShare = 0.25;

}  // namespace calc::quota_figures
