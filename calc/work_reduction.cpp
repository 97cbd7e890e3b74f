// F_CALCUDED's work-income step: the values stored by the choice of declaration and
// the reduction for obtaining work income, first by the ladder of the year,
// then raised by half the difference to the new amounts for periods ending
// on or after 5 July 2018.
#include "calc/money.h"
#include "calc/quota_figures.h"
#include "calc/quota_steps.h"
#include "calc/work_income.h"

namespace calc {
namespace {

namespace q = quota_figures;
using money::round2;
using money::round_product;

double first_reduction(double net, double other_income) {
  if (net > q::kWorkReductionUpTo || other_income > q::kWorkReductionOtherIncome) return 0;
  if (net <= q::kWorkReductionFullUpTo) return q::kWorkReductionMax;
  return money::L(q::kWorkReductionMax - round_product(net - q::kWorkReductionFullUpTo, q::kWorkReductionSlope));
}

double raised_reduction(double net, double first) {
  double target = q::kRaisedReductionMax;
  if (net > q::kRaisedReductionFullUpTo)
    target -= round_product(net - q::kRaisedReductionFullUpTo, q::kRaisedReductionSlope);
  return money::L(first + round2(money::cents(target - first) / 2));
}

// A period without a recorded end runs to the end of the tax year.
bool period_reaches_raise(rt::Date period_end) {
  if (period_end == rt::kEmptyDate) return true;
  const rt::Date raise = *rt::make_date(q::kTaxYear, q::kRaisedReductionMonth, q::kRaisedReductionDay);
  return period_end >= raise;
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
  if (period_reaches_raise(period_end) && other_income <= q::kWorkReductionOtherIncome)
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
