// The work-income rule of section "A " (see work_income.h).
#include "calc/work_income.h"

#include <algorithm>

#include "calc/law/work_income.h"

namespace calc {
namespace {

constexpr char kActiveWork = ' ';  // type code of active work at TEXTO position 31

}  // namespace

double disabled_worker_cap(char DECLADIS) {
  switch (DECLADIS) {
    case '1': return law::kDisabledWorkerCap;
    case '2': case '3': case '4': return law::kDisabledWorkerHelpCap;
    default: return 0;
  }
}

double work_net(const SectionGroup& g, const Element& e) {
  return g.amount(e.v(4) + e.v(5) + e.v(6) + e.v(18) + e.v(17) - e.v(9) - e.v(10) - e.v(11) - e.v(12) - e.v(13));
}

WorkIncomeAmounts work_income_amounts(const SectionGroup& g) {
  WorkIncomeAmounts a;
  const bool disabled = disabled_worker_cap(g.person->DECLADIS) > 0;
  for (const Element& e : g.records) {
    if (e.v(15) > 0) a.mobility = work_net(g, e);
    if (disabled && e.type() == kActiveWork) a.disability = work_net(g, e);
  }
  a.mobility = std::max(a.mobility, 0.0);
  a.disability = std::max(a.disability, 0.0);
  return a;
}

void limit_other_work_expenses(CalcState& s) {
  auto& c = s.A_LIQUI;
  c[TRANETO] = c[TRADINER] + c[TRAESPEC] + c[TRACONEMP] + c[TRAVAL18] + c[TRAVAL17] - c[TRAREDIRR] - c[TRAGASTOS];
  c[TRAREDUC] = 0;
  c[OTROSGAS] = law::kOtherWorkExpenses;
  c[TRAMOVIL] = std::min(c[TRAMOVIL], law::kMobilityIncreaseCap);
  c[TRADISCAP] = std::min(c[TRADISCAP], s.M_ASISMAX);
  const double net = c[TRANETO];
  if (net <= 0) {
    c[TRADISCAP] = c[TRAMOVIL] = c[OTROSGAS] = 0;
  } else if (net <= c[OTROSGAS]) {
    c[OTROSGAS] = net;
    c[TRADISCAP] = c[TRAMOVIL] = 0;
  } else if (net < c[OTROSGAS] + c[TRAMOVIL]) {
    c[TRAMOVIL] = net - c[OTROSGAS];
    c[TRADISCAP] = 0;
  } else if (net < c[OTROSGAS] + c[TRAMOVIL] + c[TRADISCAP]) {
    c[TRADISCAP] = net - c[OTROSGAS] - c[TRAMOVIL];
  }
}

}  // namespace calc
