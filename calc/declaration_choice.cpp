// The choice of declaration and the payment questions (see declaration_choice.h).
#include "calc/declaration_choice.h"


namespace calc {
namespace {

constexpr char kUnfinished = '-';

xb::Status write_code(xb::Table& lista, std::uint32_t record, const char* field, char value) {
  xb::Status st = lista.go_to(record);
  if (st) st = lista.set_text(field, std::string(1, value));
  if (st) st = lista.commit();
  return st;
}

// The opposite-results marker after declarant `d` with result `cuota`:
// '+' when spouse 1 and spouse 2 have results of opposite sign.
char after_declarant(char marker, char d, double cuota, bool spouse_declares) {
  if (d == '1') return cuota == 0 ? ' ' : !spouse_declares ? marker : cuota > 0 ? '+' : '-';
  if (d != '2') return marker;
  if (cuota > 0) return marker == '-' ? '+' : ' ';
  if (cuota < 0) return marker == '+' ? '+' : ' ';
  return ' ';
}

}  // namespace

xb::Status check_choice(int family_number, const FamilyRecord& family, char choice) {
  const bool joint = files_jointly(family);
  const std::string offered = joint ? "SC" : "I";
  if (choice == kUnfinished || offered.find(choice) != std::string::npos) return {};
  const std::string who = "family " + std::to_string(family_number);
  if (joint)
    return xb::Status(xb::Errc::bad_argument,
                      who + " files separate (S) or joint (C) declarations, not '" + std::string(1, choice) + "'");
  return xb::Status(xb::Errc::bad_argument, who + " can file only an individual declaration (I): " +
                                                (family.CONYUCLA == '-' ? "the spouse is non-resident without income tax"
                                                                        : "it has neither spouse nor children"));
}

xb::Status check_choice(const ComputedReturns& returns, char choice) {
  FamilyRecord family;
  family.CONYUCLA = returns.CONYUCLA;
  for (int n = 0; n < returns.children && n < kChildRows; ++n) family.children[n].present = true;
  return check_choice(returns.MNUMERO, family, choice);
}

xb::Status store_choice(xb::Table& lista, const ComputedReturns& returns, char choice) {
  if (xb::Status st = check_choice(returns, choice); !st) return st;
  xb::Status st = lista.go_to(returns.records[0]);
  if (st) st = lista.set_text("ELEDECLAR", choice == kUnfinished ? " " : std::string(1, choice));
  if (st) st = lista.set_text("SUSPENDE", " ");
  if (st) st = lista.commit();
  return st;
}

std::string PaymentQuestion::message() const {
  // "¿" is 0xA8 in code page 850.
  return std::string(refund() ? "\xA8" "DEVOLUCION " : "\xA8" "FRACCIONAR ") + digit + "?";
}

PaymentPlan payment_plan(const ComputedReturns& returns, char choice) {
  PaymentPlan plan;
  if (choice == 'C') {
    if (returns.joint && returns.joint->CUOTA != 0)
      plan.questions.push_back(PaymentQuestion{'0', returns.records[0], returns.joint->CUOTA});
    return plan;
  }
  if (choice != 'I' && choice != 'S') return plan;
  const bool spouse_declares = returns.MMENUVAL.find('2') != std::string::npos;
  for (const ReturnLine& line : returns.declarants) {
    plan.MSUSPENDE = after_declarant(plan.MSUSPENDE, line.digit, line.CUOTA, spouse_declares);
    if (line.CUOTA != 0) plan.questions.push_back(PaymentQuestion{line.digit, returns.records[line.digit - '0'], line.CUOTA});
  }
  if (plan.MSUSPENDE != '+') plan.MSUSPENDE = ' ';
  return plan;
}

xb::Status store_payment_answer(xb::Table& lista, const PaymentQuestion& q, char answer) {
  if (answer != '+' && answer != '-')
    return xb::Status(xb::Errc::bad_argument, "FRACCIONAR takes '+' or '-'");
  return write_code(lista, q.record, "FRACCIONAR", answer);
}

xb::Status store_compensation(xb::Table& lista, const ComputedReturns& returns, char answer) {
  if (answer != '+' && answer != '-') return xb::Status(xb::Errc::bad_argument, "SUSPENDE takes '+' or '-'");
  return write_code(lista, returns.records[0], "SUSPENDE", answer);
}

}  // namespace calc
