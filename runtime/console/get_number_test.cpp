// Numeric fields, key by key: first-key wipe, decimal jump, thousands
// separators, sign, group-bounded deletes, insert mode, confirm and bell,
// and values shown rounded or as asterisks that stay untouched.
#include <gtest/gtest.h>

#include "console/test_form.h"

namespace con::test {
namespace {

// One READ of a numeric field A under a picture; confirm and bell are copied into the console
// settings, and bells is the count the backend must have recorded.
struct NumberCase {
  const char* picture;
  double start;
  const char* keys;
  std::vector<std::string> steps;
  double after;  // A once the keys are done
  bool confirm = false;
  bool bell = false;
  int bells = 0;
};

// The field is followed by the same five-blank text field B as the other tests, so filling or
// confirming A moves the cursor to B.
void run_case(const NumberCase& c) {
  SCOPED_TRACE(std::string("picture ") + c.picture + ", keys " + c.keys);
  Harness h(c.keys);
  h.console.settings().confirm = c.confirm;
  h.console.settings().bell = c.bell;
  double a = c.start;
  std::string b(5, ' ');
  GetList list(h.console);
  h.console.say(kRowA, 2, "A:");
  list.add(kRowA, kCol, &a, c.picture);
  list.add(kRowB, kCol, &b);
  h.read(list);
  expect_steps(h, c.steps);
  EXPECT_DOUBLE_EQ(a, c.after);
  EXPECT_EQ(h.backend.bells(), c.bells);
}

// The first printable key wipes the old value ("5" on 123 leaves 5), while a movement key first
// keeps it so digits overwrite in place. With no decimals in the picture, '.' clears to 0 and the
// next digit lands last, giving 5 for "1.5". A '-' after a digit is dropped when parsed, and ' '
// and 'a' are refused. 1000 shows as "***" and 12.7 as " 13", yet both stay unchanged when only
// Enter is pressed. Insert at column 1 pushes " 12" right and loses the 2.
TEST(NumberField, ThreeDigits) {
  const NumberCase cases[] = {
      {"999", 0, "5{Enter}", {"[5  ]@2", "[  5]>B"}, 5},
      {"999", 123, "5{Enter}", {"[5  ]@2", "[  5]>B"}, 5},
      {"999", 123, "{Home}7{Enter}", {"[123]@1", "[723]@2", "[723]>B"}, 723},
      {"999", 123, "{Right}5{Enter}", {"[123]@2", "[153]@3", "[153]>B"}, 153},
      {"999", 0, "123", {"[1  ]@2", "[12 ]@3", "[123]>B"}, 123},
      {"999", 123, "{End}9", {"[123]@3", "[129]>B"}, 129},
      {"999", 123, ".5", {"[  0]@3", "[  5]>B"}, 5},
      {"999", 0, "1.5", {"[1  ]@2", "[  1]@3", "[  5]>B"}, 5},
      {"999", 0, "-5{Enter}", {"[-  ]@2", "[-5 ]@3", "[ -5]>B"}, -5},
      {"999", 0, "5-{Enter}", {"[5  ]@2", "[5- ]@3", "[  5]>B"}, 5},
      {"999", 5, "{Home}-{Enter}", {"[  5]@1", "[- 5]@2", "[ -5]>B"}, -5},
      {"999", 0, "1 2a{Enter}", {"[1  ]@2", "[1  ]@2", "[12 ]@3", "[12 ]@3", "[ 12]>B"}, 12},
      {"999", 123, "{End}{Backspace}{Backspace}{Enter}", {"[123]@3", "[13 ]@2", "[3  ]@1", "[  3]>B"}, 3},
      {"999", 123, "{Right}{Del}{Enter}", {"[123]@2", "[13 ]@2", "[ 13]>B"}, 13},
      {"999", 123, "{Del}{Del}{Enter}", {"[23 ]@1", "[3  ]@1", "[  3]>B"}, 3},
      {"999", 123, "{Backspace}{Left}{End}{Right}{Home}", {"[123]@1", "[123]@1", "[123]@3", "[123]@3", "[123]@1"}, 123},
      {"999", 1000, "{Enter}", {"[***]>B"}, 1000},
      {"999", 1000, "5{Enter}", {"[5  ]@2", "[  5]>B"}, 5},
      {"999", 12.7, "{Enter}", {"[ 13]>B"}, 12.7},
      {"999", 12, "{Home}{Ins}5{Enter}", {"[ 12]@1", "[ 12]@1", "[5 1]@2", "[ 51]>B"}, 51},
      {"9", 0, "5", {"[5]>B"}, 5},
      {"9", 0, "-", {"[0]>B"}, 0},
      {"9", 12, "{Enter}", {"[*]>B"}, 12},
  };
  // Each case runs on a fresh Harness through the one-argument run_case.
  for (const auto& c : cases) run_case(c);
}

// With bell on, filling the last digit rings once and moves on. With confirm on, the full field
// stays put and each further digit overwrites the last column until Enter. Confirm with bell rings
// twice here, once at "123" and once at the overwriting "4".
TEST(NumberField, ConfirmAndBell) {
  const NumberCase cases[] = {
      {"999", 0, "123", {"[1  ]@2", "[12 ]@3", "[123]>B"}, 123, false, true, 1},
      {"999", 0, "1234{Enter}", {"[1  ]@2", "[12 ]@3", "[123]@3", "[124]@3", "[124]>B"}, 124, true, false, 0},
      {"999", 0, "1234{Enter}", {"[1  ]@2", "[12 ]@3", "[123]@3", "[124]@3", "[124]>B"}, 124, true, true, 2},
      {"9", 3, "5{Enter}", {"[5]@1", "[5]>B"}, 5, true},
  };
  for (const auto& c : cases) run_case(c);
}

// While the integer part is typed, separator columns show blank and the cursor jumps over them (4
// to 6); '.' or ',' right-aligns the integer part and moves to column 10. Backspace and Del shift
// digits only inside their own group, so "1,234" loses digits group by group, and an inserted 7
// pushes the 1 off the end of its group. A '-' typed at the last column leaves 1234.5 but still
// moves to B.
TEST(NumberField, ThousandsAndDecimals) {
  const char* p = "9999,999.99";
  const NumberCase cases[] = {
      {p, 0, "5{Enter}", {"[5       .  ]@2", "[       5.00]>B"}, 5},
      {p, 0, "12345{Enter}",
       {"[1       .  ]@2", "[12      .  ]@3", "[123     .  ]@4", "[1234    .  ]@6", "[1234 5  .  ]@7", "[  12,345.00]>B"},
       12345},
      {p, 0, "123.45",
       {"[1       .  ]@2", "[12      .  ]@3", "[123     .  ]@4", "[     123.00]@10", "[     123.40]@11", "[     123.45]>B"},
       123.45},
      {p, 0, ".5{Enter}", {"[       0.00]@10", "[       0.50]@11", "[       0.50]>B"}, 0.5},
      {p, 1234.5, ".{Enter}", {"[       0.00]@10", "[       0.00]>B"}, 0},
      {p, 0, "1,5{Enter}", {"[1       .  ]@2", "[       1.00]@10", "[       1.50]@11", "[       1.50]>B"}, 1.5},
      {p, 0, "-12.5{Enter}",
       {"[-       .  ]@2", "[-1      .  ]@3", "[-12     .  ]@4", "[     -12.00]@10", "[     -12.50]@11", "[     -12.50]>B"},
       -12.5},
      {p, 0, "123456789",
       {"[1       .  ]@2", "[12      .  ]@3", "[123     .  ]@4", "[1234    .  ]@6", "[1234 5  .  ]@7", "[1234 56 .  ]@8",
        "[1234 567.  ]@10", "[1234 567.8 ]@11", "[1234,567.89]>B"},
       1234567.89},
      {p, 1234.5, "{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}",
       {"[   1,234.50]@2", "[   1,234.50]@3", "[   1,234.50]@4", "[   1,234.50]@6", "[   1,234.50]@7", "[   1,234.50]@8",
        "[   1,234.50]@10", "[   1,234.50]@11", "[   1,234.50]@11"},
       1234.5},
      {p, 1234.5, "{End}{Backspace}{Backspace}{Backspace}{Backspace}{Enter}",
       {"[   1,234.50]@11", "[   1,234.0 ]@10", "[   1,23 .0 ]@8", "[   1,2  .0 ]@7", "[   1,   .0 ]@6", "[       1.00]>B"},
       1},
      {p, 1234.5, "{Home}{Del}{Del}{Del}{Del}{Enter}",
       {"[   1,234.50]@1", "[  1 ,234.50]@1", "[ 1  ,234.50]@1", "[1   ,234.50]@1", "[    ,234.50]@1", "[     234.50]>B"},
       234.5},
      {p, 1234.5, "{Home}-{Enter}", {"[   1,234.50]@1", "[-  1,234.50]@2", "[  -1,234.50]>B"}, -1234.5},
      {p, 1234.5, "{End}-", {"[   1,234.50]@11", "[   1,234.50]>B"}, 1234.5},
      {p, -12.5, "3{Enter}", {"[3       .  ]@2", "[       3.00]>B"}, 3},
      {p, 12345678, "{Enter}", {"[********.**]>B"}, 12345678},
      {p, 1234.5, "{Home}{Right}{Right}{Right}{Ins}7{Enter}",
       {"[   1,234.50]@1", "[   1,234.50]@2", "[   1,234.50]@3", "[   1,234.50]@4", "[   1,234.50]@4", "[   7,234.50]@6",
        "[   7,234.50]>B"},
       7234.5},
  };
  for (const auto& c : cases) run_case(c);
}

// No key leaves the field, so a keeps its start value 0 even though the screen shows 1234567.89;
// the tenth key overwrites the last decimal.
TEST(NumberField, ConfirmKeepsOverwritingTheLastDecimal) {
  run_case({"9999,999.99", 0, "1234567899",
            {"[1       .  ]@2", "[12      .  ]@3", "[123     .  ]@4", "[1234    .  ]@6", "[1234 5  .  ]@7",
             "[1234 56 .  ]@8", "[1234 567.  ]@10", "[1234 567.8 ]@11", "[1234 567.89]@11", "[1234 567.89]@11"},
            0, true});
}

// In "999.99", a fourth integer digit jumps past the point without reformatting, and in "12.345"
// the "5" falls into field B. 999.999 rounds to 1000.00, which is too wide, so it shows asterisks.
// "@E" swaps the separators, so ',' is the decimal point. The first two cases never leave the
// field, so a stays 0.
TEST(NumberField, OtherPictures) {
  const NumberCase cases[] = {
      {"99,999,999.99", 0, "12345678.9",
       {"[1         .  ]@2", "[12        .  ]@4", "[12 3      .  ]@5", "[12 34     .  ]@6", "[12 345    .  ]@8",
        "[12 345 6  .  ]@9", "[12 345 67 .  ]@10", "[12 345 678.  ]@12", "[12,345,678.00]@12", "[12,345,678.90]@13"},
       0},
      {"999.99", 0, "1234", {"[1  .  ]@2", "[12 .  ]@3", "[123.  ]@5", "[123.4 ]@6"}, 0},
      {"999.99", 0, "12.345", {"[1  .  ]@2", "[12 .  ]@3", "[ 12.00]@5", "[ 12.30]@6", "[ 12.34]>B", "[ 12.34]>B"}, 12.34},
      {"999.99", 0, "-.5{Enter}", {"[-  .  ]@2", "[  -.00]@5", "[  -.50]@6", "[ -0.50]>B"}, -0.5},
      {"999.99", 12.34, "{End}{Del}{Left}{Del}{Enter}", {"[ 12.34]@6", "[ 12.3 ]@6", "[ 12.3 ]@5", "[ 12.  ]@5", "[ 12.00]>B"}, 12},
      {"999.99", 999.999, "{Enter}", {"[***.**]>B"}, 999.999},
      {"@E 9,999.99", 0, "12,5{Enter}", {"[1    ,  ]@3", "[1 2  ,  ]@4", "[   12,00]@7", "[   12,50]@8", "[   12,50]>B"}, 12.5},
  };
  for (const auto& c : cases) run_case(c);
}

// Adding the field draws it at once, with no READ. "@Z" shows zero as blanks, and "@E" shows
// 1234.5 as "1.234,50".
TEST(NumberField, DisplayBeforeTheRead) {
  struct Case {
    const char* picture;
    double value;
    const char* shown;
  } cases[] = {
      {"999", 0, "  0"},       {"999", -5, " -5"},       {"9999,999.99", 1234.5, "   1,234.50"},
      {"9999,999.99", 1234567.89, "1234,567.89"}, {"9999,999.99", -12.5, "     -12.50"},
      {"99,999,999.99", 1234567.89, " 1,234,567.89"}, {"99,999,999.99", 123.4, "       123.40"},
      {"999.99", 1000, "***.**"},  {"@Z 9,999.99", 0, "        "}, {"@E 9,999.99", 1234.5, "1.234,50"},
      {"999.99", 0.005, "  0.01"},  // rounded half away from zero, as written
  };
  for (const auto& c : cases) {
    ScriptedBackend backend;
    Console console(backend);
    double v = c.value;
    GetList list(console);
    list.add(5, 10, &v, c.picture);
    // Only as many columns as the expected text are read, starting at row 5, column 10.
    EXPECT_EQ(Snapshot{console.screen()}.text(5, 10, static_cast<int>(std::string(c.shown).size())), c.shown)
        << c.picture << " " << c.value;
  }
}

}  // namespace
}  // namespace con::test
