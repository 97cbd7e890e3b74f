// The editor as the operator meets it: scripted keys in, the window's rows
// and the scoreboard out, and the text it gives back.
#include "console/editor.h"

#include <gtest/gtest.h>

#include <string>

#include "console/scripted_backend.h"

namespace con {
namespace {

// The circular editor's window: rows 7-22, columns 16-75.
const Rect kArea{7, 16, 22, 75};

struct Rig {
  // The script names special keys in braces, such as {Ctrl+W}.
  explicit Rig(std::string_view script) : backend(script), console(backend) {}
  EditResult edit(std::string_view text, const Rect& area = kArea) {
    return edit_text(console, text, area);
  }
  // The window row as the operator last saw it (60 columns).
  std::string row(int r) const { return backend.text(r, kArea.left, 60); }
  // Declared before console so that it is built first; the console holds a reference to it.
  ScriptedBackend backend;
  Console console;
};

// Pads to the window's 60 columns, as drawn rows are.
std::string padded(std::string s) {
  s.resize(60, ' ');
  return s;
}

TEST(Editor, TypingWrapsOnScreenAndCtrlWKeepsTheTextWithHardLineEnds) {
  Rig rig("The quick brown fox jumps over the lazy dog and then keeps running far{Ctrl+W}");
  EditResult r = rig.edit("");
  EXPECT_TRUE(r.kept);
  EXPECT_EQ(r.text, "The quick brown fox jumps over the lazy dog and then keeps \r\nrunning far");
  EXPECT_EQ(rig.row(7), padded("The quick brown fox jumps over the lazy dog and then keeps "));
  EXPECT_EQ(rig.row(8), padded("running far"));
  EXPECT_EQ(rig.row(9), padded(""));
  // The cursor follows "running far", 11 bytes into the second line: screen row 8, col 27.
  EXPECT_EQ(rig.backend.shown().cursor_row(), 8);
  EXPECT_EQ(rig.backend.shown().cursor_col(), 16 + 11);
}

TEST(Editor, EscWithoutAChangeGivesTheOriginalBackAtOnce) {
  // Row 7 shows "gammadelta", so the first line end is joined on loading. CR LF ends a paragraph.
  const std::string original = "alpha beta gamma\x8D\ndelta epsilon\r\nzeta";
  Rig rig("{Down}{End}{Esc}");
  EditResult r = rig.edit(original);
  EXPECT_FALSE(r.kept);
  // Only cursor moves were made, so the exact original bytes come back.
  EXPECT_EQ(r.text, original);
  EXPECT_EQ(rig.row(7), padded("alpha beta gammadelta epsilon"));
  EXPECT_EQ(rig.row(8), padded("zeta"));
  // Insert was off and no question was asked, so the scoreboard stays blank.
  EXPECT_EQ(rig.backend.text(0, 60, 17), std::string(17, ' '));
}

TEST(Editor, EscAfterAChangeAsksOnTheScoreboard) {
  // With insert off, X overwrites "f". Esc asks, n declines, Esc asks again and y confirms.
  Rig rig("X{Esc}n{Esc}y");
  rig.console.say(0, 60, "TITLE-OF-THE-ROW0");
  EditResult r = rig.edit("first line\r\nsecond line");
  EXPECT_FALSE(r.kept);
  EXPECT_EQ(r.text, "first line\r\nsecond line");
  const auto& shots = rig.backend.snapshots();
  // One snapshot per key wait: before X, Esc, n, the second Esc and y.
  ASSERT_EQ(shots.size(), 5u);
  EXPECT_EQ(shots[2].text(0, 60, 17), "Abort Edit? (Y/N)");
  // "n" puts the row back and is not typed.
  EXPECT_EQ(shots[3].text(0, 60, 17), "TITLE-OF-THE-ROW0");
  EXPECT_EQ(shots[3].text(7, 16, 10), "Xirst line");
  EXPECT_EQ(shots[4].text(0, 60, 17), "Abort Edit? (Y/N)");
}

TEST(Editor, EscAfterAChangeEndsAtOnceWithoutTheScoreboard) {
  Rig rig("X{Esc}");
  // With the scoreboard off there is nowhere to ask, so a changed text is dropped at once.
  rig.console.settings().scoreboard = false;
  EditResult r = rig.edit("first line");
  EXPECT_FALSE(r.kept);
  EXPECT_EQ(r.text, "first line");
}

TEST(Editor, InsShowsTheFlagAndLeavesInsertModeOnForRead) {
  // The flag does not show at the start because insert is off then.
  Rig rig("{Ins}ab{Ins}c{Ins}{Ctrl+W}");
  EditResult r = rig.edit("xyz");
  const auto& shots = rig.backend.snapshots();
  EXPECT_EQ(shots[1].text(0, 60, 8), "<insert>");
  // The fifth snapshot is taken before "c", after Ins has switched the mode off again.
  EXPECT_EQ(shots[4].text(0, 60, 8), "        ");
  EXPECT_EQ(r.text, "abcyz");  // a, b inserted; c overwrote x
  // The editor leaves the shared flag as the last Ins set it.
  EXPECT_TRUE(rig.console.settings().insert);
  EXPECT_EQ(rig.backend.text(0, 60, 8), "<insert>");
}

TEST(Editor, DeletingKeysAndReformat) {
  // Ctrl+T six times on the first line, then Ctrl+B fills it up again.
  Rig rig("{Ctrl+T}{Ctrl+T}{Ctrl+T}{Ctrl+T}{Ctrl+T}{Ctrl+T}{Ctrl+B}{Ctrl+W}");
  // Each Ctrl+T takes the blanks and the word after the cursor: "The", " quick", and so on up to "
  // over". Ctrl+B then pulls the following words up.
  EditResult r = rig.edit(
      "The quick brown fox jumps over the lazy dog and then keeps running far away into the "
      "forest until night falls on the valley.");
  EXPECT_EQ(rig.row(7), padded(" the lazy dog and then keeps running far away into the "));
  EXPECT_EQ(rig.row(8), padded("forest until night falls on the valley."));
  EXPECT_EQ(rig.row(9), padded(""));
  EXPECT_EQ(r.text, " the lazy dog and then keeps running far away into the \r\n"
                    "forest until night falls on the valley.");
}

TEST(Editor, CtrlYAndDelAndBackspace) {
  // Ctrl+Y drops "first line". End and Del join "third line" onto "second line". Backspace removes
  // the "e" at col 10. Backspace at col 0 does nothing.
  Rig rig("{Ctrl+Y}{End}{Del}{Backspace}{Home}{Backspace}{Ctrl+W}");
  EditResult r = rig.edit("first line\r\nsecond line\r\nthird line");
  EXPECT_EQ(r.text, "second linthird line");
}

TEST(Editor, PagingScrollsTheWindow) {
  std::string text;
  // Forty-one lines in a 16-row window.
  for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + "\r\n";
  text += "end";
  Rig rig("{PgDn}{PgDn}{Up}{CtrlPgDn}{CtrlPgUp}{Esc}");
  rig.edit(text);
  const auto& shots = rig.backend.snapshots();
  ASSERT_EQ(shots.size(), 6u);
  // The first PgDn only moves to the last line shown.
  EXPECT_EQ(shots[1].cursor_row(), 22);  // first PgDn: bottom of the window
  EXPECT_EQ(shots[1].text(7, 16, 7), "line 1 ");
  EXPECT_EQ(shots[2].text(7, 16, 7), "line 16");  // then 15 lines on
  EXPECT_EQ(shots[2].cursor_row(), 22);
  EXPECT_EQ(shots[3].cursor_row(), 21);
  EXPECT_EQ(shots[4].text(22, 16, 7), "end    ");  // Ctrl+PgDn: end of the text
  EXPECT_EQ(shots[4].cursor_col(), 16 + 3);
  EXPECT_EQ(shots[5].text(7, 16, 7), "line 1 ");
  EXPECT_EQ(shots[5].cursor_row(), 7);
  EXPECT_EQ(shots[5].cursor_col(), 16);
}

TEST(Editor, CtrlHomeGoesToTheTopLeftOfTheWindowNotOfTheText) {
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + "\r\n";
  Rig rig("{PgDn}{PgDn}{End}{CtrlHome}{Esc}");
  rig.edit(text);
  const con::Snapshot& shot = rig.backend.snapshots().at(4);
  EXPECT_EQ(shot.text(7, 16, 7), "line 16");
  EXPECT_EQ(shot.cursor_row(), 7);
  EXPECT_EQ(shot.cursor_col(), 16);
}

TEST(Editor, AccentedLettersAreTypedAsCodePage850) {
  Rig rig("Año{Ctrl+W}");
  EditResult r = rig.edit("");
  // The script's accented letter arrives as one code page 850 byte and is drawn back as the same
  // letter.
  EXPECT_EQ(r.text, "A\xA4o");
  EXPECT_EQ(rig.backend.text(7, 16, 3), "Año");
}

}  // namespace
}  // namespace con
