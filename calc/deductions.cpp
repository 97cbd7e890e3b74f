// F_CALCUDED's deductions: the deductions of the return — autonomous
// deductions, historical heritage, donations and political parties within
// their base limits, the integral quota, the dwelling and new-company
// deductions, the deductions from complementary data and the business
// incentives within their group limits and the overall limit.
//
// A "limit" below is an amount of base still available; the step rule takes
// a deduction base whole while it fits in the limit and only the limit
// otherwise, consuming it either way.
#include <algorithm>
#include <vector>

#include "calc/law/deductions.h"
#include "calc/money.h"
#include "calc/quota_steps.h"

namespace calc {
namespace {

using money::L;
using money::round2;
using money::round_product;
using namespace law;

// Elements of A_OD_BASE (section OD and, from 17, section DA).
enum OdBase : int {
  kOdDisabilityWorks = 1, kOdDwelling2 = 2, kOdDwelling3 = 3, kOdDwelling4 = 4, kOdNewCompanies = 5,
  kOdRent = 6, kOdHeritage = 9, kOdDonationsOther = 10, kOdParties = 11, kOdPriority = 12,
  kOdEntities = 13, kOdPriorityRate = 14, kOdEntitiesRate = 15, kOdAutonomousFirst = 17,
};

// A donation deduction: the first part at a fixed quota, the rest at a rate.
struct DonationTerms {
  double rate;         // percent on the excess over the first part
  double first_part;
  double fixed_quota;
};

// The rate marker of section OD is the higher rate itself.
DonationTerms priority_terms(double donated, double rate_marker) {
  if (donated <= kDonationFirstPart) return {kPriorityFirstRate, 0, 0};
  const double rate = rate_marker == kPriorityRecurrentRate ? kPriorityRecurrentRate : kPriorityRate;
  return {rate, kDonationFirstPart, kPriorityFirstQuota};
}

DonationTerms entity_terms(double donated, double rate_marker) {
  if (donated <= kDonationFirstPart) return {kEntitiesFirstRate, 0, 0};
  const double rate = rate_marker == kEntitiesRecurrentRate ? kEntitiesRecurrentRate : kEntitiesRate;
  return {rate, kDonationFirstPart, kEntitiesFirstQuota};
}

double donation(const DonationTerms& t, double amount) {
  return t.fixed_quota + round_product(money::cents(amount - t.first_part), t.rate / 100);
}

// The step rule: the base fits in the limit or takes what is left of it.
void within_limit(double& cell, double base, double rate, double& limit) {
  limit = L(limit);
  if (base < limit) {
    cell += round_product(base, rate);
    limit -= base;
  } else {
    cell += round_product(limit, rate);
    limit = 0;
  }
}

double autonomous_deductions(const CalcState& s) {
  int count = 0;
  for (const law::AutonomousPositions& a : law::kAutonomousPositions)
    if (law::is(s.MCOMUNIDAD, a.community)) count = a.count;
  double sum = 0;
  for (int k = kOdAutonomousFirst; k < kOdAutonomousFirst + count; ++k) sum += round2(s.A_OD_BASE[k]);
  return sum;
}

void donations(CalcState& s, double BR) {
  auto& c = s.A_LIQUI;
  const auto& od = s.A_OD_BASE;
  const double ten_percent = round_product(BR, kDonationsShareOfBase);

  const double heritage_limit = L(round_product(BR, kHeritageShareOfBase));
  c[DEDPATHIS] = round_product(od[kOdHeritage] > heritage_limit ? heritage_limit : od[kOdHeritage], kHeritageRate);

  double limit = L(round_product(BR, kPriorityShareOfBase));
  const DonationTerms priority = priority_terms(od[kOdPriority], od[kOdPriorityRate]);
  if (od[kOdPriority] > limit) {
    c[DEDDONPRI] = donation(priority, limit);
    limit = ten_percent - limit;
  } else {
    c[DEDDONPRI] = donation(priority, od[kOdPriority]);
    limit = ten_percent - od[kOdPriority];
  }
  limit = L(limit);

  const DonationTerms entities = entity_terms(od[kOdEntities], od[kOdEntitiesRate]);
  if (od[kOdEntities] > limit) {
    c[DEDDONATI] = donation(entities, limit);
    limit = 0;
  } else {
    c[DEDDONATI] = donation(entities, od[kOdEntities]);
    limit -= od[kOdEntities];
  }

  within_limit(c[DEDPARTID], std::min(od[kOdParties], kPartiesLimit), kPartiesRate, limit);
  within_limit(c[DEDDONOTR], od[kOdDonationsOther], kDonationsOtherRate, limit);
}

void integral_quota(Numbered<kLiquiCells>& c) {
  c[CUOINTEGR] = c[CUOANUEST] + c[CUOGENEST] - c[CUOMINEST] + c[CUOANUAUT] + c[CUOGENAUT] - c[CUOMINAUT] +
                 c[CUOAHOEST] - c[CUOMINAHE] + c[CUOAHOAUT] - c[CUOMINAHA];
}

void dwelling_and_companies(CalcState& s) {
  auto& c = s.A_LIQUI;
  const auto& od = s.A_OD_BASE;
  double limit = kDisabilityWorksLimit;
  within_limit(c[DEDVIVDIS], od[kOdDisabilityWorks], kDisabilityWorksRate, limit);
  limit = kDwellingLimit;
  within_limit(c[DEDVIVIE2], od[kOdDwelling2], kDwellingRate, limit);
  within_limit(c[DEDVIVIE3], od[kOdDwelling3], kDwellingRate, limit);
  within_limit(c[DEDVIVIE4], od[kOdDwelling4], kDwellingRate, limit);
  c[DEDEMPNUE] = L(round_product(std::min(od[kOdNewCompanies], kNewCompaniesLimit), kNewCompaniesRate));
}

// Cell DEDDC06 would take its share of the new-company deduction as it
// stood before that deduction was computed, which is always zero; it is
// left at zero.
void complementary_deductions(CalcState& s, double BR) {
  auto& c = s.A_LIQUI;
  const auto& dc = s.A_DC;
  if (s.MTIPMEDC > 0 && dc[13] > 0 && dc[15] > 0 && BR > 0) {
    c[DEDDC13] = std::min(round2(dc[13] * s.MTIPMEDC / 100), round2(dc[15] * c[CUOINTEGR] / BR * kDoubleTaxationShare));
  }
  if (BR > 0) c[DEDDC14] = round2(dc[14] * (c[CUOINTEGR] - c[DEDDC13]) / BR / 2);
  c[DEDDC06] = 0;
}

// Business incentives: groups of A_DED_SDO elements sharing a limit.
struct IncentiveGroup {
  std::vector<int> elements;
  double coefficient;
};

std::vector<int> first_group_elements() {
  std::vector<int> e;
  for (int k = 1; k <= 77; ++k)
    if (k != 3) e.push_back(k);
  return e;
}

void business_incentives(CalcState& s, double LB, double LD) {
  const bool raised = s.A_DED_SDO[84] > LB * kIncentivesRaisingShare;
  const IncentiveGroup groups[] = {
      {first_group_elements(), raised ? kIncentivesFirstGroupShareRaised : kIncentivesFirstGroupShare},
      {{85, 86}, kIncentivesSecondGroupShare},
      {{87, 89, 90, 91}, raised ? kIncentivesThirdGroupShareRaised : kIncentivesThirdGroupShare},
      {{92}, kIncentivesFourthGroupShare},
  };
  for (const IncentiveGroup& g : groups) {
    double remaining = round_product(LB, g.coefficient);
    for (int k : g.elements) {
      s.A_DED_APL[k] = s.A_DED_SDO[k] <= remaining ? s.A_DED_SDO[k] : remaining;
      remaining -= s.A_DED_APL[k];
    }
  }
  for (int k : {3, 88}) s.A_DED_APL[k] = s.A_DED_SDO[k];

  std::vector<int> order = {1, 85, 2, 86};
  for (int k = 4; k <= 77; ++k) order.push_back(k);
  for (int k : {87, 89, 90, 91, 92, 3, 88}) order.push_back(k);
  for (int k : order) {
    LD = L(LD);
    money::at_most(s.A_DED_APL[k], LD);
    LD -= s.A_DED_APL[k];
  }
}

double rounded_sum(const Numbered<kDedBalances>& a, int from, int to) {
  double sum = 0;
  for (int k = from; k <= to; ++k) sum += a[k];
  return round2(sum);
}

}  // namespace

void deductions(CalcState& s) {
  auto& c = s.A_LIQUI;
  const double BR = c[BASLIQGEN] + c[BASLIQAHO];
  c[DEDAUTON] = autonomous_deductions(s);
  donations(s, BR);
  integral_quota(c);
  dwelling_and_companies(s);
  // Page 21 carries the autonomous deductions (the other cell it names is
  // never written by the calculation).
  if (c[DEDAUTON] != 0) s.A_PAGINA[21] = 1;
  complementary_deductions(s, BR);

  c[DEDUCTOT] = c[DEDVIVIE2] + c[DEDVIVIE3] + c[DEDVIVIE4] + c[DEDVIVDIS];
  const double LB = L(c[CUOINTEGR] - c[DEDUCTOT]);
  c[DEDUCTOT] += c[DEDDONPRI] + c[DEDDONATI] + c[DEDDONOTR] + c[DEDPARTID];
  c[DEDUCTOT] += c[DEDDC06];
  c[DEDUCTOT] += round2(c[DEDDC13]) + round2(c[DEDDC14]);
  const double LD = c[CUOINTEGR] - c[DEDUCTOT];
  business_incentives(s, LB, LD);

  c[DEDDC16] = s.A_DC[16];
  c[DEDINCAPL] = rounded_sum(s.A_DED_APL, 1, 77);
  c[DEDINCAP2] = rounded_sum(s.A_DED_APL, 85, 92);
  c[DEDUCTOT] += round2(c[DEDINCAPL]) + round2(c[DEDINCAP2]);
  c[DEDUCTOT] += c[DEDALQUI] + c[DEDM4] + c[DEDDC16];
}

}  // namespace calc
