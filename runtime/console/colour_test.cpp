// Classic colour strings: pairs, bright and blink, empty parts, the fifth
// part deciding the colour of inactive fields.
#include <gtest/gtest.h>

#include "console/colour.h"

namespace {

using con::make_attr;

TEST(Colour, PairsOfTheSystem) {
  auto set = con::parse_colour_string("N/W,GR+/B+,,,W/B", con::default_colours());
  ASSERT_TRUE(set);
  EXPECT_EQ(set->standard, make_attr(con::kBlack, con::kWhite));
  EXPECT_EQ(set->enhanced, make_attr(con::kBrown | 8, con::kBlue | 8));
  EXPECT_EQ(set->unselected, make_attr(con::kWhite, con::kBlue));
  EXPECT_TRUE(set->has_unselected);
  EXPECT_EQ(set->inactive_field(), set->unselected);
  // Empty parts keep what was there.
  EXPECT_EQ(set->border, con::default_colours().border);
}

TEST(Colour, EveryColourLetter) {
  struct Case {
    const char* text;
    int fg;
  } cases[] = {{"N", 0}, {"B", 1}, {"G", 2}, {"BG", 3}, {"R", 4}, {"RB", 5}, {"GR", 6}, {"W", 7}, {"W+", 15}, {"gr+", 14}};
  for (const auto& c : cases) {
    auto a = con::parse_colour_pair(std::string(c.text) + "/N", 0);
    ASSERT_TRUE(a) << c.text;
    EXPECT_EQ(con::attr_fg(*a), c.fg) << c.text;
  }
}

TEST(Colour, BlinkSetsTheTopBit) {
  auto a = con::parse_colour_pair("W*/B", 0);
  ASSERT_TRUE(a);
  EXPECT_EQ(*a, make_attr(con::kWhite, con::kBlue | 8));
}

TEST(Colour, WithoutFifthPartInactiveFieldsUseTheEnhancedColour) {
  auto set = con::parse_colour_string("N/W,GR+/B", con::default_colours());
  ASSERT_TRUE(set);
  EXPECT_FALSE(set->has_unselected);
  EXPECT_EQ(set->inactive_field(), set->enhanced);
}

TEST(Colour, RejectsWhatIsNotAColour) {
  for (const char* bad : {"Q/W", "N/W/B", "N/W,,,,,W/B", "N/X"})
    EXPECT_FALSE(con::parse_colour_string(bad, con::default_colours())) << bad;
}

}  // namespace
