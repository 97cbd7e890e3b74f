// The editor's text model on its own: loading and wrapping, typing with
// word wrap in both modes, the deleting keys, reformatting and paging.
#include "console/editor_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace con {
namespace {

// Shared sample paragraph. At width 60 it wraps into kFox1, kFox2 and "valley.", which the load,
// insert and delete-word tests compare against.
const std::string kFox =
    "The quick brown fox jumps over the lazy dog and then keeps running far away into the "
    "forest until night falls on the valley.";
// kFox1 is 59 characters and keeps its trailing blank, because adding "running" would reach 66.
// kFox2 is 58 characters, and adding "valley." would make it 65.
const std::string kFox1 = "The quick brown fox jumps over the lazy dog and then keeps ";
const std::string kFox2 = "running far away into the forest until night falls on the ";

// Collects the text of each line in order, so a test can compare the whole wrapped layout, soft
// and hard lines alike, in one expectation.
std::vector<std::string> lines_of(const EditorText& t) {
  std::vector<std::string> out;
  for (int i = 0; i < t.line_count(); ++i) out.push_back(t.line(i).text);
  return out;
}

// Feeds the string one key at a time, so wrapping is tested as it happens while typing, not once
// on the finished text.
void type_text(EditorText& t, const std::string& s, bool insert) {
  for (char ch : s) t.type(ch, insert);
}

// The constructor takes the text, the wrap width and the window height. The paging tests below
// rely on the height of 11.
TEST(EditorText, LoadingWrapsEveryParagraphAndReturnsHardLineEnds) {
  // On loading, both "\r\n" and a lone "\n" end a paragraph. text() writes every line end, the
  // soft ones included, as "\r\n".
  EditorText t(kFox + "\r\nshort\nlast", 60, 11);
  EXPECT_EQ(lines_of(t), (std::vector<std::string>{kFox1, kFox2, "valley.", "short", "last"}));
  EXPECT_TRUE(t.line(0).soft);
  EXPECT_TRUE(t.line(1).soft);
  EXPECT_FALSE(t.line(2).soft);
  // Loading alone does not count as a change.
  EXPECT_FALSE(t.changed());
  EXPECT_EQ(t.text(), kFox1 + "\r\n" + kFox2 + "\r\nvalley.\r\nshort\r\nlast");
}

TEST(EditorText, IncomingSoftBreakIsDroppedAndJoinsTheWords) {
  // The byte pair \x8D\n is removed with nothing put in its place, so "gamma" and "delta" become
  // one word on one line.
  std::string text = "alpha beta gamma\x8D\ndelta epsilon\r\nzeta";
  EditorText t(text, 60, 11);
  EXPECT_EQ(lines_of(t), (std::vector<std::string>{"alpha beta gammadelta epsilon", "zeta"}));
}

TEST(EditorText, EmptyTextAndBlankLinesBetweenParagraphs) {
  // Empty text still gives one empty line. A trailing "\r\n" gives an empty last line, and text()
  // writes it back unchanged.
  EXPECT_EQ(lines_of(EditorText("", 60, 11)), (std::vector<std::string>{""}));
  EditorText t("one\r\n\r\ntwo\r\n", 60, 11);
  EXPECT_EQ(lines_of(t), (std::vector<std::string>{"one", "", "two", ""}));
  EXPECT_EQ(t.text(), "one\r\n\r\ntwo\r\n");
}

TEST(EditorText, WrapCutsAWordLongerThanTheLine) {
  EXPECT_EQ(wrap_paragraph("abcdefghij klm", 4),
            (std::vector<std::string>{"abcd", "efgh", "ij ", "klm"}));
}

TEST(EditorText, TypingPastTheWidthMovesTheWordDown) {
  EditorText t("", 60, 11);
  // "keeps " ends at 59 characters. The second letter of "running" would be the 61st, so the word
  // moves down and the cursor follows it to column 11, after "far".
  type_text(t, "The quick brown fox jumps over the lazy dog and then keeps running far", false);
  EXPECT_EQ(lines_of(t), (std::vector<std::string>{kFox1, "running far"}));
  EXPECT_TRUE(t.line(0).soft);
  EXPECT_EQ(t.cursor_line(), 1);
  EXPECT_EQ(t.cursor_column(), 11);
  EXPECT_TRUE(t.changed());
}

TEST(EditorText, TypingAFullLineThenABlankKeepsTheCursorAfterTheBlank) {
  EditorText t("", 10, 5);
  type_text(t, "abcd efghi", false);  // exactly 10: still one line
  EXPECT_EQ(lines_of(t), (std::vector<std::string>{"abcd efghi"}));
  t.type(' ', false);
  EXPECT_EQ(lines_of(t), (std::vector<std::string>{"abcd ", "efghi "}));
  EXPECT_EQ(t.cursor_line(), 1);
  EXPECT_EQ(t.cursor_column(), 6);
}

TEST(EditorText, InsertModeRewrapsTheRestOfTheParagraph) {
  EditorText t(kFox, 60, 11);
  type_text(t, "XXXXX YYYYY ", true);
  EXPECT_EQ(lines_of(t), (std::vector<std::string>{
                             "XXXXX YYYYY The quick brown fox jumps over the lazy dog and ",
                             "then keeps running far away into the forest until night ",
                             "falls on the valley."}));
  EXPECT_EQ(t.cursor_line(), 0);
  EXPECT_EQ(t.cursor_column(), 12);
}

// Overwrite replaces the "f". end() puts the cursor at column 10, two rights reach column 12, and
// typing there pads columns 10 and 11 with blanks.
TEST(EditorText, OverwriteReplacesAndPadsBeyondTheEnd) {
  EditorText t("first line", 60, 11);
  t.type('Z', false);
  t.end();
  t.right();
  t.right();
  t.type('!', false);
  EXPECT_EQ(t.text(), "Zirst line  !");
}

// In overwrite mode Enter only moves to the start of the next line, so the X replaces the "t". In
// insert mode Enter splits the line at the cursor.
TEST(EditorText, EnterMovesInOverwriteModeAndSplitsInInsertMode) {
  const std::string three = "first line\r\nsecond line\r\nthird line";
  EditorText over(three, 60, 11);
  over.down();
  over.end();
  over.enter(false);
  over.type('X', false);
  EXPECT_EQ(over.text(), "first line\r\nsecond line\r\nXhird line");

  EditorText ins(three, 60, 11);
  ins.down();
  ins.end();
  ins.enter(true);
  EXPECT_EQ(ins.text(), "first line\r\nsecond line\r\n\r\nthird line");
  EXPECT_EQ(ins.cursor_line(), 2);

  // Splitting at column 2 keeps the blank on the new line, giving " cd".
  EditorText split("ab cd", 60, 11);
  split.right();
  split.right();
  split.enter(true);
  EXPECT_EQ(split.text(), "ab\r\n cd");
}

// On the last line, Enter in overwrite mode appends an empty line rather than staying put.
TEST(EditorText, EnterInOverwriteModeOnTheLastLineOpensOne) {
  EditorText t("only", 60, 11);
  t.enter(false);
  EXPECT_EQ(t.cursor_line(), 1);
  EXPECT_EQ(t.text(), "only\r\n");
}

TEST(EditorText, BackspaceAndDel) {
  EditorText t("first line\r\nsecond line\r\nthird line", 60, 11);
  t.down();
  t.backspace();  // column 1: nothing
  EXPECT_EQ(t.text(), "first line\r\nsecond line\r\nthird line");
  EXPECT_FALSE(t.changed());
  t.end();
  t.del();  // end of line: joins the next one, no blank added
  EXPECT_EQ(t.text(), "first line\r\nsecond linethird line");
  // Backspace deletes the character before the cursor, here the final "e" of "second line".
  t.backspace();
  EXPECT_EQ(t.text(), "first line\r\nsecond linthird line");
  t.home();
  t.del();
  EXPECT_EQ(t.text(), "first line\r\necond linthird line");
}

TEST(EditorText, DelJoiningPastTheWidthRewraps) {
  EditorText t("aaaa bbbb\r\ncccc", 10, 5);
  t.end();
  t.del();
  EXPECT_EQ(lines_of(t), (std::vector<std::string>{"aaaa ", "bbbbcccc"}));
  EXPECT_EQ(t.cursor_line(), 1);
  EXPECT_EQ(t.cursor_column(), 4);
}

TEST(EditorText, CtrlTDeletesToTheEndOfTheWordWithTheBlanksBeforeIt) {
  // From column 2, the first call removes the rest of the word, "rst", but not the blank after it.
  // The second call removes that blank together with "line".
  EditorText t("first line", 60, 11);
  t.right();
  t.right();
  t.delete_word();
  EXPECT_EQ(t.text(), "fi line");
  t.delete_word();
  EXPECT_EQ(t.text(), "fi");
  t.delete_word();  // at the end: nothing
  EXPECT_EQ(t.text(), "fi");
}

TEST(EditorText, CtrlTLeavesTheParagraphAndCtrlBRewrapsIt) {
  EditorText t(kFox, 60, 11);
  // Six calls remove "The", then " quick" through " over". The shortened first line is not
  // rewrapped, so the next lines keep their places until reformat_paragraph().
  for (int i = 0; i < 6; ++i) t.delete_word();
  EXPECT_EQ(lines_of(t),
            (std::vector<std::string>{" the lazy dog and then keeps ", kFox2, "valley."}));
  t.reformat_paragraph();
  EXPECT_EQ(lines_of(t), (std::vector<std::string>{
                             " the lazy dog and then keeps running far away into the ",
                             "forest until night falls on the valley."}));
  EXPECT_EQ(t.cursor_line(), 0);
  EXPECT_EQ(t.cursor_column(), 0);
}

TEST(EditorText, CtrlYOnTheLastLineOfAParagraphKeepsTheParagraphsApart) {
  EditorText t("aa bb cc\r\ndd ee", 6, 5);  // "aa bb " / "cc" / "dd ee"
  t.down();
  // Deleting "cc", the paragraph's last line, leaves "aa bb " hard-ended, so "dd ee" is not pulled
  // up into it.
  t.delete_line();
  EXPECT_FALSE(t.line(0).soft);
  EXPECT_EQ(t.text(), "aa bb \r\ndd ee");
}

TEST(EditorText, CtrlBOnALowerLineRewrapsTheWholeParagraphOnly) {
  EditorText t("aa bb cc dd\r\nnext", 8, 5);  // "aa bb " / "cc dd" / "next"
  t.delete_word();                            // " bb "
  t.down();
  t.reformat_paragraph();
  EXPECT_EQ(lines_of(t), (std::vector<std::string>{" bb cc ", "dd", "next"}));
  EXPECT_EQ(t.cursor_line(), 0);
  EXPECT_EQ(t.cursor_column(), 4);
}

TEST(EditorText, CtrlYDeletesTheLineAndKeepsOneLine) {
  EditorText t("one\r\ntwo", 60, 11);
  t.delete_line();
  EXPECT_EQ(t.text(), "two");
  // Deleting the only remaining line leaves one empty line rather than none.
  t.delete_line();
  EXPECT_EQ(t.text(), "");
  EXPECT_EQ(t.line_count(), 1);
  EXPECT_TRUE(t.changed());
}

TEST(EditorText, TabMovesInOverwriteAndInsertsBlanksInInsertMode) {
  EditorText t("abcdefgh", 60, 11);
  // Tab stops here lie every four columns. Overwrite mode moves from column 1 to 4 without
  // touching the text; insert mode at column 4 adds four blanks and lands on 8.
  t.right();
  t.tab(false);
  EXPECT_EQ(t.cursor_column(), 4);
  EXPECT_EQ(t.text(), "abcdefgh");
  t.tab(true);
  EXPECT_EQ(t.text(), "abcd    efgh");
  EXPECT_EQ(t.cursor_column(), 8);
}

// Builds the lines "1" to count joined by "\r\n", so line i shows the number i + 1.
std::string numbered_lines(int count) {
  std::string s;
  for (int i = 1; i <= count; ++i) s += (i > 1 ? "\r\n" : "") + std::to_string(i);
  return s;
}

TEST(EditorText, PageDownFirstReachesTheBottomThenScrollsByHeightLessOne) {
  EditorText t(numbered_lines(30), 60, 11);
  t.right();
  // The first page down moves the cursor to the window's bottom line, 10, without scrolling, and
  // keeps column 1.
  t.page_down();
  EXPECT_EQ(t.cursor_line(), 10);
  EXPECT_EQ(t.top(), 0);
  EXPECT_EQ(t.cursor_column(), 1);
  // Once the cursor is at the bottom, a page down scrolls by the height less one: 11 - 1 = 10
  // lines.
  t.page_down();
  EXPECT_EQ(t.top(), 10);
  EXPECT_EQ(t.cursor_line(), 20);
  // Page up first goes to the window's top line, and only the next page up scrolls back.
  t.page_up();
  EXPECT_EQ(t.cursor_line(), 10);
  EXPECT_EQ(t.top(), 10);
  t.page_up();
  EXPECT_EQ(t.top(), 0);
  EXPECT_EQ(t.cursor_line(), 0);
}

TEST(EditorText, PageDownOnAShortTextStopsAtItsLastLine) {
  EditorText t(numbered_lines(3), 60, 11);
  t.page_down();
  EXPECT_EQ(t.cursor_line(), 2);
  t.page_down();
  EXPECT_EQ(t.cursor_line(), 2);
  EXPECT_EQ(t.top(), 0);
}

TEST(EditorText, DownOnTheLastWindowLineScrollsOne) {
  EditorText t(numbered_lines(30), 60, 11);
  // The eleventh down leaves the window's last line, 10, so the window scrolls by one line only.
  for (int i = 0; i < 11; ++i) t.down();
  EXPECT_EQ(t.cursor_line(), 11);
  EXPECT_EQ(t.top(), 1);
}

TEST(EditorText, WindowAndTextJumps) {
  EditorText t(numbered_lines(30), 60, 11);
  t.page_down();
  t.page_down();  // window shows lines 10..20
  t.window_start();
  EXPECT_EQ(t.cursor_line(), 10);
  EXPECT_EQ(t.cursor_column(), 0);
  t.window_end();
  EXPECT_EQ(t.cursor_line(), 20);
  EXPECT_EQ(t.cursor_column(), 2);
  // text_end scrolls so that the last line, 29, is the window's bottom line: top = 29 - 10 = 19.
  t.text_end();
  EXPECT_EQ(t.cursor_line(), 29);
  EXPECT_EQ(t.cursor_column(), 2);
  EXPECT_EQ(t.top(), 19);
  t.text_start();
  EXPECT_EQ(t.cursor_line(), 0);
  EXPECT_EQ(t.top(), 0);
}

}  // namespace
}  // namespace con
