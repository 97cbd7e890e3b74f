// The obligation to declare and the pages of the form that have content,
// decided from the bases, the section flags and the memvars of the
// accumulation. Neither ever takes back a '+' or a page once set.
#include <array>

#include "calc/accumulation.h"
#include "calc/law/obligation.h"
#include "calc/law/tax_year.h"
#include "calc/section_flags.h"

namespace calc {
namespace {

template <class Flags>
bool any_flag(const CalcState& s, const Flags& flags) {
  for (int flag : flags)
    if (flag != 0 && s.A_APARTADO.is_set(static_cast<std::size_t>(flag))) return true;
  return false;
}

// Sections whose mere presence obliges to declare.
constexpr std::array<int, 15> kObligingFlags = {
    kFlagActivityD1, kFlagActivityD2, kFlagActivityD4, kFlagActivityD5, kFlagAttributed,
    kFlagE2,         kFlagE3,         kFlagE4,         kFlagE5,         kFlagGainsF2,
    kFlagTransfer8,  kFlagTransfer0,  kFlagTransferOther, kFlagF4Gains, kFlagF4Other};

// The lower limit of work income by the day the return accrues.
double reduced_work_limit(rt::Date period_end) {
  return law::accrues_under_budget_law(period_end) ? law::kObligationWorkLimitReduced
                                                   : law::kObligationWorkLimitReducedBefore;
}

bool work_obliges(const CalcState& s, double work_gross, rt::Date period_end) {
  if (work_gross > law::kObligationWorkLimit) return true;
  if (work_gross <= reduced_work_limit(period_end)) return false;
  if (s.MPENSION == '+') return true;
  return s.MTRABAJOS > 1 && work_gross - s.MTRABAUNO > law::kObligationSecondPayers;
}

bool obliged(const CalcState& s, rt::Date period_end) {
  const auto& c = s.A_LIQUI;
  const double work_gross = c[TRADINER] + c[TRAESPEC] + c[TRACONEMP] + c[TRAVAL18] + c[TRAVAL17] - c[TRAREDIRR];
  return work_obliges(s, work_gross, period_end) || c[INMIMPUT] + c[RENSINRET] > law::kObligationImputedIncome ||
         c[MOBAHOING] + c[MOBGENING] + c[GANGENNTR] + c[GANOBL8D] > law::kObligationCapitalIncome ||
         c[INMINGRE] > 0 || any_flag(s, kObligingFlags);
}

// The page of the form and the section flags that give it content (0 ends
// the list).
struct PageRule {
  int page;
  std::array<int, 5> flags;
};

constexpr PageRule kPageRules[] = {
    {2, {kFlagWork, kFlagCapitalSavings}},
    {3, {kFlagCapitalGeneral, kFlagRealEstateLet}},
    {4, {kFlagActivityD1, kFlagActivityD2}},
    {5, {kFlagActivityD4}},
    {6, {kFlagActivityD5}},
    {7, {kFlagAttributed}},
    {8, {kFlagE2, kFlagE3, kFlagE4, kFlagE5, kFlagGainsF2}},
    {9, {kFlagTransferV30, kFlagTransfer8, kFlagTransfer0, kFlagTransferD}},
    {10, {kFlagTransferOther, kFlagTransfer9, kFlagF4Gains}},
    {18, {kFlagOtherDeductions}},
    {19, {kFlagOtherDeductions, kFlagM5}},
    {20, {kFlagM4, kFlagM5}},
    {21, {kFlagAutonomous}},
    {22, {kFlagRealEstateExpenses, kFlagF5Second, kFlagF5, kFlagPendGeneral, kFlagPendSavings}},
    {23, {kFlagPendCapital, kFlagSchemes}},
    {24, {kFlagPendBases}},
};

constexpr std::array<int, 8> kAlwaysPrinted = {1, 11, 12, 13, 14, 15, 16, 17};
constexpr int kDeductionsPage = 19;

}  // namespace

void decide_obligation(CalcState& s, rt::Date period_end) {
  const auto& c = s.A_LIQUI;
  const double total_income = c[TRADINER] + c[TRAESPEC] + c[TRACONEMP] + c[TRAVAL18] + c[TRAVAL17] - c[TRAREDIRR] +
                              c[MOBAHOING] + c[MOBGENING] + c[INMINGRE] + s.MPROFESI + s.MGANANCIA;
  const bool minor = total_income <= law::kObligationMinorIncome && c[PERGENPER] + c[PERAHOPER] < law::kObligationMinorLosses;
  if (s.MOBLDEC == '-' && minor) return;
  if (obliged(s, period_end)) s.MOBLDEC = '+';
}

void mark_pages(CalcState& s) {
  for (int page : kAlwaysPrinted) s.A_PAGINA[static_cast<std::size_t>(page)] = 1;
  for (const PageRule& rule : kPageRules)
    if (any_flag(s, rule.flags)) s.A_PAGINA[static_cast<std::size_t>(rule.page)] = 1;
  const auto& c = s.A_LIQUI;
  if (c[DEDDC06] > 0 || c[DEDDC16] > 0 || s.A_DC[16] > 0) s.A_PAGINA[kDeductionsPage] = 1;
}

}  // namespace calc
