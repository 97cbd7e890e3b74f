// Windows, titles and colours on the screen.
#include "ui/windows.h"

#include <gtest/gtest.h>

#include "common/cp850.h"
#include "ui/test_rig.h"

namespace ui {
namespace {

using testing::Rig;

bool same_screen(const con::Screen& a, const con::Screen& b) {
  for (int r = 0; r < con::kRows; ++r) {
    for (int c = 0; c < con::kCols; ++c) {
      if (!(a.at(r, c) == b.at(r, c))) return false;
    }
  }
  return true;
}

void paint_background(con::Console& c) {
  for (int r = 0; r < con::kRows; ++r) c.say(r, 0, std::string(80, static_cast<char>('a' + r % 26)));
}

std::string rep(std::string_view glyph, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += glyph;
  return out;
}

TEST(Windows, OpenDrawsTitleBandMessageBandAndFrame) {
  Rig rig;
  paint_background(rig.console);
  F_ABRECUAD(rig.s, 5, 10, 15, 50, " UNO ");  // title at (11 + 49 - 5) / 2 = 27
  const std::string rule = rep("═", 39);
  const std::string blank(39, ' ');
  EXPECT_EQ(rig.now(5, 9, 43), "f╔" + rule + "╗f");
  EXPECT_EQ(rig.now(6, 9, 43), "g║" + rep("░", 16) + " UNO " + rep("░", 18) + "║g");
  EXPECT_EQ(rig.now(7, 9, 43), "h║" + rule + "║h");
  EXPECT_EQ(rig.now(8, 9, 43), "i║" + blank + "║i");
  EXPECT_EQ(rig.now(12, 9, 43), "m║" + blank + "║m");
  EXPECT_EQ(rig.now(13, 9, 43), "n║" + rule + "║n");
  EXPECT_EQ(rig.now(14, 9, 43), "o║" + blank + "║o");
  EXPECT_EQ(rig.now(15, 9, 43), "p╚" + rule + "╝p");
  EXPECT_EQ(rig.now(16, 9, 43), rep("q", 43));
  ASSERT_EQ(rig.s.A_MARCO.size(), 1u);
  EXPECT_EQ(rig.s.A_MARCO[0], std::string({5, 10, 15, 50}));
  EXPECT_EQ(rig.s.A_VENTANA.size(), 1u);
}

TEST(Windows, TwoWindowsClosedTwiceRestoreTheScreenAndAThirdCloseDoesNothing) {
  Rig rig;
  paint_background(rig.console);
  const con::Screen before = rig.console.screen();
  F_ABRECUAD(rig.s, 5, 10, 15, 50, "UNO");
  const con::Screen with_one = rig.console.screen();
  F_ABRECUAD(rig.s, 8, 30, 20, 70, "DOS");
  EXPECT_EQ(rig.now(9, 48, 3), "DOS");  // (31 + 69 - 3) / 2
  EXPECT_TRUE(F_CIERCUAD(rig.s));
  EXPECT_TRUE(same_screen(rig.console.screen(), with_one));
  EXPECT_TRUE(F_CIERCUAD(rig.s));
  EXPECT_TRUE(same_screen(rig.console.screen(), before));
  EXPECT_TRUE(F_CIERCUAD(rig.s));
  EXPECT_TRUE(same_screen(rig.console.screen(), before));
  EXPECT_TRUE(rig.s.A_VENTANA.empty());
  EXPECT_TRUE(rig.s.A_MARCO.empty());
}

TEST(Windows, CentredTextColumnIsTheIntegerHalf) {
  Rig rig;
  F_CENTRA(rig.s, 3, 0, 79, "ABCD");  // (0 + 79 - 4) / 2 = 37
  EXPECT_EQ(rig.now(3, 36, 6), " ABCD ");
  F_CENTRA(rig.s, 4, 1, 78, "ABC");  // (1 + 78 - 3) / 2 = 38
  EXPECT_EQ(rig.now(4, 38, 3), "ABC");
}

TEST(Windows, FramesInFrameColoursAndBackToStandardWhenInColour) {
  Rig rig;
  rig.s.MMEMCOLOR = "+";
  use_standard_colours(rig.s);
  F_ABRECUAD(rig.s, 5, 10, 15, 50, "UNO");
  const con::Attr blue_on_white = con::make_attr(con::kBlue, con::kWhite);
  const con::Attr black_on_white = con::make_attr(con::kBlack, con::kWhite);
  EXPECT_EQ(rig.console.screen().at(5, 10).attr, blue_on_white);
  EXPECT_EQ(rig.console.screen().at(6, 30).attr, blue_on_white);   // title
  EXPECT_EQ(rig.console.screen().at(6, 20).attr, blue_on_white);   // ░ fill
  EXPECT_EQ(rig.console.screen().at(10, 20).attr, black_on_white);  // cleared inside
  EXPECT_EQ(rig.console.colours().standard, black_on_white);
}

TEST(Windows, MonochromeUsesTheConsoleColoursForEverything) {
  Rig rig;
  const con::Attr plain = rig.console.colours().standard;
  F_ABRECUAD(rig.s, 5, 10, 15, 50, "UNO");
  EXPECT_EQ(rig.console.screen().at(5, 10).attr, plain);
  EXPECT_EQ(rig.console.screen().at(6, 30).attr, plain);
  EXPECT_EQ(rig.console.colours().standard, plain);
}

TEST(Windows, ColourSettingFallsBackToMonochromeWithoutColour) {
  con::ScriptedBackend no_colour("", false);
  con::Console console(no_colour);
  Session s(console);
  s.MMEMCOLOR = "+";
  apply_colour_setting(s);
  EXPECT_EQ(s.MMEMCOLOR, "-");
  EXPECT_TRUE(console.monochrome());
  Rig rig;
  rig.s.MMEMCOLOR = "+";
  apply_colour_setting(rig.s);
  EXPECT_FALSE(rig.console.monochrome());
  EXPECT_EQ(rig.console.colours().standard, con::make_attr(con::kBlack, con::kWhite));
}

TEST(MessageLine, ShowMessageClearsColumnsOneTo78AndWritesAtColumnFour) {
  Rig rig;
  rig.console.say(23, 0, std::string(80, 'x'));
  show_message(rig.s, rt::cp850("¡ NO EXISTE !"));
  EXPECT_EQ(rig.now(23, 0, 80), "x   ¡ NO EXISTE !" + std::string(62, ' ') + "x");
}

}  // namespace
}  // namespace ui
