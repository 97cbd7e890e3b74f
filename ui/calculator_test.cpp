// The pop-up calculator: its screen, its arithmetic, and what it leaves in
// the field and in the hot key table.
#include "ui/calculator.h"

#include <gtest/gtest.h>

#include "common/cp850.h"
#include "ui/fields.h"
#include "ui/test_rig.h"

namespace ui {
namespace {

using testing::Rig;

// A numeric field at row 5, column 10 whose "when" offers the calculator.
void amount_field(Rig& rig, double& amount, const char* picture = "999,999,999.99") {
  F_GET(rig.s, 5, 10, &amount, picture, [&rig] { return F_WHEN(rig.s, 4, ""); });
}

// The total with the pending operator after it, and the error mark.
std::string total(const con::Snapshot& shot) { return shot.text(16, 2, 15); }
std::string mark(const con::Snapshot& shot) { return shot.text(16, 17, 1); }
std::string operand(const con::Snapshot& shot) { return shot.text(17, 2, 14); }

TEST(Calculator, PercentOfAProductThenPlusStoresTheSum) {
  Rig rig("+*15%+{Enter}{Enter}");
  double amount = 100;
  amount_field(rig, amount);
  F_READ(rig.s);
  EXPECT_EQ(amount, 115);

  const con::Snapshot& opened = rig.before_key(1);
  EXPECT_EQ(opened.text(14, 3, 13), " CALCULADORA ");
  EXPECT_EQ(operand(opened), "        100.00");
  EXPECT_EQ(total(opened), "          0.00+");
  EXPECT_EQ(opened.text(18, 1, 17), "═════════════════");
  EXPECT_EQ(opened.text(19, 1, 17), " [%] [/] [*] [-] ");
  EXPECT_EQ(opened.text(20, 1, 17), " [7] [8] [9]     ");
  EXPECT_EQ(opened.text(21, 1, 17), " [4] [5] [6] [+] ");
  EXPECT_EQ(opened.text(22, 1, 17), " [1] [2] [3]     ");
  EXPECT_EQ(opened.text(23, 1, 17), " [  0  ] [.] [=] ");
  EXPECT_EQ(opened.text(13, 0, 19), "╔═════════════════╗");
  EXPECT_EQ(opened.text(24, 0, 19), "╚═════════════════╝");

  const con::Snapshot& after_percent = rig.before_key(5);  // before "+"
  EXPECT_EQ(operand(after_percent), "         15.00");
  EXPECT_EQ(total(after_percent), "        100.00%");

  const con::Snapshot& after_plus = rig.before_key(6);  // before Enter
  EXPECT_EQ(operand(after_plus), "        115.00");
  EXPECT_EQ(total(after_plus), "          0.00+");

  const con::Snapshot& closed = rig.before_key(7);  // back in the field
  EXPECT_EQ(closed.text(5, 10, 14), "        115.00");
  const con::Snapshot& before = rig.before_key(0);  // the form as it was
  for (int row = 13; row <= 24; ++row) EXPECT_EQ(closed.text(row, 0, 19), before.text(row, 0, 19)) << row;
  EXPECT_EQ(closed.text(23, 4, 15), "(+) Calculadora");
}

TEST(Calculator, DivisionByZeroShowsEAndClearsTheTotal) {
  Rig rig("+/0{Enter}{Esc}{Enter}");
  rig.s.MMEMAVISO = "\a";
  double amount = 100;
  amount_field(rig, amount);
  F_READ(rig.s);
  EXPECT_EQ(amount, 100);  // Esc closed without storing
  const con::Snapshot& error = rig.before_key(4);
  EXPECT_EQ(total(error), "          0.00+");
  EXPECT_EQ(mark(error), "E");
  EXPECT_EQ(operand(error), "          0.00");
  EXPECT_EQ(rig.backend.bells(), 1);
}

TEST(Calculator, ATotalAboveTheLimitShowsEAndStartsAgain) {
  Rig rig("++1{Enter}5+{Enter}{Enter}");
  double amount = 999999999;
  amount_field(rig, amount);
  F_READ(rig.s);
  const con::Snapshot& error = rig.before_key(4);
  EXPECT_EQ(total(error), "          0.00+");
  EXPECT_EQ(mark(error), "E");
  EXPECT_EQ(total(rig.before_key(6)), "          5.00+");
  EXPECT_EQ(mark(rig.before_key(6)), " ");  // blanked after the next input
  EXPECT_EQ(amount, 5);
}

TEST(Calculator, LeavingRestoresTheFormsHotKeysAndConfirmMode) {
  Rig rig("+{Esc}{Enter}");
  rig.s.MMEMCONFIR = "-";
  double amount = 1;
  amount_field(rig, amount);
  bind_key(rig.s, '-', F_SETMENU);
  F_READ(rig.s);
  EXPECT_TRUE(rig.console.is_bound(con::key::kEsc));
  EXPECT_TRUE(rig.console.is_bound('+'));
  for (con::Key k : {'-', '*', '/', '%'}) EXPECT_FALSE(rig.console.is_bound(k)) << k;
  EXPECT_FALSE(rig.console.settings().confirm);
}

TEST(Calculator, DoesNothingInATextField) {
  Rig rig("+{Enter}");
  std::string name = "ABC";
  bind_key(rig.s, '+', F_CALCULA);
  F_GET(rig.s, 5, 10, &name, "!!!");
  F_READ(rig.s);
  EXPECT_EQ(name, "ABC");
  EXPECT_EQ(rig.before_key(1).text(14, 3, 13), std::string(13, ' '));
}

TEST(CalculatorSteps, ArithmeticCases) {
  struct Case {
    CalcState start;
    con::Key key;
    CalcOutcome outcome;
    CalcState end;
  };
  const Case cases[] = {
      // "%" with "+" pending: the percentage of the sum, total cleared.
      {{50, 150, '+'}, '%', CalcOutcome::next, {2, 0, '%'}},
      // "%" after "%": starts from a zero total.
      {{15, 100, '%'}, '%', CalcOutcome::next, {0.15, 0, '%'}},
      // another operator after "%": total cleared before the step.
      {{15, 100, '%'}, '*', CalcOutcome::next, {0, 15, '*'}},
      // "%" then "-": total minus the percentage.
      {{15, 100, '%'}, '-', CalcOutcome::next, {85, 0, '+'}},
      // values are taken with two decimals.
      {{0.005, 1, '+'}, con::key::kEnter, CalcOutcome::store, {0, 1.01, '\r'}},
      // a percentage the operand field cannot hold.
      {{999999999, 999999999, '*'}, '%', CalcOutcome::error, {0, 0, '+'}},
      // a "%" sum past the operand field.
      {{999999999.99, 1, '%'}, '+', CalcOutcome::error, {0, 0, '+'}},
      {{3, 4, '+'}, con::key::kEsc, CalcOutcome::close, {3, 4, '+'}},
      {{3, 4, '-'}, con::key::kPgDn, CalcOutcome::store, {0, 1, static_cast<char>(con::key::kPgDn)}},
  };
  for (const Case& c : cases) {
    CalcState state = c.start;
    EXPECT_EQ(calc_step(state, c.key), c.outcome) << c.start.operand << c.start.pending << c.key;
    EXPECT_DOUBLE_EQ(state.operand, c.end.operand) << c.start.operand << c.start.pending << c.key;
    EXPECT_DOUBLE_EQ(state.total, c.end.total) << c.start.operand << c.start.pending << c.key;
    EXPECT_EQ(state.pending, c.end.pending) << c.start.operand << c.start.pending << c.key;
  }
}

}  // namespace
}  // namespace ui
