// The money operations of the quota and deduction steps: ROUND(x, 2), half
// away from zero on the decimal value as written, and the limits "at most
// L" and "negative becomes 0".
//
// Amounts carry cents and the legal factors a few decimals, so the products
// and sums the calculation rounds are terminating decimals of at most ten
// places. Their binary value is first settled to those places (in integers,
// which is exact below the bounds named here, and through the decimal text
// above them) so that a half cent in the exact value rounds away from zero
// even when the double lands a hair below it. This changes no figure: it
// only removes binary noise before the one rounding the calculation asks for.
#pragma once

#include <algorithm>
#include <cmath>

#include "common/decimal.h"

namespace calc::money {

namespace detail {
// ROUND(value, 2) on the value settled to 10^places units, for |value| <
// limit where value × 10^places stays an exact integer of a double.
inline double round2_settled(double value, int places) {
  const double scale = places == 10 ? 1e10 : 1e9;
  const double limit = places == 10 ? 9e5 : 9e6;
  if (!(std::fabs(value) < limit)) return rt::round_half_away(rt::round_half_away(value, places), 2);
  const long long unit = places == 10 ? 100000000LL : 10000000LL;  // 10^places / 100
  const long long n = std::llround(value * scale);
  long long q = n / unit;
  const long long r = n % unit;
  if (r >= unit / 2) ++q;
  if (r <= -unit / 2) --q;
  return static_cast<double>(q) / 100;
}
}  // namespace detail

inline double round2(double value) { return rt::round_half_away(value, 2); }

// ROUND(amount × factor, 2) for a factor with few decimals (a rate, 1.15625, 0.50).
inline double round_product(double amount, double factor) { return detail::round2_settled(amount * factor, 10); }

// ROUND(M_MUL × field, 2): a record's amount, with M_MUL 1 or 0.50 and a field
// of two decimals.
inline double amount(double multiplier, double expression) {
  return expression == 0 ? 0 : detail::round2_settled(multiplier * expression, 9);
}

// A sum or difference of amounts with its binary noise removed (settled to
// nine decimals, which keeps every cent and every rate digit the
// calculation makes), so that 105.36999999999989 compares and shows as 105.37.
inline double cents(double value) {
  constexpr double kScale = 1e9;
  if (std::fabs(value) < 1e6) return std::round(value * kScale) / kScale;
  return rt::round_half_away(value, 9);
}

// L(x): a negative value becomes 0.
inline double L(double value) { return value < 0 ? 0 : value; }

// "value at most limit": a value greater than the limit becomes the limit,
// even a negative limit.
inline void at_most(double& value, double limit) { value = std::min(value, limit); }

}  // namespace calc::money
