#include "common/date.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Date, JulianDayNumbersRoundTrip) {
  EXPECT_EQ(make_date(2024, 2, 29), 2460370);
  EXPECT_FALSE(make_date(2023, 2, 29));
  EXPECT_EQ(to_dtos(*make_date(1999, 12, 31)), "19991231");
  EXPECT_EQ(*make_date(2018, 12, 31) - *make_date(2017, 12, 31), 365);
  for (Date d = *make_date(1899, 12, 25); d < *make_date(2101, 1, 10); d += 17) {
    EXPECT_EQ(from_dtos(to_dtos(d)), d);
  }
}

TEST(Date, TwoDigitYearsUseEpoch1920) {
  EXPECT_EQ(to_dtos(*from_ddmmyy("01-01-20")), "19200101");
  EXPECT_EQ(to_dtos(*from_ddmmyy("31-12-19")), "20191231");
  EXPECT_EQ(to_dtos(*from_ddmmyy("15-06-99")), "19990615");
  EXPECT_EQ(to_ddmmyy(*make_date(2018, 12, 31)), "31-12-18");
  EXPECT_EQ(from_ddmmyy("  -  -  "), kEmptyDate);
  EXPECT_FALSE(from_ddmmyy("31-02-18"));
  EXPECT_EQ(from_dtos("        "), kEmptyDate);
  EXPECT_EQ(to_ddmmyy(kEmptyDate), "  -  -  ");
}

}  // namespace
}  // namespace rt
