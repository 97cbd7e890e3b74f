// F_CALCUDED's base steps: negative balances compensated in the general
// base, the base reductions applied first to the general and then (the
// joint-declaration reduction and the compensatory pensions) to the savings
// base, the minimums applied to each base, the liquidable bases and the
// quotas of the scales.
#include <array>

#include "calc/general_quota.h"
#include "calc/law/bases.h"
#include "calc/law/deductions.h"
#include "calc/money.h"
#include "calc/quota_steps.h"

namespace calc {
namespace {

using money::at_most;
using money::L;

// The reductions in the order they absorb the general base. Positions 1
// (joint declaration) and 6 (compensatory pensions) go on to the savings base.
constexpr std::size_t kReductions = 8;
constexpr int kReductionCells[kReductions] = {REDCONJAP, REDPLANES, REDPLCONY, REDPLDISC,
                                             REDPATPRO, REDPENCOM, REDPLDEPO, 0};
constexpr std::size_t kJointPosition = 0;
constexpr std::size_t kPensionsPosition = 5;

std::array<double, kReductions> reductions(const Numbered<kLiquiCells>& c, ReductionMode mode,
                                           const StoredResults& stored) {
  if (mode == ReductionMode::SI)
    return {c[REDCONJUN], c[REDPLANES], c[REDPLCONY], c[REDPLDISC], c[REDPATPRO], c[PENCOMPEN], c[REDPLDEPO], 0};
  return {c[REDCONJUN], stored.REDULIM, 0, 0, 0, c[PENCOMPEN], stored.REDULIQ, 0};
}

void apply_reductions(Numbered<kLiquiCells>& c, ReductionMode mode, const StoredResults& stored) {
  std::array<double, kReductions> R = reductions(c, mode, stored);
  std::array<double, kReductions> U = R;  // the part not applied to the general base
  double rem = L(c[BASIMPGEN]);
  for (std::size_t k = 0; k < kReductions; ++k) {
    at_most(R[k], rem);
    rem -= R[k];
    U[k] -= R[k];
  }
  rem = L(c[BASIMPAHO]);
  for (std::size_t k : {kJointPosition, kPensionsPosition}) {
    at_most(U[k], rem);
    rem -= U[k];
  }
  for (std::size_t k = 0; k < kReductions; ++k)
    if (kReductionCells[k] > 0) c[kReductionCells[k]] = R[k];
  c[REDCONJAH] = U[kJointPosition];
  c[REDPENAHO] = U[kPensionsPosition];

  double general = c[BASIMPGEN];
  for (int cell : kReductionCells)
    if (cell > 0) general -= c[cell];
  c[BASLIQGEN] = general;
  c[BASLIQAHO] = c[BASIMPAHO] - c[REDCONJAH] - c[REDPENAHO];
}

// A minimum applied to a base: 0 when the base is not positive, else at
// most the base.
double applied_to(double minimum, double base) { return base <= 0 ? 0 : std::min(minimum, base); }

void applied_minimums(Numbered<kLiquiCells>& c) {
  if (c[BASLIQGEN] <= 0) {
    c[BASNEGANT] = 0;
  } else {
    at_most(c[BASNEGANT], c[BASLIQGEN]);
  }
  const double MS = c[MINPEREST] + c[MINDESEST] + c[MINASCEST] + c[MINDISEST];
  const double MA = c[MINPERAUT] + c[MINDESAUT] + c[MINASCAUT] + c[MINDISAUT];
  const double general = c[BASLIQGEN] - c[BASNEGANT];
  c[MINAPLGEN] = applied_to(MS, general);
  c[MINAPLGAU] = applied_to(MA, general);
  c[MINAPLAHO] = applied_to(MS - c[MINAPLGEN], c[BASLIQAHO]);
  c[MINAPLAAU] = applied_to(MA - c[MINAPLGAU], c[BASLIQAHO]);
}

}  // namespace

double rent_deduction(double taxable_bases, double rent_paid) {
  using money::round_product;
  const double BL = taxable_bases;
  double deduction = 0;
  if (BL >= law::kRentNoneFrom) {
    deduction = 0;
  } else if (BL > law::kRentFullUpTo) {
    const double excess = money::cents(BL - law::kRentFullUpTo);
    if (rent_paid > law::kRentLimit - round_product(excess, law::kRentSlope)) {
      deduction = round_product(law::kRentLimit - excess * law::kRentSlope, law::kRentRate);
    } else {
      deduction = round_product(rent_paid, law::kRentRate);
    }
  } else {
    deduction = rent_paid > law::kRentLimit ? law::kRentMaximum : round_product(rent_paid, law::kRentRate);
  }
  return L(deduction);
}

void general_compensation(CalcState& s) {
  auto& c = s.A_LIQUI;
  const double GG = L(c[SALGANGEN]);
  if (GG <= 0) {
    c[COMPGENGA] = 0;
  } else if (c[PENDGENER] > GG) {
    c[COMPGENGA] = GG;
    c[PENDGENER] -= GG;
  } else {
    c[COMPGENGA] = c[PENDGENER];
    c[PENDGENER] = 0;
  }

  double GI = L(c[BASGENREN]);
  const double Q = money::round_product(c[BASGENREN], law::kGeneralCompensationShare);
  const double gains_balance = c[GANGENNTR] + c[GANGENF4] + c[GANGENOTR] - c[PERGENPER];
  c[COMPGANRE] = gains_balance < 0 ? -gains_balance : 0;
  if (GI <= 0) {
    c[COMPGANRE] = 0;
  } else {
    at_most(c[COMPGANRE], GI);
    at_most(c[COMPGANRE], Q);
    c[COMPGANRE] = L(c[COMPGANRE]);
  }
  GI -= c[COMPGANRE];

  if (GI <= 0) {
    c[COMPGENRE] = 0;
  } else {
    c[COMPGENRE] = L(std::min({c[PENDGENER], GI, Q - c[COMPGANRE]}));
  }
  c[PENDGENER] -= c[COMPGENRE];

  c[SALGANGEN] = L(c[SALGANGEN]);
  c[BASIMPGEN] = c[SALGANGEN] - c[COMPGENGA] + c[BASGENREN] - c[COMPGANRE] - c[COMPGENRE];
}

void base_reductions_and_quota(CalcState& s, ReductionMode mode, const StoredResults& stored) {
  auto& c = s.A_LIQUI;
  apply_reductions(c, mode, stored);
  applied_minimums(c);
  c[DEDALQUI] = rent_deduction(c[BASIMPGEN] + c[BASIMPAHO], s.A_OD_BASE[6]);
  c[BASLIQGRA] = L(c[BASLIQGEN] - c[BASNEGANT]);
  c[RENEXEPRO] = s.A_DC[9];
  F_CUOTAGEN(s);
}

}  // namespace calc
