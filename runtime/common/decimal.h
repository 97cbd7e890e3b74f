// Decimal rounding and fixed-point text of amounts.
//
// Amounts are held as doubles but rounded and shown as the decimal value as
// written: 1.005 rounds to 1.01 although its binary value is slightly below.
// Every rounding, every numeric field written to a table, every key built with
// str() and every number shown on screen goes through these helpers, so that
// the same amount always reads the same everywhere.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Rounds half away from zero to `decimals` places (0..15) on the shortest
// decimal text that reads back as `value`.
double round_half_away(double value, int decimals);

// Truncates toward zero to whole units (the classic INT()).
double trunc_int(double value);

// The value rounded to `decimals` places, as text without padding: "-3.25",
// "0.00", "1234". A result that rounds to zero carries no sign.
std::string format_fixed(double value, int decimals);

// The classic STR(value, width, decimals): right-aligned in `width`
// characters; a value that does not fit gives `width` asterisks.
std::string str(double value, int width, int decimals);

// The same texts written into a caller's buffer, with no allocation (for the
// hot paths: every numeric field written, every numeric key).
// format_fixed_to writes at most kFixedTextCapacity characters and returns
// how many (0 for a value that is not finite). str_to writes exactly `width`
// characters and returns false when the value does not fit (asterisks then).
inline constexpr std::size_t kFixedTextCapacity = 400;
std::size_t format_fixed_to(double value, int decimals, char* out);
bool str_to(double value, int width, int decimals, char* out);

// Reads a number written as text ("  -3.25", "12", "", "1e3" is refused).
// Blanks around it are allowed; an all-blank text is 0. Returns nothing when
// the text is not a plain decimal number.
std::optional<double> parse_decimal(std::string_view text);

}  // namespace rt
