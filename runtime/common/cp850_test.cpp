// Code page 850 conversions: every printable byte survives the round trip,
// the system's accented texts land on their DOS codes, capitals of accents.
#include <gtest/gtest.h>

#include "common/cp850.h"

namespace {

TEST(Cp850, EveryPrintableByteRoundTripsThroughUtf8) {
  for (int b = 32; b < 256; ++b) {
    if (b == 127) continue;
    std::string one(1, static_cast<char>(b));
    std::string utf8 = rt::to_utf8(one);
    EXPECT_EQ(rt::from_utf8(utf8), one) << "byte " << b << " as " << utf8;
  }
}

TEST(Cp850, SystemTextsUseTheDosCodes) {
  struct Case {
    const char* utf8;
    std::string cp850;
  } cases[] = {
      {"ñ", "\xA4"}, {"Ñ", "\xA5"}, {"á", "\xA0"}, {"é", "\x82"}, {"ü", "\x81"}, {"ç", "\x87"},
      {"º", "\xA7"}, {"ª", "\xA6"}, {"¿", "\xA8"}, {"¡", "\xAD"}, {"░", "\xB0"},
      {"╔═╗║╝═╚║", "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA"},
      {"¿ OPCION ?", "\xA8 OPCION ?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::cp850(c.utf8), c.cp850) << c.utf8;
    EXPECT_EQ(rt::to_utf8(c.cp850), c.utf8);
  }
}

TEST(Cp850, CachedLiteralIsTheSameObjectEachTime) {
  const std::string& a = rt::cp850("Carátula");
  const std::string& b = rt::cp850("Carátula");
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a, "Car\xA0tula");
}

TEST(Cp850, CharactersTheCodePageLacksBecomeQuestionMarks) {
  EXPECT_EQ(rt::from_utf8("5 €"), "5 ?");
  EXPECT_EQ(rt::from_utf8("a\xFF" "b"), "a?b");  // malformed UTF-8
}

TEST(Cp850, CapitalsOfAccentedLetters) {
  EXPECT_EQ(rt::cp850_upper(0xA4), 0xA5);  // ñ
  EXPECT_EQ(rt::cp850_upper(0xA0), 0xB5);  // á
  EXPECT_EQ(rt::cp850_upper(0x81), 0x9A);  // ü
  EXPECT_EQ(rt::cp850_upper('z'), 'Z');
  EXPECT_EQ(rt::cp850_upper('1'), '1');
  EXPECT_TRUE(rt::cp850_is_alpha(0xA4));
  EXPECT_FALSE(rt::cp850_is_alpha(0xB0));  // ░
  EXPECT_FALSE(rt::cp850_is_alpha('.'));
}

}  // namespace
