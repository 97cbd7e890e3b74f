// F_CALCUDED's work-income step: the values stored by the choice of declaration and
// the reduction for obtaining work income, first by the ladder of the year,
// then raised by half the difference to the new amounts for periods ending
// on or after the entry into force of the budget law (law/tax_year.h).
#include "calc/law/tax_year.h"
#include "calc/law/work_income.h"
#include "calc/money.h"
#include "calc/quota_steps.h"
#include "calc/work_income.h"

namespace calc {
namespace {

using money::round2;
using money::round_product;

double first_reduction(double net, double other_income) {
  if (net > law::kWorkReductionUpTo || other_income > law::kWorkReductionOtherIncome) return 0;
  if (net <= law::kWorkReductionFullUpTo) return law::kWorkReductionMax;
  return money::L(law::kWorkReductionMax - round_product(net - law::kWorkReductionFullUpTo, law::kWorkReductionSlope));
}

double raised_reduction(double net, double first) {
  double target = law::kRaisedReductionMax;
  if (net > law::kRaisedReductionFullUpTo)
    target -= round_product(net - law::kRaisedReductionFullUpTo, law::kRaisedReductionSlope);
  return money::L(first + round2(money::cents(target - first) * law::kRaisedReductionShare));
}

}  // namespace

void work_income_reduction(CalcState& s, const StoredResults& stored, rt::Date period_end) {
  auto& c = s.A_LIQUI;
  c[BASIMPAHO] = stored.BASEESP;
  c[RETENTOT] = stored.RETENCION;
  c[ANUALHIJ] = money::L(stored.ANUHIJOS);

  limit_other_work_expenses(s);
  const double expenses = c[OTROSGAS] + c[TRAMOVIL] + c[TRADISCAP];
  const double N = c[TRANETO] - expenses;
  const double other_income = stored.BASEGEN + stored.BASEESP - N;

  c[TRAREDUC] = first_reduction(c[TRANETO], other_income);
  if (law::accrues_under_budget_law(period_end) && other_income <= law::kWorkReductionOtherIncome)
    c[TRAREDUC] = raised_reduction(c[TRANETO], c[TRAREDUC]);
  if (N < 0) {
    c[TRAREDUC] = 0;
  } else if (c[TRANETO] < expenses + c[TRAREDUC]) {
    c[TRAREDUC] = N;
  }
  if (c[TRANETO] > 0) c[TRANETO] -= expenses + c[TRAREDUC];
  c[BASGENREN] -= c[TRAREDUC];
}

}  // namespace calc
