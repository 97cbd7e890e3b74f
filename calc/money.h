// The two money operations of the quota and deduction steps: ROUND(x, 2),
// half away from zero on the decimal value as written, and the limits
// "at most L" and "negative becomes 0".
//
// A product of an amount (cents) and a legal factor (a few decimals)
// is a terminating decimal; its binary value is first settled to ten
// decimals so that a half cent in the exact product rounds away from zero
// even when the double lands a hair below it. This changes no figure: it
// only removes binary noise before the one rounding the calculation asks for.
#pragma once

#include <algorithm>
#include <cmath>

#include "common/decimal.h"

namespace calc::money {

inline double round2(double value) { return rt::round_half_away(value, 2); }

// ROUND(amount × factor, 2) for a factor with few decimals (a rate, 1.15625, 0.50).
inline double round_product(double amount, double factor) {
  return rt::round_half_away(rt::round_half_away(amount * factor, 10), 2);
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
