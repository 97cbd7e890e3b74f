// The personal and family minimums of the year (art. 56 to 61 of Ley
// 35/2006), in their state amounts and in the autonomous amounts of the
// communities that set their own. Amounts in euros; ages count at the end of
// the tax year (law/tax_year.h).
#pragma once

#include "calc/law/communities.h"

namespace calc::law {

// Minimum of the taxpayer (art. 57).
inline constexpr double kPersonalMinimum = 5550;
inline constexpr int kOver65 = 65;
inline constexpr double kOver65Increase = 1150;
inline constexpr int kOver75 = 75;
inline constexpr double kOver75Increase = 1400;  // on top of the increase over 65

// Minimum for disability (art. 60), of the taxpayer and of each dependant.
inline constexpr double kDisability = 3000;        // 33 % to 65 %
inline constexpr double kDisabilitySevere = 9000;  // 65 % or more
inline constexpr double kAssistance = 3000;        // need of assistance or reduced mobility, or 65 % or more

// Minimum for descendants (art. 58 and 61).
inline constexpr int kDescendantAgeLimit = 25;   // under 25, or disabled at any age
inline constexpr int kUnderThree = 3;
inline constexpr double kDescendantBase = 2400;  // a descendant who died in the year (art. 61.3: the first amount)
inline constexpr double kUnderThreeIncrease = 2800;
inline constexpr double kDescendantIncomeLimit = 8000;  // income of the descendant, without exempt income
// A child living with unmarried parents or in shared custody counts whole in
// the joint return when its own income is above this amount.
inline constexpr double kFullShareIncome = 1800;

struct DescendantRank {
  double state;
  double autonomous;
  double autonomous_higher;  // the communities of kHigherDescendantRanks
};
// Amount of the first, second, third and fourth and later descendant.
inline constexpr DescendantRank kDescendantRanks[] = {
    {2400, 2400, 2400},
    {2700, 2700, 2700},
    {4000, 4000, 4400},
    {4500, 4500, 4950},
};
// Communities whose own law raises the third and later descendants by 10 %:
// Illes Balears and Madrid.
inline constexpr Community kHigherDescendantRanks[] = {Community::baleares, Community::madrid};

// A minimum that two taxpayers may claim for the same person is shared in
// equal parts (art. 61.1).
inline constexpr double kSharedMinimumShare = 0.50;

// Minimum for ascendants (art. 59).
inline constexpr double kAscendantOver65 = 1150;  // over 65, or disabled at any age
inline constexpr double kAscendantOver75 = 1400;  // on top of it, over 75

// Illes Balears: its own law (the consolidated text of its ceded taxes,
// Decreto Legislativo 1/2014) raises by 10 % the minimum of the taxpayer over
// 65 and over 75 (the state's 6700 and 8100 become 7370 and 8910) and the
// minimums for disability (3000 and 9000 become 3300 and 9900). The minimum
// of a taxpayer under 65 is the state's 5550.
inline constexpr Community kHigherMinimums = Community::baleares;
inline constexpr double kOver65MinimumBaleares = 7370;
inline constexpr double kOver75MinimumBaleares = 8910;
// The same as increases over the minimum below them, for each person whose
// age counts (the spouse's too in a joint return).
inline constexpr double kOver65IncreaseBaleares = kOver65MinimumBaleares - kPersonalMinimum;        // 1820
inline constexpr double kOver75IncreaseBaleares = kOver75MinimumBaleares - kOver65MinimumBaleares;  // 1540
inline constexpr double kDisabilityBaleares = 3300;
inline constexpr double kDisabilitySevereBaleares = 9900;
inline constexpr double kAssistanceBaleares = 3300;

}  // namespace calc::law
