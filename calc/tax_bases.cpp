// The tax bases of a declaration set, from the sums of the accumulation:
// net work income after the other expenses, the general base, the scheme
// reductions with their limits per declarant, the savings base with the
// compensation of negative balances, and the total of withholdings.
//
// "At most L" below means: a value greater than L becomes L, even when L is
// negative.
#include <algorithm>

#include "calc/accumulation.h"
#include "calc/law/bases.h"
#include "calc/money.h"
#include "calc/work_income.h"
#include "common/decimal.h"

namespace calc {
namespace {

using money::at_most;
using money::round2;

// The net work income after the other work expenses, which never make it
// negative.
void net_work_income(CalcState& s) {
  limit_other_work_expenses(s);
  auto& c = s.A_LIQUI;
  if (c[TRANETO] > 0) c[TRANETO] -= c[OTROSGAS] + c[TRAMOVIL] + c[TRADISCAP];
}

void general_base(CalcState& s) {
  auto& c = s.A_LIQUI;
  c[BASGENREN] = c[TRANETO] + c[MOBGENNET] + c[INMIMPUT] + c[INMNETO] + c[ACTDIRNET] + c[ATRINMNET] + c[ATRMOBGEN] +
                 c[ATRACTNET] + c[ACTOBJNET] + c[AGRNETO] + c[IMPUTNET] + c[E3RENTA] + c[E4RENTA] + c[E5RENTA];
  c[SALGANGEN] = c[GANGENNTR] + c[GANGENF4] + c[GANGENOTR] - c[PERGENPER];
  c[BASIMPGEN] = c[BASGENREN] + c[SALGANGEN];
}

void limit_scheme_reductions(DeclarantArrays& d) {
  const double income = d.A_TRA_REG + d.A_EMP;
  d.A_DEDU = std::min(d.A_PLAN4 + d.A_PLAN7 + d.A_PLAN + d.A_PLAN1, law::kSchemeLimit);
  at_most(d.A_PLAND, law::kDependencySchemeLimit);
  at_most(d.A_PLAND1, law::kDependencySchemeLimit - d.A_PLAND);
  d.A_DEDU += d.A_PLAND + d.A_PLAND1;
  if (income < 0) {
    d.A_DEDU = 0;
  } else {
    at_most(d.A_DEDU, round2(income * law::kSchemeIncomeShare));
  }
  at_most(d.A_PLAN2, law::kDisabledSchemeLimit - d.A_PLAN9);
  at_most(d.A_DEDU, law::kDisabledSchemeLimit - d.A_PLAN9 - d.A_PLAN2);
  at_most(d.A_PLAN5, law::kSpouseSchemeLimit);
  at_most(d.A_PLANP, law::kProtectedAssetsLimit);
  at_most(d.A_PLAN3, law::kProtectedAssetsLimit - d.A_PLANP);
  at_most(d.A_PLAN0, law::kProtectedAssetsLimit);
  at_most(d.A_PLAN8, law::kProtectedAssetsLimit - d.A_PLAN0);
  if (income > 0) {
    at_most(d.A_PLANM, income);
    at_most(d.A_PLAN6, income - d.A_PLANM);
  }
  at_most(d.A_PLANM, law::kDisabledSchemeLimit);
  at_most(d.A_PLAN6, law::kDisabledSchemeLimit - d.A_PLANM);
}

// Σ over the declarants of the rounded members.
template <class... Members>
double total(const CalcState& s, Members... members) {
  double sum = 0;
  for (const DeclarantArrays& d : s.declarants) ((sum += round2(d.*members)), ...);
  return sum;
}

void scheme_reductions(CalcState& s) {
  for (DeclarantArrays& d : s.declarants) limit_scheme_reductions(d);
  using D = DeclarantArrays;
  auto& c = s.A_LIQUI;
  c[REDPATPRO] = std::min(total(s, &D::A_PLAN0, &D::A_PLAN8), law::kProtectedAssetsLimit);
  c[REDPLANES] = total(s, &D::A_DEDU);
  c[REDPLDISC] = std::min(total(s, &D::A_PLAN9, &D::A_PLANP, &D::A_PLAN2, &D::A_PLAN3), law::kDisabledSchemeLimit);
  c[REDPLCONY] = total(s, &D::A_PLAN5);
  c[REDPLDEPO] = std::min(total(s, &D::A_PLANM, &D::A_PLAN6), law::kDisabledSchemeLimit);
}

// The compensation of negative balances inside the savings base. G is what
// remains of the gains balance, R of the movable-capital balance M.
class SavingsCompensation {
 public:
  explicit SavingsCompensation(Numbered<kLiquiCells>& c)
      : c_(c),
        G_(c[SALGANAHO]),
        M_(c[MOBAHONET] + c[ATRMOBAHO] + c[ATRMOBAH2]),
        R_(M_),
        G25_(round2(c[SALGANAHO] * law::kSavingsCompensationShare)),
        M25_(round2(M_ * law::kSavingsCompensationShare)) {}

