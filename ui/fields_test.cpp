// Input fields with hints, and the hot keys that end a form.
#include "ui/fields.h"

#include <gtest/gtest.h>

#include "common/cp850.h"
#include "ui/test_rig.h"

namespace ui {
namespace {

using testing::Rig;

bool in_range(double n) { return n >= 1 && n <= 998; }

TEST(SetMenu, StoresItsValueInANumberFieldPastTheFieldsOwnValidation) {
  struct Case {
    const char* script;
    double stored;
  };
  const Case cases[] = {
      {"-", -1}, {"{End}", -1}, {"+", 999}, {".", 0}, {"{Ins}", 9999}, {"12{Enter}", 12},
  };
  for (const Case& c : cases) {
    Rig rig(c.script);
    double number = 5;
    for (con::Key k : std::initializer_list<con::Key>{'+', '-', '.', con::key::kEnd, con::key::kIns}) bind_key(rig.s, k, F_SETMENU);
    F_GET(rig.s, 23, 19, &number, "999", {}, [&] { return in_range(number); });
    F_READ(rig.s);
    EXPECT_EQ(number, c.stored) << c.script;
  }
}

TEST(SetMenu, StoresItsKeyInATextField) {
  const std::pair<const char*, const char*> cases[] = {{"-", "-"}, {"+", "+"}, {".", "."}, {"{Ins}", "I"}};
  for (const auto& [script, stored] : cases) {
    Rig rig(script);
    std::string key = "AB";
    for (con::Key k : std::initializer_list<con::Key>{'+', '-', '.', con::key::kIns}) bind_key(rig.s, k, F_SETMENU);
    F_GET(rig.s, 23, 19, &key, "!!", {}, [] { return false; });
    F_READ(rig.s);
    EXPECT_EQ(key, stored) << script;
  }
}

TEST(SetMenu, PageKeysBeepAndTheFormGoesOn) {
  Rig rig("{PgDn}{PgUp}7{Enter}");
  rig.s.MMEMAVISO = "\a";
  double number = 5;
  bind_key(rig.s, con::key::kPgDn, F_SETMENU);
  bind_key(rig.s, con::key::kPgUp, F_SETMENU);
  F_GET(rig.s, 23, 19, &number, "999", {}, [&] { return in_range(number); });
  F_READ(rig.s);
  EXPECT_EQ(number, 7);
  EXPECT_EQ(rig.backend.bells(), 2);
}

TEST(When, EveryKindClearsTheLineShowsItsHintAndBindsItsKeys) {
  struct Case {
    int kind;
    const char* text;
    const char* shown;
    bool dot;
    bool plus;
  };
  const Case cases[] = {
      {0, " nada", "", false, false},
      {1, "Nombre  [.] Salto", "Nombre  [.] Salto", true, false},
      {1, "Nombre", "Nombre", false, false},
      {2, " Hijos", "En blanco no hay. [.] Salto Hijos", true, false},
      {3, " [.] Salto", "Dato obligatorio [.] Salto", true, false},
      {3, " NIF", "Dato obligatorio NIF", false, false},
      {4, " Importe", "(+) Calculadora Importe", false, true},
      {5, "", "[ ] Borra Línea /[+] Avanza /[-] Retrocede /[.] Acaba Pantalla", false, false},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.console.say(23, 0, std::string(80, 'x'));
    EXPECT_TRUE(F_WHEN(rig.s, c.kind, rt::cp850(c.text)));
    std::string shown = c.shown;
    std::string expected = "x   " + shown;
    // The row as UTF-8: pad by characters, not bytes.
    int width = 4 + static_cast<int>(rt::cp850(shown).size());
    EXPECT_EQ(rig.now(23, 0, width), expected) << c.kind << c.text;
    EXPECT_EQ(rig.now(23, width, 79 - width), std::string(79 - width, ' ')) << c.kind << c.text;
    EXPECT_EQ(rig.console.is_bound('.'), c.dot) << c.kind << c.text;
    EXPECT_EQ(rig.console.is_bound('+'), c.plus) << c.kind << c.text;
  }
}

TEST(Nada, UnbindsOnlyTheKeysItNames) {
  Rig rig;
  for (con::Key k : {'.', '+', '-'}) bind_key(rig.s, k, F_SALTO);
  EXPECT_TRUE(F_NADA(rig.s, "[.] y [-]"));
  EXPECT_FALSE(rig.console.is_bound('.'));
  EXPECT_TRUE(rig.console.is_bound('+'));
  EXPECT_FALSE(rig.console.is_bound('-'));
}

TEST(Salto, DotEndsTheBlockAndLeavesTheOtherFieldsAlone) {
  Rig rig("AB.");
  std::string first = "   ";
  std::string second = "zz";
  F_GET(rig.s, 10, 5, &first, "!!!", [&] { return F_WHEN(rig.s, 2, ""); },
        [&] { return F_NADA(rig.s, "[.]"); });
  bool second_entered = false;
  F_GET(rig.s, 11, 5, &second, "!!", [&] { return second_entered = true; });
  F_READ(rig.s);
  EXPECT_EQ(rig.s.M_SALTO, "+");
  EXPECT_EQ(first, "AB ");  // typed before the dot, kept
  EXPECT_FALSE(second_entered);
  EXPECT_FALSE(rig.console.is_bound('.'));
}

TEST(Escape, EndsTheFormWithoutValidationAndTakesTheHotKeysAway) {
  Rig rig("9{Esc}");
  double amount = 10;
  bool validated = false;
  for (con::Key k : std::initializer_list<con::Key>{'+', '-', '.', con::key::kPgDn, con::key::kHome}) bind_key(rig.s, k, F_SETMENU);
  bind_key(rig.s, con::key::kEsc, F_ESCAPE);
  F_GET(rig.s, 10, 5, &amount, "999", {}, [&] { return validated = true; });
  F_READ(rig.s);
  EXPECT_EQ(rig.s.MPASA, "+");
  EXPECT_EQ(rig.s.MOPCION, "-");
  EXPECT_FALSE(validated);
  for (con::Key k : std::initializer_list<con::Key>{'+', '-', '.', con::key::kPgDn, con::key::kHome, con::key::kEsc}) {
    EXPECT_FALSE(rig.console.is_bound(k)) << k;
  }
}

TEST(Nulo, AnEmptyKeyFieldClearsItsRectangleAndEndsTheForm) {
  Rig rig("{Enter}");
  rig.console.say(10, 0, std::string(80, 'x'));
  rig.console.say(11, 0, std::string(80, 'y'));
  std::string code = "  ";
  double amount = 0;
  bool amount_entered = false;
  bind_key(rig.s, '.', F_SALTO);
  F_GET(rig.s, 10, 5, &code, "!!", {}, [&] { return F_NULO(rig.s, code, 10, 2, 10, 40); });
  F_GET(rig.s, 10, 20, &amount, "999", [&] { return amount_entered = true; });
  F_READ(rig.s);
  EXPECT_FALSE(amount_entered);
  EXPECT_FALSE(rig.console.is_bound('.'));
  EXPECT_EQ(rig.now(10, 0, 44), "xx" + std::string(39, ' ') + "xxx");
  EXPECT_EQ(rig.now(11, 0, 3), "yyy");
}

TEST(Nulo, LeavingAnEmptyKeyFieldByAnyKeyEndsTheForm) {
  for (const char* keys : {"{Down}", "{PgDn}", "{Enter}"}) {
    Rig rig(keys);
    std::string code = "  ";
    double amount = 0;
    bool amount_entered = false;
    F_GET(rig.s, 10, 5, &code, "!!", {}, [&] { return F_NULO(rig.s, code, 10, 2, 10, 40); });
    F_GET(rig.s, 10, 20, &amount, "999", [&] { return amount_entered = true; });
    F_READ(rig.s);
    EXPECT_FALSE(amount_entered) << keys;
  }
}

TEST(Nulo, TheNextFormIsNotCutShort) {
  Rig rig("{Enter}7{Enter}");
  std::string code = "  ";
  double amount = 0;
  F_GET(rig.s, 10, 5, &code, "!!", {}, [&] { return F_NULO(rig.s, code, 10, 2, 10, 40); });
  con::read(rig.s.GETLIST);  // run directly, not through F_READ
  F_GET(rig.s, 12, 5, &amount, "999");
  F_READ(rig.s);
  EXPECT_EQ(amount, 7);
}

TEST(Nulo, AFilledKeyFieldGoesOnToTheNextField) {
  Rig rig("AB5{Enter}");
  std::string code = "  ";
  double amount = 0;
  F_GET(rig.s, 10, 5, &code, "!!", {}, [&] { return F_NULO(rig.s, code, 10, 2, 10, 40); });
  F_GET(rig.s, 10, 20, &amount, "999");
  F_READ(rig.s);
  EXPECT_EQ(code, "AB");
  EXPECT_EQ(amount, 5);
}

TEST(SetValid, RecordsTheKeyAndEndsTheForm) {
  Rig rig("12*");
  double operand = 0;
  bind_key(rig.s, '*', F_SETVALID);
  F_GET(rig.s, 10, 5, &operand, "999");
  con::ReadResult r = F_READ(rig.s);
  EXPECT_EQ(rig.s.M_ULTIMA_T, '*');
  EXPECT_EQ(r.last_key, '*');
  EXPECT_EQ(operand, 12);
}

}  // namespace
}  // namespace ui
