// F_CALCUDED's last steps: the state and autonomous liquid quotas, the
// deduction for international double taxation, the resulting quota, the
// differential quota after withholdings and the result of the return after
// the family deductions and their advance payments.
#include <algorithm>

#include "calc/law/deductions.h"
#include "calc/money.h"
#include "calc/quota_steps.h"

namespace calc {
namespace {

using money::L;
using money::round2;

void liquid_quotas(CalcState& s) {
  auto& c = s.A_LIQUI;
  const double H = money::round_product(c[DEDUCTOT], law::kStateShareOfDeductions);
  c[CUOLIQEST] = money::cents(L(c[CUOANUEST] + c[CUOGENEST] - c[CUOMINEST] + c[CUOAHOEST] - c[CUOMINAHE] - H - c[DEDEMPNUE]));
  c[CUOLIQAUT] =
      money::cents(c[CUOANUAUT] + c[CUOGENAUT] - c[CUOMINAUT] + c[CUOAHOAUT] - c[CUOMINAHA] - (c[DEDUCTOT] - H));
  if (law::is(s.MCOMUNIDAD, law::kDeductionsWithinAutonomousQuota) && c[DEDAUTON] > c[CUOLIQAUT] && c[CUOLIQAUT] > 0) c[DEDAUTON] = c[CUOLIQAUT];
  c[DEDAUTON] = L(c[DEDAUTON]);
  c[CUOLIQAUT] = L(money::cents(c[CUOLIQAUT] - c[DEDAUTON]));
  c[CUOLIQUI] = c[CUOLIQEST] + c[CUOLIQAUT];
}

// The liquid quota's share of a part of the integral quota, as a rate on
// the base that part was taxed on.
double effective_rate(const Numbered<kLiquiCells>& c, double part_quota, double base) {
  const double share = L(round2(part_quota * c[CUOLIQUI] / c[CUOINTEGR]));
  return round2(share * 100 / base);
}

void double_taxation(CalcState& s) {
  auto& c = s.A_LIQUI;
  const auto& dc = s.A_DC;
  c[DEDDOBINT] = 0;
  c[DEDDOBIN2] = 0;
  if (c[CUOINTEGR] <= 0) return;
  const double general_base = c[BASLIQGEN] - c[MINAPLGEN];
  if (general_base > 0) {
    const double general_quota = c[CUOANUEST] + c[CUOGENEST] - c[CUOMINEST] + c[CUOANUAUT] + c[CUOGENAUT] - c[CUOMINAUT];
    const double T = effective_rate(c, general_quota, general_base);
    c[DEDDOBINT] = std::min(round2(dc[3] * T / 100), dc[4]);
    c[DEDDOBIN2] = std::min(round2(dc[24] * T / 100), dc[25]);
  }
  const double savings_base = c[BASLIQAHO] - c[MINAPLAHO];
  if (savings_base > 0) {
    const double savings_quota = c[CUOAHOEST] - c[CUOMINAHE] + c[CUOAHOAUT] - c[CUOMINAHA];
    const double T2 = effective_rate(c, savings_quota, savings_base);
    c[DEDDOBINT] += std::min(round2(dc[1] * T2 / 100), dc[2]);
  }
}

void resulting_quota(CalcState& s) {
  auto& c = s.A_LIQUI;
  const auto& dc = s.A_DC;
  c[INCDC07] = dc[7];
  c[INCDC08] = dc[8];
  c[INCDC20] = dc[20];
  c[INCDC21] = dc[21];
  c[INCDC22] = dc[22];
  c[INCDC23] = dc[23];
  c[RESORIGEN] = dc[26];
  c[CUORESUL] = L(c[CUOLIQUI] + c[INCDC20] + c[INCDC21] + c[INCDC07] + c[INCDC08] + c[INCDC22] + c[INCDC23] -
                  c[DEDDOBINT] - c[DEDDOBIN2] - c[E4DEDUC] - c[DEDC1V25]);
}

}  // namespace

void result_of_return(CalcState& s) {
  auto& c = s.A_LIQUI;
  liquid_quotas(s);
  double_taxation(s);
  resulting_quota(s);
  c[CUODIFER] = c[CUORESUL] - c[RETENTOT];
  c[RESULTADO] = c[CUODIFER] - c[DEDMATERN] + c[ABOMATERN] - c[DEDMATGUA] - c[DEDDESDIS] + c[ABODESDIS] +
                 c[INCDESDIS] - c[DEDASCDIS] + c[ABOASCDIS] + c[INCASCDIS] - c[DEDCONDIS] + c[ABOCONDIS] -
                 c[DEDFAMNUM] + c[ABOFAMNUM] - c[DEDASC2HI] + c[ABOASC2HI];
}

}  // namespace calc
