// Date fields: fixed separators, digits only, two-digit years with the epoch
// 1920, a blank year read as 00, the "Invalid date" message and its key,
// group-bounded deletes, the century display.
#include <gtest/gtest.h>

#include "console/test_form.h"

namespace con::test {
namespace {

// Dereferences the result of rt::make_date unchecked, so every call here passes a real calendar
// date, such as 29 February 2000 in the leap-year case.
rt::Date ymd(int y, int m, int d) { return *rt::make_date(y, m, d); }

// One scripted READ: the date field's start value, the keys typed, the expected steps (one per
// key, as compared by expect_steps), and the value the field must hold afterwards.
struct DateCase {
  rt::Date start;
  const char* keys;
  std::vector<std::string> steps;
  rt::Date after;
};

// Builds a two-field form with the date as field A and a five-blank text field as B, so that
// finishing A has somewhere to go; the steps show it as ">B".
void run_case(const DateCase& c, Harness& h) {
  SCOPED_TRACE(std::string("keys ") + c.keys);
  rt::Date a = c.start;
  std::string b(5, ' ');
  GetList list(h.console);
  list.add(kRowA, kCol, &a);
  list.add(kRowB, kCol, &b);
  h.read(list);
  expect_steps(h, c.steps);
  // Compares through rt::to_dtos, so a mismatch prints two readable date strings.
  EXPECT_EQ(rt::to_dtos(a), rt::to_dtos(c.after));
}

// Makes its own Harness from the case keys; tests that must change settings or draw on the screen
// first build the Harness and pass empty keys in the case.
void run_case(const DateCase& c) {
  Harness h(c.keys);
  run_case(c, h);
}

TEST(DateField, TypingDates) {
  // Typing "0102": the cursor skips each '-' separator, going from column 2 straight to 4 after
  // the day, and from 5 to 7 after the month.
  const std::vector<std::string> typed = {"[0 -  -  ]@2", "[01-  -  ]@4", "[01-0 -  ]@5", "[01-02-  ]@7"};
  auto with = [&](std::vector<std::string> tail) {
    auto v = typed;
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
  };
  // Epoch 1920 traced: "18" gives 2018, "98" gives 1998, "19" gives 2019, and "20" gives 1920. A
  // blank year is read as 00, giving 2000. In the last case 'x', '.' and ' ' are refused with the
  // cursor left at 1, "1" overwrites the day, Del and Backspace stay inside the day group, Ctrl+Y
  // blanks the whole date, and the blank result equals a Date built from 0.
  const DateCase cases[] = {
      {0, "{Enter}{Enter}", {"[  -  -  ]>B", "[  -  -  ]"}, 0},
      {0, "010218{Enter}", with({"[01-02-1 ]@8", "[01-02-18]>B", "[01-02-18]"}), ymd(2018, 2, 1)},
      {0, "010298", with({"[01-02-9 ]@8", "[01-02-98]>B"}), ymd(1998, 2, 1)},
      {0, "010219", with({"[01-02-1 ]@8", "[01-02-19]>B"}), ymd(2019, 2, 1)},
      {0, "010220", with({"[01-02-2 ]@8", "[01-02-20]>B"}), ymd(1920, 2, 1)},
      {0, "0102{Enter}", with({"[01-02-00]>B"}), ymd(2000, 2, 1)},
      {0, "290200", {"[2 -  -  ]@2", "[29-  -  ]@4", "[29-0 -  ]@5", "[29-02-  ]@7", "[29-02-0 ]@8", "[29-02-00]>B"},
       ymd(2000, 2, 29)},
      {ymd(2018, 6, 5), "x. 1{Del}{Backspace}{Ctrl+Y}{Enter}{Enter}",
       {"[05-06-18]@1", "[05-06-18]@1", "[05-06-18]@1", "[15-06-18]@2", "[1 -06-18]@2", "[  -06-18]@1", "[  -  -  ]@1",
        "[  -  -  ]>B", "[  -  -  ]"},
       0},
  };
  for (const auto& c : cases) run_case(c);
}

// After "310218" the step has no cursor while "Invalid date" waits; the waiting key, {Home}, also
// acts, so "28" then corrects the day.
TEST(DateField, InvalidDateWaitsForAKeyThatThenActs) {
  Harness h("310218{Home}28{Enter}{Enter}");
  // The X's cover columns 55 to 79, around the message slot at columns 60 to 71, which shows
  // whether the slot is restored or blanked.
  h.console.say(0, 55, "XXXXXXXXXXXXXXXXXXXXXXXXX");
  run_case({0, "",
            {"[3 -  -  ]@2", "[31-  -  ]@4", "[31-0 -  ]@5", "[31-02-  ]@7", "[31-02-1 ]@8", "[31-02-18]", "[31-02-18]@1",
             "[21-02-18]@2", "[28-02-18]@4", "[28-02-18]>B", "[28-02-18]"},
            ymd(2018, 2, 28)},
           h);
  // after(5) is the screen after the sixth key, the "8" that completed 31-02-18.
  const Screen& waiting = h.after(5);
  EXPECT_FALSE(waiting.cursor_visible());
  EXPECT_EQ(h.text(waiting, 0, 60, 12), "Invalid date");
  EXPECT_TRUE(h.after(6).cursor_visible());
  // The message is blanked, not restored: what was drawn there is lost.
  EXPECT_EQ(h.text(h.after(6), 0, 55, 25), "XXXXX" + std::string(12, ' ') + "XXXXXXXX");
}

// The blank year reads as 00, and February 2000 has no 31st, so Enter is refused; the keys run out
// with the message up and a unchanged, and no bell rings although bell is on.
TEST(DateField, InvalidDateNeverRings) {
  Harness h("3102{Enter}");
  h.console.settings().bell = true;
  run_case({0, "", {"[3 -  -  ]@2", "[31-  -  ]@4", "[31-0 -  ]@5", "[31-02-  ]@7", "[31-02-  ]"}, 0}, h);
  EXPECT_EQ(h.text(h.backend.shown(), 0, 60, 12), "Invalid date");
  EXPECT_EQ(h.backend.bells(), 0);
}

// The Esc that dismisses the message then also acts and ends the READ, so the field shows the old
// blank value and a stays 0.
TEST(DateField, MissingMonthIsInvalidAndEscLeavesTheOldDate) {
  Harness h("01{Enter}{Esc}");
  run_case({0, "", {"[0 -  -  ]@2", "[01-  -  ]@4", "[01-  -  ]", "[  -  -  ]"}, 0}, h);
  EXPECT_EQ(h.text(h.after(2), 0, 60, 12), "Invalid date");
  EXPECT_EQ(h.result.last_key, key::kEsc);
}

// With no scoreboard, the invalid date consumes no key: the cursor returns to column 1, {Right}
// moves it at once, and row 0 stays blank.
TEST(DateField, ScoreboardOffOnlyPutsTheCursorBack) {
  Harness h("310218{Right}");
  h.console.settings().scoreboard = false;
  run_case({0, "", {"[3 -  -  ]@2", "[31-  -  ]@4", "[31-0 -  ]@5", "[31-02-  ]@7", "[31-02-1 ]@8", "[31-02-18]@1", "[31-02-18]@2"}, 0},
           h);
  EXPECT_EQ(h.text(h.backend.shown(), 0, 60, 12), "            ");
}

// With century on, the year takes four columns; two typed digits are widened on Enter by the same
// 1920 epoch, for example 18 becomes 2018, and a blank year becomes 2000.
TEST(DateField, Century) {
  const DateCase cases[] = {
      {0, "01022018",
       {"[0 -  -    ]@2", "[01-  -    ]@4", "[01-0 -    ]@5", "[01-02-    ]@7", "[01-02-2   ]@8", "[01-02-20  ]@9",
        "[01-02-201 ]@10", "[01-02-2018]>B"},
       ymd(2018, 2, 1)},
      {0, "010218{Enter}",
       {"[0 -  -    ]@2", "[01-  -    ]@4", "[01-0 -    ]@5", "[01-02-    ]@7", "[01-02-1   ]@8", "[01-02-18  ]@9",
        "[01-02-2018]>B"},
       ymd(2018, 2, 1)},
      {0, "0102{Enter}", {"[0 -  -    ]@2", "[01-  -    ]@4", "[01-0 -    ]@5", "[01-02-    ]@7", "[01-02-2000]>B"},
       ymd(2000, 2, 1)},
  };
  // The century setting must be set before the READ starts, so each case gets its own Harness.
  for (const auto& c : cases) {
    Harness h(c.keys);
    h.console.settings().century = true;
    run_case(c, h);
  }
}

}  // namespace
}  // namespace con::test
