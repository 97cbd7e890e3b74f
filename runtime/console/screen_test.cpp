// The screen model on a screen filled with letters, so that every cell
// written or left alone shows: boxes, fills, saved regions, scrolling,
// clipping at the edges, cursor.
#include <gtest/gtest.h>

#include "common/cp850.h"
#include "console/scripted_backend.h"
#include "console/screen.h"

namespace con {
namespace {

// Row r all the letter 'a' + r, in an attribute that depends on the row.
Screen lettered() {
  // Each row holds its own letter and uses its row number as attribute, so an untouched cell
  // reveals its row by both character and colour.
  Screen s;
  for (int r = 0; r < kRows; ++r)
    s.write(r, 0, std::string(kCols, static_cast<char>('a' + r)), static_cast<Attr>(r));
  return s;
}

// Inclusive column range: from..to yields to - from + 1 characters.
std::string row(const Screen& s, int r, int from, int to) { return s.row_text(r).substr(from, to - from + 1); }

TEST(Screen, BoxesFromFrameStrings) {
  Screen s = lettered();
  // Digits as frame characters make the index used at each position readable in the expected rows;
  // the third box's ninth character is a blank.
  s.box({1, 1, 4, 10}, "12345678", 0x1f);
  s.box({1, 12, 4, 21}, "123456789", 0x1f);
  s.box({1, 23, 4, 32}, "12345678 ", 0x1f);
  EXPECT_EQ(row(s, 1, 0, 33), "b1222222223b1222222223b1222222223b");
  EXPECT_EQ(row(s, 2, 0, 33), "c8cccccccc4c8999999994c8        4c");
  EXPECT_EQ(row(s, 3, 0, 33), "d8dddddddd4d8999999994d8        4d");
  EXPECT_EQ(row(s, 4, 0, 33), "e7666666665e7666666665e7666666665e");
  // Row 2 still has attribute 2 from lettered(), proving an 8-character frame leaves the interior
  // alone.
  EXPECT_EQ(s.at(2, 2).attr, 2);     // inside of an 8-character box untouched
  EXPECT_EQ(s.at(2, 13).attr, 0x1f);  // filled inside takes the colour
}

TEST(Screen, DegenerateBoxes) {
  Screen s = lettered();
  // The one-row box puts frame[1] even on its corners; the 2x2 box below shows only corners
  // because its side loops are empty.
  s.box({6, 1, 6, 10}, "12345678", 0);
  s.box({8, 1, 9, 2}, "12345678", 0);
  EXPECT_EQ(row(s, 6, 0, 11), "g2222222222g");
  EXPECT_EQ(row(s, 8, 0, 3), "i13i");
  EXPECT_EQ(row(s, 9, 0, 3), "j75j");
}

TEST(Screen, DrawnFramesShowAsUnicode) {
  Screen s;
  s.box({0, 0, 2, 3}, frame::double_line(), 0);
  // A ninth fill character converted from UTF-8 to code page 850 is appended to the single-line
  // frame.
  s.box({3, 0, 5, 3}, std::string(frame::single_line()) + rt::cp850("░"), 0);
  auto lines = screen_lines(s);
  // Lengths are UTF-8 byte counts: each box character takes three bytes, so 12 bytes hold four
  // cells, while "║  ║" is 3+1+1+3 = 8.
  EXPECT_EQ(lines[0].substr(0, 12), "╔══╗");
  EXPECT_EQ(lines[1].substr(0, 8), "║  ║");
  EXPECT_EQ(lines[4].substr(0, 12), "│░░│");
  EXPECT_EQ(lines[5].substr(0, 12), "└──┘");
}

TEST(Screen, SaveAndRestoreAreExact) {
  Screen s = lettered();
  const Screen original = s;
  // Both saves are taken before the fill, so restoring must reproduce every character and
  // attribute of the original.
  SavedRegion block = s.save({10, 10, 12, 20});
  SavedRegion whole = s.save_all();
  s.fill({10, 10, 12, 20}, ' ', 0x70);
  EXPECT_EQ(row(s, 11, 9, 21), "l           l");
  s.restore(10, 10, block);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) ASSERT_EQ(s.at(r, c), original.at(r, c)) << r << "," << c;
  // Row 14 receives saved row 10, so columns 30..40 show 'k' with attribute 10 while columns 29
  // and 41 keep 'o'.
  s.restore(14, 30, block);  // the same block at another place
  EXPECT_EQ(row(s, 14, 29, 41), "okkkkkkkkkkko");
  EXPECT_EQ(s.at(14, 30).attr, 10);
  s.clear(0);
  s.restore_all(whole);
  for (int r = 0; r < kRows; ++r) ASSERT_EQ(s.row_text(r), original.row_text(r));
}

TEST(Screen, Scrolling) {
  Screen s = lettered();
  // Rows 10..14, columns 0..9, move up one: row 10 takes 'l' from row 11, row 14 is blanked, and
  // column 10 and row 15 stay as they were.
  s.scroll({10, 0, 14, 9}, 1, 0);
  EXPECT_EQ(row(s, 10, 0, 10), "llllllllllk");  // column 10 is outside the region
  EXPECT_EQ(row(s, 13, 0, 10), "oooooooooon");
  EXPECT_EQ(row(s, 14, 0, 10), "          o");
  EXPECT_EQ(row(s, 15, 0, 0), "p");
  Screen d = lettered();
  // Down two: rows 10..11 are blanked, row 12 takes 'k' from row 10, row 14 takes 'm' from row 12.
  d.scroll({10, 0, 14, 9}, -2, 0);
  EXPECT_EQ(row(d, 10, 0, 10), "          k");
  EXPECT_EQ(row(d, 11, 0, 10), "          l");
  EXPECT_EQ(row(d, 12, 0, 10), "kkkkkkkkkkm");
  EXPECT_EQ(row(d, 14, 0, 10), "mmmmmmmmmmo");
  Screen z = lettered();
  z.scroll({10, 0, 14, 9}, 0, 0);
  EXPECT_EQ(row(z, 12, 0, 10), "          m");
}

TEST(Screen, EverythingClipsAtTheEdges) {
  Screen s = lettered();
  // From column 75 only "01234" fits; the row -1 write changes nothing and the column -2 write
  // leaves just 'Z' at column 0.
  s.write(24, 75, "0123456789", 0);
  s.write(-1, 0, "zzz", 0);
  s.write(3, -2, "XYZ", 0);
  // The box reaches past the bottom and right edges; only its top edge on row 20 and left side on
  // column 70 land on screen.
  s.box({20, 70, 30, 90}, frame::double_line(), 0);
  s.fill({-5, -5, 0, 1}, '#', 0);
  EXPECT_EQ(row(s, 24, 70, 79), "\xBAyyyy01234");  // the box's bottom is off the screen
  EXPECT_EQ(row(s, 3, 0, 2), "Zdd");
  EXPECT_EQ(row(s, 0, 0, 2), "##a");
  EXPECT_EQ(s.at(20, 70).ch, 0xC9);
  s.set_cursor(30, -4);
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cursor_col(), 0);
}

TEST(Screen, CursorShapesAndHiding) {
  Screen s;
  // A new Screen starts with an underline cursor and no suppression, hence visible.
  EXPECT_TRUE(s.cursor_visible());
  s.set_cursor_shape(CursorShape::kHidden);
  EXPECT_FALSE(s.cursor_visible());
  s.set_cursor_shape(CursorShape::kFullBlock);
  // Suppression hides the cursor but keeps kFullBlock, which shows again once suppression is
  // lifted.
  s.suppress_cursor(true);
  EXPECT_FALSE(s.cursor_visible());
  s.suppress_cursor(false);
  EXPECT_TRUE(s.cursor_visible());
  EXPECT_EQ(s.cursor_shape(), CursorShape::kFullBlock);
}

}  // namespace
}  // namespace con
