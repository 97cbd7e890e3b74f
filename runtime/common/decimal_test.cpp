#include "common/decimal.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

struct RoundCase {
  double value;
  int decimals;
  double expected;
  const char* why;
};

TEST(RoundHalfAway, RoundsTheDecimalValueAsWritten) {
  const RoundCase cases[] = {
      {1.005, 2, 1.01, "binary 1.00499.. but written 1.005"},
      {-2.675, 2, -2.68, "negative halves go away from zero"},
      {2.5, 0, 3.0, "half up"},
      {-2.5, 0, -3.0, "half down for negatives"},
      {1.15, 1, 1.2, "binary 1.149.. written 1.15"},
      {-3.45, 1, -3.5, ""},
      {0.004, 2, 0.0, "below half"},
      {999999999.995, 2, 1000000000.0, "carry through every digit"},
      {12.3449, 2, 12.34, "only the next digit decides"},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(round_half_away(c.value, c.decimals), c.expected) << c.value << " " << c.why;
}

TEST(Str, RightAlignsRoundsAndOverflowsToAsterisks) {
  EXPECT_EQ(str(12.5, 6, 2), " 12.50");
  EXPECT_EQ(str(-3.25, 6, 2), " -3.25");
  EXPECT_EQ(str(0, 6, 2), "  0.00");
  EXPECT_EQ(str(7, 3, 0), "  7");
  EXPECT_EQ(str(12.7, 3, 0), " 13");
  EXPECT_EQ(str(1000, 3, 0), "***");
  EXPECT_EQ(str(-0.001, 5, 2), " 0.00");
  EXPECT_EQ(str(1.005, 4, 2), "1.01");
}

TEST(FormatFixed, CarriesTrimsSignsAndClampsPlaces) {
  const struct {
    double value;
    int decimals;
    const char* expected;
  } cases[] = {
      {9.995, 2, "10.00"},        // carry into a new leading digit
      {0.95, 1, "1.0"},           // carry out of a zero integer part
      {-0.5, 0, "-1"},            // half away from zero, sign kept
      {-0.004, 2, "0.00"},        // a zero result carries no sign
      {-0.0, 0, "0"},
      {1e20, 2, "100000000000000000000.00"},
      {5e-324, 2, "0.00"},        // the longest shortest text there is
      {0.1, 20, "0.100000000000000"},  // places beyond 15 are cut to 15
      {123.456, -1, "123"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_fixed(c.value, c.decimals), c.expected) << c.value;
  EXPECT_EQ(format_fixed(1.0 / 0.0, 2), "");
}

TEST(StrTo, WritesExactlyTheWidthInPlace) {
  char out[8] = "xxxxxxx";
  EXPECT_TRUE(str_to(-3.25, 6, 2, out));
  EXPECT_EQ(std::string(out, 7), " -3.25x");
  EXPECT_FALSE(str_to(1000, 3, 0, out));
  EXPECT_EQ(std::string(out, 7), "***.25x");
  EXPECT_FALSE(str_to(0.0 / 0.0, 2, 0, out));
  EXPECT_EQ(std::string(out, 3), "***");
}

TEST(ParseDecimal, AcceptsPlainNumbersOnly) {
  EXPECT_EQ(parse_decimal("  -3.25"), -3.25);
  EXPECT_EQ(parse_decimal("      "), 0.0);
  EXPECT_EQ(parse_decimal("12"), 12.0);
  EXPECT_FALSE(parse_decimal("1e3"));
  EXPECT_FALSE(parse_decimal("1.2.3"));
  EXPECT_FALSE(parse_decimal(" - "));
}

}  // namespace
}  // namespace rt
