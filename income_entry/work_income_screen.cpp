// DATOSA: work income (section "A "), one payer or source per element.
//
// Text: payer 1-30, type of income 31, in-kind text 32-51, advance of
// author's rights 52, mobility marker 53. VALOR5 and VALOR9 are worked out
// while typing (and may be overwritten); VALOR15 follows the mobility
// marker. VALOR12 is limited to 500.00 and VALOR13 to 300.00, also in the
// summary's expense total.
#include "common/cp850.h"
#include "income_entry/frame.h"
#include "income_entry/sections.h"
#include "ui/fields.h"
#include "ui/prompts.h"
#include "ui/windows.h"

namespace income {
namespace {

constexpr double kLimit12 = 500.00, kLimit13 = 300.00;
enum Text { kPayer = 1, kType = 2, kInKind = 3, kAdvance = 4, kMobility = 5 };

struct Totals {
  double income, expenses;
};

Totals totals(const std::vector<double>& v, bool capped) {
  const double v12 = capped ? std::min(v[12], kLimit12) : v[12];
  const double v13 = capped ? std::min(v[13], kLimit13) : v[13];
  return {r2(v[4]) + r2(v[5]) + r2(v[6]) + v[18] + v[17] - v[9], r2(v[10]) + r2(v[11]) + r2(v12) + r2(v13)};
}

void show_totals(EntryState& e, const Totals& t) {
  show_amount(e, 15, 67, t.income);
  show_amount(e, 20, 67, t.expenses);
  show_amount(e, 21, 67, t.income - t.expenses);
}

class WorkIncome : public SectionScreen {
 public:
  std::vector<int> text_widths() const override { return {30, 1, 20, 1, 1}; }

  void summary(EntryState& e) override {
    const std::vector<double>& v = e.A_SUM;
    show_summary_word(e, 5, 12, "NINGUNO", "RESUMEN DE TODOS");
    struct At {
      int k, row, col;
    };
    for (const At& a : {At{2, 8, 51}, At{4, 8, 67}, At{1, 10, 27}, At{3, 10, 39}, At{14, 10, 51}, At{5, 10, 67},
                        At{6, 11, 67}, At{18, 12, 67}, At{17, 13, 67}, At{7, 14, 30}, At{9, 14, 67}, At{10, 16, 55},
                        At{11, 17, 55}}) {
      show_amount(e, a.row, a.col, v[a.k]);
    }
    show_amount(e, 18, 55, std::min(v[12], kLimit12));
    show_amount(e, 19, 55, std::min(v[13], kLimit13));
    show_totals(e, totals(v, true));
  }

  bool element(EntryState& e) override {
    ui::Session& s = e.s;
    std::vector<double>& v = e.A_ELEMENTO;
    std::vector<std::string>& t = e.A_TEXTOELE;
    show_element_number(e, 5, 12);
    show_totals(e, totals(v, false));
    auto trab = [&e](int k) { return [&e, k] { return F_TRAB(e, k); }; };
    auto text_trab = [&e](Text which, std::string keys) {
      return [&e, which, keys] { return ui::F_MENU(e.s, e.A_TEXTOELE[which], keys) && F_TRAB_text(e, which); };
    };
    auto hint = [&s](std::string text) { return [&s, text] { return ui::F_WHEN(s, 1, text); }; };

    ui::F_GET(s, 8, 3, &t[kPayer], "@!", hint("En blanco anula"), [&e] { return F_ELIMINA(e, e.A_TEXTOELE[kPayer]); });
    ui::F_GET(s, 8, 36, &t[kMobility], "#", hint(rt::cp850("Desplazamiento laboral desempleados: [1] Sí")),
                 text_trab(kMobility, " 1"));
    ui::F_GET(s, 8, 42, &t[kType], "#",
                 hint(rt::cp850("[1] Pensión Lab./[2] P.Compensa./[3] Alimentos Padres /[4] Otros no Activos")),
                 text_trab(kType, " 1234"));
    ui::F_GET(s, 8, 47, &t[kAdvance], "#", hint(rt::cp850("Anticipo derechos de autor: [1] Sí ")),
                 text_trab(kAdvance, " 1"));
    amount_field(e, 8, 51, v[2], trab(2), "A_ELEMENTO[2]");
    amount_field(e, 8, 67, v[4], trab(4), "A_ELEMENTO[4]");
    F_GRUPO(e);

    ui::F_GET(s, 10, 6, &t[kInKind], "@!", hint(""), [&e] { return F_TRAB_text(e, kInKind); });
    for (auto [k, col] : {std::pair{1, 27}, {3, 39}, {14, 51}, {5, 67}}) {
      amount_field(e, 10, col, v[k], trab(k), "A_ELEMENTO[" + std::to_string(k) + "]");
    }
    F_GRUPO(e);

    for (auto [k, row] : {std::pair{6, 11}, {18, 12}, {17, 13}}) {
      amount_field(e, row, 67, v[k], trab(k), "A_ELEMENTO[" + std::to_string(k) + "]");
    }
    amount_field(e, 14, 30, v[7], trab(7), "A_ELEMENTO[7]");
    ui::F_GET(s, 14, 55, &v[8], "99", [&s] { return ui::F_WHEN(s, 4, ""); }, trab(8), "A_ELEMENTO[8]");
    amount_field(e, 14, 67, v[9], trab(9), "A_ELEMENTO[9]");
    F_GRUPO(e);

    amount_field(e, 16, 55, v[10], trab(10), "A_ELEMENTO[10]");
    amount_field(e, 17, 55, v[11], trab(11), "A_ELEMENTO[11]");
    amount_field(e, 18, 55, v[12], [&e] { return limited(e, 12, kLimit12); }, "A_ELEMENTO[12]");
    amount_field(e, 19, 55, v[13], [&e] { return limited(e, 13, kLimit13); }, "A_ELEMENTO[13]");
    if (!editing(e)) show_totals(e, totals(v, false));
    return F_FINALELE(e, kValorOffset, e.section->values, &e.A_TEXTOELE[kPayer]);
  }

 private:
  // F_TRAB for an amount field k: worked-out values, then the totals.
  static bool F_TRAB(EntryState& e, int k) {
    e.s.console.unbind('+');
    std::vector<double>& v = e.A_ELEMENTO;
    if (k == 1 || k == 3 || k == 14) {
      v[5] = v[1] + v[3] - v[14];
      show_amount(e, 10, 67, v[5]);
    }
    if (k == 7 || k == 8) {
      v[9] = r2(v[7] * v[8] / 100);
      show_amount(e, 14, 67, v[9]);
    }
    show_totals(e, totals(v, false));
    return true;
  }
  // F_TRAB for a text field: only the mobility marker sets a value.
  static bool F_TRAB_text(EntryState& e, Text which) {
    e.s.console.unbind('+');
    if (which == kMobility) e.A_ELEMENTO[15] = e.A_TEXTOELE[kMobility] == "1" ? 1 : 0;
    return true;
  }
  static bool limited(EntryState& e, int k, double limit) {
    if (e.A_ELEMENTO[k] > limit) {
      ui::write_aviso(e.s);
      return false;
    }
    return F_TRAB(e, k);
  }
};

}  // namespace

SectionScreen& DATOSA() {
  static WorkIncome screen;
  return screen;
}

}  // namespace income
