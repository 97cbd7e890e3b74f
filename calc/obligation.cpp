// The obligation to declare and the pages of the form that have content,
// decided from the bases, the section flags and the memvars of the
// accumulation. Neither ever takes back a '+' or a page once set.
#include <array>

#include "calc/F_REDCALRE.h"
#include "calc/base_figures.h"

namespace calc {
namespace {

namespace f = figures;

template <class Flags>
bool any_flag(const CalcState& s, const Flags& flags) {
  for (int flag : flags)
    if (flag != 0 && s.A_APARTADO.is_set(static_cast<std::size_t>(flag))) return true;
  return false;
}

// Sections whose mere presence obliges to declare.
constexpr std::array<int, 15> kObligingFlags = {4, 5, 7, 8, 9, 14, 15, 16, 17, 19, 36, 25, 21, 23, 24};

bool work_obliges(const CalcState& s, double work_gross) {
  if (work_gross > f::kObligationWorkLimit) return true;
  if (work_gross <= f::kObligationWorkLimitReduced) return false;
  if (s.MPENSION == '+') return true;
  return s.MTRABAJOS > 1 && work_gross - s.MTRABAUNO > f::kObligationSecondPayers;
}

bool obliged(const CalcState& s) {
  const auto& c = s.A_LIQUI;
  const double work_gross = c[TRADINER] + c[TRAESPEC] + c[TRACONEMP] + c[TRAVAL18] + c[TRAVAL17] - c[TRAREDIRR];
  return work_obliges(s, work_gross) || c[INMIMPUT] + c[RENSINRET] > f::kObligationImputedIncome ||
         c[MOBAHOING] + c[MOBGENING] + c[GANGENNTR] + c[GANOBL8D] > f::kObligationCapitalIncome ||
         c[INMINGRE] > 0 || any_flag(s, kObligingFlags);
}

// The page of the form and the section flags that give it content (0 ends
// the list).
struct PageRule {
  int page;
  std::array<int, 5> flags;
};

constexpr PageRule kPageRules[] = {
    {2, {1, 3}},       {3, {13, 2}},          {4, {4, 5}},           {5, {7}},
    {6, {8}},          {7, {9}},              {8, {14, 15, 16, 17, 19}}, {9, {40, 36, 25, 41}},
    {10, {21, 39, 23}}, {18, {32}},           {19, {32, 31}},        {20, {30, 31}},
    {21, {34}},        {22, {42, 26, 22, 43, 44}}, {23, {45, 27}},   {24, {46}},
};

constexpr std::array<int, 8> kAlwaysPrinted = {1, 11, 12, 13, 14, 15, 16, 17};
constexpr int kDeductionsPage = 19;

}  // namespace

void decide_obligation(CalcState& s) {
  const auto& c = s.A_LIQUI;
  const double total_income = c[TRADINER] + c[TRAESPEC] + c[TRACONEMP] + c[TRAVAL18] + c[TRAVAL17] - c[TRAREDIRR] +
                              c[MOBAHOING] + c[MOBGENING] + c[INMINGRE] + s.MPROFESI + s.MGANANCIA;
  const bool minor = total_income <= f::kObligationMinorIncome && c[PERGENPER] + c[PERAHOPER] < f::kObligationMinorLosses;
  if (s.MOBLDEC == '-' && minor) return;
  if (obliged(s)) s.MOBLDEC = '+';
}

void mark_pages(CalcState& s) {
  for (int page : kAlwaysPrinted) s.A_PAGINA[static_cast<std::size_t>(page)] = 1;
  for (const PageRule& rule : kPageRules)
    if (any_flag(s, rule.flags)) s.A_PAGINA[static_cast<std::size_t>(rule.page)] = 1;
  const auto& c = s.A_LIQUI;
  if (c[DEDDC06] > 0 || c[DEDDC16] > 0 || s.A_DC[16] > 0) s.A_PAGINA[kDeductionsPage] = 1;
}

}  // namespace calc
