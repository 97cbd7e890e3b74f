// The pop-up calculator (see calculator.h): its arithmetic as a step
// function, and the window and nested input around it.
#include "ui/calculator.h"

#include <array>
#include <string>

#include "common/decimal.h"
#include "common/cp850.h"
#include "ui/fields.h"
#include "ui/windows.h"

namespace ui {

namespace {

constexpr double kTotalLimit = 999999999;
// The operand field "999,999,999.99" holds nine integer digits, eight when
// the value is negative (the sign takes one).
constexpr double kOperandMax = 999999999.99;
constexpr double kOperandMin = -99999999.99;
constexpr std::string_view kPicture = "999,999,999.99";
constexpr std::array<con::Key, 6> kOperatorKeys{con::key::kEsc, '+', '-', '*', '/', '%'};

double two_decimals(double v) { return rt::round_half_away(v, 2); }

double apply(double total, char op, double operand) {
  total = two_decimals(total);
  operand = two_decimals(operand);
  switch (op) {
    case '-': return total - operand;
    case '*': return total * operand;
    case '/': return total / operand;
    default: return total + operand;
  }
}

CalcOutcome restart_with_error(CalcState& state) {
  state = CalcState{};
  return CalcOutcome::error;
}

bool ends_with_store(con::Key key) {
  return key == con::key::kEnter || key == con::key::kPgDn || key == con::key::kPgUp ||
         key == con::key::kCtrlW;
}

}  // namespace

CalcOutcome calc_step(CalcState& state, con::Key key) {
  if (key == con::key::kEsc) return CalcOutcome::close;
  if (state.pending == '/' && two_decimals(state.operand) == 0) return restart_with_error(state);
  if (key == '%') {
    if (state.pending == '%') {
      state.total = 0;
      state.pending = '+';
    }
    double percent = apply(state.total, state.pending, state.operand) / 100;
    // A percentage the operand field cannot hold any more is the "E" error
    // too: it could not be written back with two decimals.
    if (percent > kOperandMax || percent < kOperandMin) return restart_with_error(state);
    state.operand = two_decimals(percent);
    if (state.pending != '*') state.total = 0;
    state.pending = '%';
    return CalcOutcome::next;
  }
  if (state.pending == '%') {
    if (key == '+' || key == '-') {
      double sum = apply(state.total, static_cast<char>(key), state.operand);
      if (sum > kOperandMax || sum < kOperandMin) return restart_with_error(state);
      state.operand = sum;
      state.total = 0;
      state.pending = '+';
      return CalcOutcome::next;
    }
    state.total = 0;
    state.pending = '+';
  }
  state.total = apply(state.total, state.pending, state.operand);
  state.operand = 0;
  state.pending = static_cast<char>(key);
  if (state.total > kTotalLimit) return restart_with_error(state);
  return ends_with_store(key) ? CalcOutcome::store : CalcOutcome::next;
}

namespace {

void draw_calculator(Session& s) {
  F_ABRECUAD(s, 13, 0, 24, 18, "");
  use_frame_colours(s);
  con::Console& c = s.console;
  c.say(14, 3, " CALCULADORA ");
  c.say(22, 1, std::string(17, ' '));
  std::string rule;
  for (int i = 0; i < 17; ++i) rule += rt::cp850("═");
  c.say(18, 1, rule);
  c.say(19, 2, "[%] [/] [*] [-]");
  c.say(20, 2, "[7] [8] [9]");
  c.say(21, 2, "[4] [5] [6] [+]");
  c.say(22, 2, "[1] [2] [3]");
  c.say(23, 2, "[  0  ] [.] [=]");
  use_standard_colours(s);
}

std::string shown_total(Session& s, double total) {
  con::Get get;
  get.var = &total;
  get.picture = std::string(kPicture);
  return con::field_display(get, s.console.settings());
}

}  // namespace

void F_CALCULA(Session& s, con::HotKeyContext& ctx) {
  if (!ctx.in_read() || ctx.type() != con::FieldType::kNumber) return;
  con::Console& c = s.console;
  c.unbind('+');
  CalcState state;
  state.operand = ctx.number();
  draw_calculator(s);
  c.settings().confirm = true;
  for (con::Key k : kOperatorKeys) bind_key(s, k, F_SETVALID);

  CalcOutcome outcome = CalcOutcome::next;
  while (outcome != CalcOutcome::store && outcome != CalcOutcome::close) {
    c.say(16, 2, shown_total(s, state.total));
    c.say(16, 16, std::string(1, state.pending));
    con::GetList form(c);
    form.add(17, 2, &state.operand, kPicture);
    con::Key key = con::read(form).last_key;
    c.say(16, 17, " ");
    outcome = calc_step(state, key);
    if (outcome == CalcOutcome::error) {
      write_aviso(s);
      c.say(16, 17, "E");
    }
  }
  if (outcome == CalcOutcome::store) ctx.set_value(two_decimals(state.total));

  F_CIERCUAD(s);
  if (s.MMEMCONFIR == "-") c.settings().confirm = false;
  bind_key(s, con::key::kEsc, F_ESCAPE);
  bind_key(s, '+', F_CALCULA);
  for (con::Key k : {'-', '*', '/', '%'}) c.unbind(k);
}

}  // namespace ui
