// Screen listings: the page break.
#include "ui/paging.h"

#include <gtest/gtest.h>

#include "ui/test_rig.h"

namespace ui {
namespace {

using testing::Rig;

void fill_screen(Rig& rig) {
  for (int r = 0; r < con::kRows; ++r) rig.console.say(r, 0, std::string(80, 'x'));
  rig.console.screen().set_cursor(10, 30);
}

TEST(Cortar, OnTheScreenBlanksBelowTheCursorAndEndStops) {
  Rig rig("{End}");
  rig.s.MOPCION = "2";
  rig.s.MLIN = 20;
  fill_screen(rig);
  EXPECT_EQ(F_CORTAR(rig.s), "SI");
  EXPECT_EQ(rig.s.MLIN, 20);
  const con::Snapshot& waiting = rig.before_key(0);
  EXPECT_EQ(waiting.text(10, 0, 80), std::string(80, 'x'));
  for (int r = 11; r <= 21; ++r) EXPECT_EQ(waiting.text(r, 0, 80), std::string(80, ' ')) << r;
  EXPECT_EQ(waiting.text(22, 0, 80), std::string(80, 'x'));
}

TEST(Cortar, AnyOtherKeyStartsTheNextPageAtTheTop) {
  Rig rig("a");
  rig.s.MOPCION = "2";
  fill_screen(rig);
  EXPECT_EQ(F_CORTAR(rig.s), "NO");
  EXPECT_EQ(rig.s.MLIN, 2);
}

TEST(Cortar, OtherOutputsDoNotWait) {
  Rig rig;  // no keys: a wait would end the script
  rig.s.MOPCION = "1";
  rig.s.MLIN = 40;
  EXPECT_EQ(F_CORTAR(rig.s), "NO");
  EXPECT_EQ(rig.s.MLIN, 40);
}

}  // namespace
}  // namespace ui