  void run() {
    const double gains_balance = c_[GANAHOGAN] - c_[PERAHOPER];
    c_[COMPMOBGA] = G_ <= 0 ? 0 : std::min(M_ < 0 ? -M_ : 0, G25_);
    G_ -= c_[COMPMOBGA];
    apply(PENDAHO1, PENDAHO1, G_);
    apply(PENDAHO5, APLAHO5G, G_);
    apply(PENDAHO2, APLAHO2G, G_);
    apply(PENDAHO3, APLAHO3G, G_);
    apply(PENDAHO4, APLAHO4G, G_);

    c_[COMPGANMO] = R_ <= 0 ? 0 : std::min(gains_balance < 0 ? -gains_balance : 0, M25_);
    R_ -= c_[COMPGANMO];
    apply(PENDMOB1, PENDMOB1, R_);
    apply(PENDMOB5, APLMOB5M, R_);
    apply(PENDMOB2, APLMOB2M, R_);
    apply(PENDMOB3, APLMOB3M, R_);
    apply(PENDMOB4, APLMOB4M, R_);

    apply(PENDMOB5, APLMOB5G, G_);
    apply(PENDMOB2, APLMOB2G, G_, G25_ - c_[COMPMOBGA]);
    apply(PENDMOB3, APLMOB3G, G_, G25_ - c_[COMPMOBGA] - c_[APLMOB2G]);
    apply(PENDMOB4, APLMOB4G, G_, G25_ - c_[COMPMOBGA] - c_[APLMOB2G] - c_[APLMOB3G]);

    apply(PENDAHO5, APLAHO5M, R_);
    const bool capital_positive = M_ > 0;
    apply(PENDAHO2, APLAHO2M, R_, capital_positive ? M25_ - c_[COMPGANMO] : 0);
    apply(PENDAHO3, APLAHO3M, R_, capital_positive ? M25_ - c_[COMPGANMO] - c_[APLAHO2M] : 0);
    apply(PENDAHO4, APLAHO4M, R_,
          capital_positive ? M25_ - c_[COMPGANMO] - c_[APLAHO2M] - c_[APLAHO3M] : 0);
  }

  double savings_base() const {
    auto& c = c_;
    double base = c[SALGANAHO] - (c[COMPMOBGA] + c[PENDAHO1] + c[APLAHO5G] + c[APLAHO2G] + c[APLAHO3G] + c[APLAHO4G] +
                                  c[APLMOB5G] + c[APLMOB2G] + c[APLMOB3G] + c[APLMOB4G]);
    if (M_ > 0) {
      base += M_ - (c[COMPGANMO] + c[PENDMOB1] + c[APLMOB5M] + c[APLMOB2M] + c[APLMOB3M] + c[APLMOB4M] + c[APLAHO5M] +
                    c[APLAHO2M] + c[APLAHO3M] + c[APLAHO4M]);
    }
    return base;
  }

 private:
  // Applies the pending balance in cell `pending` against `remaining`,
  // recording the amount applied in cell `applied` (at most `limit`). When
  // both are the same cell it ends holding the amount applied; otherwise the
  // pending cell keeps the unapplied rest.
  void apply(int pending, int applied, double& remaining, double limit = kNoLimit) {
    double amount = remaining <= 0 ? 0 : std::min(c_[pending], remaining);
    at_most(amount, limit);
    remaining -= amount;
    if (pending != applied) c_[pending] -= amount;
    c_[applied] = amount;
  }

  static constexpr double kNoLimit = 1e300;
  Numbered<kLiquiCells>& c_;
  double G_, M_, R_, G25_, M25_;
};

void savings_base(CalcState& s) {
  auto& c = s.A_LIQUI;
  c[SALGANAHO] = std::max(c[GANAHOGAN] - c[PERAHOPER], 0.0);
  c[PENDAHO1I] = c[PENDAHO1];
  c[PENDAHO5I] = c[PENDAHO5];
  c[PENDMOB1I] = c[PENDMOB1];
  c[PENDMOB5I] = c[PENDMOB5];
  c[PENDGENI] = c[PENDGENER];
  c[BASNEGANI] = c[BASNEGANT];
  SavingsCompensation compensation(c);
  compensation.run();
  c[BASIMPAHO] = compensation.savings_base();
}

void withholdings(CalcState& s) {
  auto& c = s.A_LIQUI;
  double sum = 0;
  for (int cell : {RETTRABAJ, RETMOBIL, RETINMUE, RETACTIV, PAGFRACC, RETGANAN, RETIMPUT}) sum += round2(c[cell]);
  c[RETENTOT] = sum + c[E4RETEN] + c[RETDC30] + c[RETDC19] + c[RETATRIB];
}

}  // namespace

void compute_tax_bases(CalcState& s) {
  net_work_income(s);
  general_base(s);
  scheme_reductions(s);
  savings_base(s);
  withholdings(s);
}

}  // namespace calc
