// The tax year of this calculation and every date of it that the law or the
// calculation names. The year is set here once; each date derives from it,
// so that the next year changes only kTaxYear and the days the new budget
// law sets.
#pragma once

#include "common/date.h"

namespace calc::law {

// The tax year (período impositivo) of the returns: the calendar year, or a
// shorter period ending at the taxpayer's death (art. 12 and 14 of Ley
// 35/2006).
inline constexpr int kTaxYear = 2018;

inline constexpr rt::Ymd kYearStart{kTaxYear, 1, 1};
inline constexpr rt::Ymd kYearEnd{kTaxYear, 12, 31};           // accrual of a whole year (art. 14)
inline constexpr rt::Ymd kDayBeforeYear{kTaxYear - 1, 12, 31};  // the last day of the previous year

// Entry into force of Ley 6/2018, the state budget law for 2018 (5 July
// 2018): the raised reduction for obtaining work income (art. 20) and the
// raised limit of the obligation to declare for several payers (art. 96)
// apply to periods that accrue on or after this day.
inline constexpr rt::Ymd kBudgetLawInForce{kTaxYear, 7, 5};

// The day number of one of the dates above.
inline rt::Date day_of(const rt::Ymd& d) { return *rt::make_date(d.year, d.month, d.day); }

// Ages count at the end of the tax year by year of birth: a person born in
// birth_year reaches `age` within the year when birth_year ≤ kTaxYear − age.
constexpr int last_birth_year_of_age(int age) { return kTaxYear - age; }

// A period accrues at its end (PERIODO of the family record); a period
// without a recorded end runs to the end of the year.
inline bool accrues_under_budget_law(rt::Date period_end) {
  return period_end == rt::kEmptyDate || period_end >= day_of(kBudgetLawInForce);
}

}  // namespace calc::law
