// Text fields: template characters, capitals, widths from the picture,
// literals of @R, the @K wipe, the editing keys, insert mode on row 0, Esc.
#include <gtest/gtest.h>

#include "console/test_form.h"

namespace con::test {
namespace {

// A text case; when the picture gives no width, the width of start sets the field's width.
struct TextCase {
  const char* picture;
  std::string start;
  const char* keys;
  std::vector<std::string> steps;
  std::string after;
  bool confirm = false;
};

// confirm is set before the READ so that filling the last column waits instead of moving on.
void run_case(const TextCase& c, Harness& h) {
  SCOPED_TRACE(std::string("picture ") + c.picture + ", keys " + c.keys);
  h.console.settings().confirm = c.confirm;
  std::string a = c.start;
  std::string b(5, ' ');
  GetList list(h.console);
  list.add(kRowA, kCol, &a, c.picture);
  list.add(kRowB, kCol, &b);
  h.read(list);
  expect_steps(h, c.steps);
  EXPECT_EQ(a, c.after);
}

void run_case(const TextCase& c) {
  Harness h(c.keys);
  run_case(c, h);
}

// resize pads with blanks and also cuts a longer s down to n.
std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

// "@!" capitalises letters, and text is not wiped by the first key ("HELLO" becomes "XELLO"). A
// picture of one "!" makes the field one column wide and leaves the other 34 characters of the
// variable as they were. When the keys run out before the field is left, the variable is
// unchanged, even for the typed ñ that shows as Ñ. '#' takes digits, blank, sign and '.', but not
// ',' or letters. '9' takes digits only, and 'A' takes letters only, keeping their case. "@K"
// wipes on the first key. The '-' of "@R 99-999" is skipped by the cursor and never stored,
// leaving "12345 ".
TEST(TextField, Pictures) {
  const TextCase cases[] = {
      {"@!", pad("", 10), "abc{Enter}", {"[A         ]@2", "[AB        ]@3", "[ABC       ]@4", "[ABC       ]>B"}, pad("ABC", 10)},
      {"@!", "HELLO     ", "x{Enter}", {"[XELLO     ]@2", "[XELLO     ]>B"}, "XELLO     "},
      {"@!", "   ", "abcd", {"[A  ]@2", "[AB ]@3", "[ABC]>B", "[ABC]>B"}, "ABC"},
      {"@!", "   ", "abcd{Enter}", {"[A  ]@2", "[AB ]@3", "[ABC]@3", "[ABD]@3", "[ABD]>B"}, "ABD", true},
      {"!", pad("Abc", 35), "x", {"[X]>B"}, pad("Xbc", 35)},
      {"@!", pad("ABC", 35), "x", {"[" + pad("XBC", 35) + "]@2"}, pad("ABC", 35)},
      {"########", pad("", 8), "a1 -+.,x5{Enter}",
       {"[        ]@1", "[1       ]@2", "[1       ]@3", "[1 -     ]@4", "[1 -+    ]@5", "[1 -+.   ]@6", "[1 -+.   ]@6",
        "[1 -+.   ]@6", "[1 -+.5  ]@7", "[1 -+.5  ]>B"},
       "1 -+.5  "},
      {"99999999", pad("", 8), "a1 -+.,x5{Enter}",
       {"[        ]@1", "[1       ]@2", "[1       ]@2", "[1       ]@2", "[1       ]@2", "[1       ]@2", "[1       ]@2",
        "[1       ]@2", "[15      ]@3", "[15      ]>B"},
       "15      "},
      {"AAAAAAAA", pad("", 8), "a1B c.d{Enter}",
       {"[a       ]@2", "[a       ]@2", "[aB      ]@3", "[aB      ]@3", "[aBc     ]@4", "[aBc     ]@4", "[aBcd    ]@5",
        "[aBcd    ]>B"},
       "aBcd    "},
      {"@K", "abcdefgh", "x{Enter}", {"[x       ]@2", "[x       ]>B"}, "x       "},
      {"@R 99-999", pad("", 6), "12345",
       {"[1 -   ]@2", "[12-   ]@4", "[12-3  ]@5", "[12-34 ]@6", "[12-345]>B"}, "12345 "},
      {"", pad("", 10), "{Enter}", {"[          ]>B"}, pad("", 10)},
      {"@!", "a" + pad("", 4), "\xC3\xB1", {"[\xC3\x91    ]@2"}, "a    "},  // ñ typed, Ñ shown
  };
  for (const auto& c : cases) run_case(c);
}

// On s, End goes one past the last non-blank (column 11) and Ctrl+Y clears from the cursor to the
// end. Ctrl+T deletes the rest of the word plus the blank after it, or just a blank when the
// cursor sits on one. Ctrl+U restores the start value with the cursor at 1. CtrlRight and CtrlLeft
// stop at word starts (5, 9). Esc discards "z".
TEST(TextField, EditingKeys) {
  const std::string s = "abc def gh  ";
  const TextCase cases[] = {
      {"", s, "{End}{Backspace}{Home}{Del}{Enter}",
       {"[abc def gh  ]@11", "[abc def g   ]@10", "[abc def g   ]@1", "[bc def g    ]@1", "[bc def g    ]>B"}, "bc def g    "},
      {"", s, "{Right}{Ctrl+Y}{Enter}", {"[abc def gh  ]@2", "[a           ]@2", "[a           ]>B"}, "a           "},
      {"", s, "{Right}{Ctrl+T}{Enter}", {"[abc def gh  ]@2", "[adef gh     ]@2", "[adef gh     ]>B"}, "adef gh     "},
      {"", s, "{Right}{Right}{Right}{Ctrl+T}",
       {"[abc def gh  ]@2", "[abc def gh  ]@3", "[abc def gh  ]@4", "[abcdef gh   ]@4"}, s},
      {"", s, "zz{Ctrl+U}{Enter}", {"[zbc def gh  ]@2", "[zzc def gh  ]@3", "[abc def gh  ]@1", "[abc def gh  ]>B"}, s},
      {"", s, "{CtrlRight}{CtrlRight}{CtrlLeft}", {"[abc def gh  ]@5", "[abc def gh  ]@9", "[abc def gh  ]@5"}, s},
      {"", "abc  ", "z{Esc}", {"[zbc  ]@2", "[abc  ]"}, "abc  "},
  };
  for (const auto& c : cases) run_case(c);
}

// Inserting pushes the text right and drops its last character; "Ins" at row 0, column 60 follows
// each toggle.
TEST(TextField, InsertModeIsShownOnRowZeroAndOutlivesTheRead) {
  Harness h("{Right}{Right}{Ins}XY{Ins}Z{Enter}");
  run_case({"", "abc def gh  ", "",
            {"[abc def gh  ]@2", "[abc def gh  ]@3", "[abc def gh  ]@3", "[abXc def gh ]@4", "[abXYc def gh]@5",
             "[abXYc def gh]@5", "[abXYZ def gh]@6", "[abXYZ def gh]>B"},
            "abXYZ def gh"},
           h);
  EXPECT_EQ(h.text(h.after(0), 0, 60, 3), "   ");  // READ blanks the slot when it starts
  EXPECT_EQ(h.text(h.after(2), 0, 60, 3), "Ins");
  EXPECT_EQ(h.text(h.after(4), 0, 60, 3), "Ins");
  EXPECT_EQ(h.text(h.after(5), 0, 60, 3), "   ");

  // With the insert setting already on, "Ins" is shown and typing inserts ('l' drops off the end);
  // the setting is still on after the READ.
  Harness on("1{Enter}{Enter}");
  on.console.settings().insert = true;
  run_case({"", "abcdefghijkl", "", {"[1abcdefghijk]@2", "[1abcdefghijk]>B"}, "1abcdefghijk"}, on);
  EXPECT_EQ(on.text(on.backend.shown(), 0, 60, 3), "Ins");
  EXPECT_TRUE(on.console.settings().insert);
}

// With no scoreboard, toggling insert writes nothing to row 0, so the title drawn there survives.
TEST(TextField, ScoreboardOffLeavesRowZeroAlone) {
  Harness h("{Ins}x");
  h.console.settings().scoreboard = false;
  h.console.say(0, 55, "TITLE OF THE SCREEN");
  run_case({"", "abc  ", "", {"[abc  ]@1", "[xabc ]@2"}, "abc  "}, h);
  EXPECT_EQ(h.text(h.backend.shown(), 0, 55, 19), "TITLE OF THE SCREEN");
}

// With escape off, Esc leaves the step unchanged and the edit is kept.
TEST(TextField, EscapeOffIgnoresEsc) {
  Harness h("z{Esc}{Enter}{Enter}");
  h.console.settings().escape = false;
  run_case({"", "abc  ", "", {"[zbc  ]@2", "[zbc  ]@2", "[zbc  ]>B"}, "zbc  "}, h);
}

// No picture shows T/F and picture "Y" shows Y/N; a known letter sets the value and moves on to B,
// while any other letter is refused and only Enter leaves the field.
TEST(LogicalField, TypedLettersAndDisplay) {
  struct Case {
    const char* picture;
    bool start;
    const char* keys;
    const char* shown_before;
    const char* shown_after;
    bool after;
  } cases[] = {
      {"", false, "t", "F", "T", true},
      {"Y", true, "n", "Y", "N", false},
      {"Y", false, "x{Enter}", "N", "N", false},  // other letters are refused
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Harness h(c.keys);
    bool a = c.start;
    std::string b(5, ' ');
    GetList list(h.console);
    list.add(kRowA, kCol, &a, c.picture);
    list.add(kRowB, kCol, &b);
    EXPECT_EQ(h.text(h.console.screen(), kRowA, kCol, 1), c.shown_before);
    h.read(list);
    EXPECT_EQ(h.text(h.backend.shown(), kRowA, kCol, 1), c.shown_after);
    EXPECT_EQ(h.backend.shown().cursor_row(), kRowB);
    EXPECT_EQ(a, c.after);
  }
}

}  // namespace
}  // namespace con::test
