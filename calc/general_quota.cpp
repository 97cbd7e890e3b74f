// F_CUOTAGEN: the scales applied to the liquidable bases (see general_quota.h).
#include "calc/general_quota.h"

#include "calc/money.h"

namespace calc {
namespace {

using law::Bracket;
using law::Scale;
using money::round2;
using money::round_product;

const Bracket* bracket_of(const Scale& scale, double base) {
  for (const Bracket& b : scale.brackets)
    if (b.upper >= base) return &b;
  return &scale.brackets.back();
}

void store(Numbered<kLiquiCells>& c, int cell, double value) {
  if (cell > 0) c[cell] = value;
}

// The parts of the general base and of the minimum that go through the scales.
struct GeneralParts {
  double annuities = 0;  // annuities for children taxed apart
  double rest = 0;       // the rest of the general base, with exempt income
  double increase = 0;   // added to the minimum bases when the annuities are apart
};

GeneralParts general_parts(const Numbered<kLiquiCells>& c) {
  GeneralParts p;
  const double base = c[BASLIQGRA], annuities = c[ANUALHIJ];
  const bool apart = base > 0 && base > annuities && annuities > 0;
  p.annuities = (base <= 0 || base <= annuities) ? 0 : annuities;
  p.rest = apart ? base - annuities : base;
  if (c[RENEXEPRO] > 0) p.rest += c[RENEXEPRO];
  p.increase = apart ? law::kAnnuitiesMinimumIncrease : 0;
  return p;
}

void state_quotas(Numbered<kLiquiCells>& c, const GeneralParts& p) {
  apply_scale(c, law::F_CUO00, p.annuities, {CUOANUEST, ESCANUCUE, 0, ESCANUTIE});
  apply_scale(c, law::F_CUO00, p.rest, {CUOGENEST, ESCGENCUE, ESCGENLIM, ESCGENTIE});
  apply_scale(c, law::F_CUO00, c[MINAPLGEN] + p.increase, {CUOMINEST, 0, 0, 0});
}

void autonomous_quotas(Numbered<kLiquiCells>& c, const GeneralParts& p, const Scale& scale) {
  apply_scale(c, scale, p.annuities, {CUOANUAUT, ESCANUCUA, 0, ESCANUTIA});
  apply_scale(c, scale, p.rest, {CUOGENAUT, ESCGENCUA, ESCGENLIA, ESCGENTIA});
  apply_scale(c, scale, c[MINAPLGAU] + p.increase, {CUOMINAUT, 0, 0, 0});
}

// The quota of the minimum never exceeds the quota of the base it applies to.
void cap_minimum_quotas(Numbered<kLiquiCells>& c) {
  money::at_most(c[CUOMINEST], c[CUOANUEST] + c[CUOGENEST]);
  money::at_most(c[CUOMINAUT], c[CUOANUAUT] + c[CUOGENAUT]);
}

void merge_autonomous_into_state(Numbered<kLiquiCells>& c) {
  c[CUOANUEST] += c[CUOANUAUT];
  c[CUOANUAUT] = 0;
  c[CUOGENEST] += c[CUOGENAUT];
  c[CUOGENAUT] = 0;
  c[CUOMINEST] += c[CUOMINAUT];
  c[CUOMINAUT] = 0;
}

// The quota of base plus exempt income brought down to the base by its
// average rate, truncated to four decimals of a fraction.
double by_truncated_rate(double quota, double base, double with_exempt) {
  const double rate = rt::trunc_int(money::cents(quota * 10000 / with_exempt));
  return round2(money::cents(base * rate / 10000));
}

void exempt_income_with_progressivity(Numbered<kLiquiCells>& c) {
  if (c[RENEXEPRO] <= 0) return;
  const double with_exempt = c[BASLIQGRA] + c[RENEXEPRO];
  if (with_exempt <= 0) {
    for (int cell : {CUOANUEST, CUOANUAUT, CUOGENEST, CUOGENAUT, CUOMINEST, CUOMINAUT, CUOMINAHE, CUOMINAHA})
      c[cell] = 0;
    return;
  }
  const double state = c[CUOANUEST] + c[CUOGENEST] - c[CUOMINEST];
  const double autonomous = c[CUOANUAUT] + c[CUOGENAUT] - c[CUOMINAUT];
  for (int cell : {CUOANUEST, CUOANUAUT, CUOMINEST, CUOMINAUT}) c[cell] = 0;
  c[CUOGENEST] = by_truncated_rate(state, c[BASLIQGRA], with_exempt);
  c[CUOGENAUT] = by_truncated_rate(autonomous, c[BASLIQGRA], with_exempt);
}

// A quota over the general base as a percentage truncated to two decimals.
double average_rate(double quota, double base) { return rt::trunc_int(money::cents(quota * 10000 / base)) / 100; }

void average_rates(CalcState& s) {
  const auto& c = s.A_LIQUI;
  const double base = c[BASLIQGRA];
  if (base <= 0) {
    s.MTIPMEDA = s.MTIPMEDB = s.MTIPMEDC = 0;
    return;
  }
  const double state = c[CUOANUEST] + c[CUOGENEST] - c[CUOMINEST];
  const double autonomous = c[CUOANUAUT] + c[CUOGENAUT] - c[CUOMINAUT];
  s.MTIPMEDA = average_rate(state, base);
  s.MTIPMEDB = average_rate(autonomous, base);
  s.MTIPMEDC = average_rate(state + autonomous, base);
}

void savings_quotas(CalcState& s) {
  auto& c = s.A_LIQUI;
  if (merges_into_state(s.MCOMUNIDAD)) {
    c[CUOAHOEST] = scale_quota(law::kSavingsWholeScale, c[BASLIQAHO]);
    c[CUOMINAHE] = scale_quota(law::kSavingsWholeScale, c[MINAPLAHO]);
    c[CUOAHOAUT] = 0;
    c[CUOMINAHA] = 0;
    return;
  }
  c[CUOAHOEST] = scale_quota(law::kSavingsHalfScale, c[BASLIQAHO]);
  c[CUOMINAHE] = scale_quota(law::kSavingsHalfScale, c[MINAPLAHO]);
  c[CUOAHOAUT] = scale_quota(law::kSavingsHalfScale, c[BASLIQAHO]);
  c[CUOMINAHA] = scale_quota(law::kSavingsHalfScale, c[MINAPLAAU]);
}

}  // namespace

double scale_quota(const Scale& scale, double base) {
  if (base <= 0) return 0;
  const Bracket& b = *bracket_of(scale, base);
  return money::cents(b.floor_quota + round_product(base - b.floor, b.rate));
}

void apply_scale(Numbered<kLiquiCells>& A_LIQUI, const Scale& scale, double base, const ScaleCells& cells) {
  if (base <= 0) {
    store(A_LIQUI, cells.quota, 0);
    store(A_LIQUI, cells.floor_quota, 0);
    store(A_LIQUI, cells.floor, 0);
    store(A_LIQUI, cells.rate, 0);
    return;
  }
  const Bracket& b = *bracket_of(scale, base);
  store(A_LIQUI, cells.quota, scale_quota(scale, base));
  store(A_LIQUI, cells.floor_quota, b.floor_quota);
  store(A_LIQUI, cells.floor, b.floor);
  store(A_LIQUI, cells.rate, b.rate);
}

const Scale* autonomous_scale(int MCOMUNIDAD) {
  for (const law::CommunityScale& cs : law::kCommunityScales)
    if (law::is(MCOMUNIDAD, cs.community)) return cs.scale;
  return nullptr;
}

bool merges_into_state(int MCOMUNIDAD) {
  for (law::Community c : law::kMergedIntoState)
    if (law::is(MCOMUNIDAD, c)) return true;
  return false;
}

void F_CUOTAGEN(CalcState& s) {
  auto& c = s.A_LIQUI;
  const GeneralParts parts = general_parts(c);
  state_quotas(c, parts);
  if (const Scale* scale = autonomous_scale(s.MCOMUNIDAD)) autonomous_quotas(c, parts, *scale);
  cap_minimum_quotas(c);
  if (merges_into_state(s.MCOMUNIDAD)) merge_autonomous_into_state(c);
  exempt_income_with_progressivity(c);
  average_rates(s);
  savings_quotas(s);
}

}  // namespace calc
