// DATOSC1 and DATOSC2: movable-capital income to the savings base (section
// "C1") and to the general base (section "C2"). One element is one source;
// it may be linked to a wealth item, whose text is then its description.
//
// Both screens are tables of amount slots: withholdings in column 51,
// income in column 67 on the same row. The withholdings of rows that carry
// the 19 % aid can be worked out from their income with Insert.
#include <vector>

#include "common/cp850.h"
#include "income_entry/frame.h"
#include "income_entry/income_entry.h"
#include "income_entry/screens.h"
#include "income_entry/sections.h"
#include "ui/calculator.h"
#include "ui/fields.h"
#include "ui/prompts.h"
#include "ui/windows.h"

namespace income {
namespace {

enum class Kind {
  aid,          // "+" calculator, Insert the 19 % withholding (k < 8) or the totals
  totals,       // kind 4, recomputes the totals
  unbind_only,  // kind 4 with its own help, only unbinds "+"
  advance,      // picture "9", 0 or 1
};

struct Slot {
  int k, row, col;
  Kind kind;
  std::string_view help = {};
  bool last_group = false;
};

struct Layout {
  std::vector<Slot> slots;
  bool savings;                           // "C1": rows 14 and 15 count too
  int totals_row, net_row, final_row;     // W and I, I - G, I - G - VALOR15
  int summary_expense_row, summary_further_row;
  int number_col;
};

constexpr int kWithholdingCol = 51, kIncomeCol = 67, kDescriptionWidth = 60;

const Layout& savings_layout() {
  static const Layout kLayout{
      {
          {1, 7, 51, Kind::aid},
          {8, 7, 67, Kind::totals},
          {25, 8, 39, Kind::unbind_only, " / Retenciones no practicadas deducibles"},
          {3, 8, 51, Kind::unbind_only, " / Retenciones efectivamente soportadas"},
          {10, 8, 67, Kind::totals},
          {2, 9, 51, Kind::aid},
          {9, 9, 67, Kind::aid},
          {4, 10, 51, Kind::aid},
          {11, 10, 67, Kind::totals},
          {5, 11, 51, Kind::aid},
          {12, 11, 67, Kind::totals},
          {16, 12, 27, Kind::totals, " / 2015/2017: Capitales con reducción Disp.Trans.4"},
          {17, 12, 39, Kind::totals, " / 2018: Capitales con reducción Disp.Trans.4"},
          {6, 12, 51, Kind::aid},
          {13, 12, 67, Kind::totals},
          {7, 13, 51, Kind::aid},
          {14, 13, 67, Kind::totals},
          {18, 14, 51, Kind::aid},
          {19, 14, 67, Kind::totals},
          {20, 15, 51, Kind::totals},
          {21, 15, 67, Kind::totals},
          {23, 18, 67, Kind::totals, {}, true},
          {15, 20, 67, Kind::totals, {}, true},
      },
      true, 16, 19, 21, 18, 20, 11};
  return kLayout;
}

const Layout& general_layout() {
  static const Layout kLayout{
      {
          {1, 7, 51, Kind::aid},
          {8, 7, 67, Kind::totals},
          {2, 8, 51, Kind::aid},
          {9, 8, 67, Kind::totals},
          {26, 9, 47, Kind::advance},
          {3, 9, 51, Kind::aid},
          {10, 9, 67, Kind::totals},
          {4, 10, 51, Kind::aid},
          {11, 10, 67, Kind::totals},
          {5, 11, 51, Kind::aid},
          {12, 11, 67, Kind::totals},
          {23, 13, 67, Kind::totals, {}, true},
          {15, 16, 67, Kind::totals, {}, true},
      },
      false, 12, 15, 17, 14, 16, 11};
  return kLayout;
}

struct Figures {
  double withholdings, income;
};

Figures figures(const Layout& l, const std::vector<double>& v) {
  Figures f{0, 0};
  for (int k = 1; k <= 7; ++k) f.withholdings += r2(v[k]);
  for (int k = 8; k <= 14; ++k) f.income += r2(v[k]);
  if (l.savings) {
    f.withholdings += v[18] + v[20];
    f.income += v[19] + v[21];
  }
  return f;
}

class MovableCapital : public SectionScreen {
 public:
  explicit MovableCapital(const Layout& layout) : l_(layout) {}

  std::vector<int> text_widths() const override { return {kDescriptionWidth, 70 - kDescriptionWidth}; }

  void summary(EntryState& e) override {
    const std::vector<double>& v = e.A_SUM;
    e.s.console.say(5, l_.number_col, std::string(78 - l_.number_col + 1, ' '));
    show_summary_word(e, 5, l_.number_col, " NINGUNO", " RESUMEN DE TODOS");
    for (const Slot& s : l_.slots) {
      if (!s.last_group && s.kind != Kind::advance) show_amount(e, s.row, s.col, v[s.k]);
    }
    const Figures f = figures(l_, v);
    const double g = r2(v[23]);
    show_amount(e, l_.totals_row, kWithholdingCol, f.withholdings);
    show_amount(e, l_.totals_row, kIncomeCol, f.income);
    show_amount(e, l_.summary_expense_row, kIncomeCol, v[23]);
    show_amount(e, l_.net_row, kIncomeCol, f.income - g);
    show_amount(e, l_.summary_further_row, kIncomeCol, v[15]);
    show_amount(e, l_.final_row, kIncomeCol, f.income - g - v[15]);
  }

  bool element(EntryState& e) override {
    ui::Session& s = e.s;
    show_element_number(e, 5, l_.number_col);
    F_PATRI(e);
    split_text(e);
    if (e.MCLAVE == "  ") {
      ui::F_GET(s, 5, 18, &e.A_TEXTOELE[1], "@!", [&s] { return ui::F_WHEN(s, 1, "En blanco anula"); },
                   [&e] { return F_ELIMINA(e, e.A_TEXTOELE[1]); });
    }
    show_totals(e);
    bool last = false;
    for (const Slot& slot : l_.slots) {
      if (slot.last_group && !last) {
        F_GRUPO(e);
        last = true;
      }
      add_field(e, slot);
    }
    if (!editing(e)) show_totals(e);
    return F_FINALELE(e, kValorOffset, e.section->values, e.MCLAVE == "  " ? &e.A_TEXTOELE[1] : nullptr);
  }

 private:
  std::string name(int k) const { return "A_ELEMENTO[" + std::to_string(k) + "]"; }

  void add_field(EntryState& e, const Slot& slot) {
    ui::Session& s = e.s;
    double& var = e.A_ELEMENTO[slot.k];
    const int k = slot.k;
    switch (slot.kind) {
      case Kind::aid:
        ui::F_GET(s, slot.row, slot.col, &var, kAmount, [this, &e, k] { return F_WHENMOBI(e, k); },
                     [this, &e] { return F_MOB(e); }, name(k));
        break;
      case Kind::totals:
        amount_field(e, slot.row, slot.col, var, [this, &e] { return F_MOB(e); }, name(k),
                     rt::cp850(std::string(slot.help)));
        break;
      case Kind::unbind_only:
        amount_field(e, slot.row, slot.col, var, [&s] { return ui::F_NADA(s, "[+]"); }, name(k),
                     rt::cp850(std::string(slot.help)));
        break;
      case Kind::advance:
        ui::F_GET(s, slot.row, slot.col, &var, "9",
                     [&s] { return ui::F_WHEN(s, 1, rt::cp850("Anticipo derechos de autor: [1] Sí ")); },
                     [&e, k] { return e.A_ELEMENTO[k] >= 0 && e.A_ELEMENTO[k] < 2; }, name(k));
        break;
    }
  }

  void show_totals(EntryState& e) {
    const std::vector<double>& v = e.A_ELEMENTO;
    const Figures f = figures(l_, v);
    const double g = r2(v[23]) + r2(v[24]);
    show_amount(e, l_.totals_row, kWithholdingCol, f.withholdings);
    show_amount(e, l_.totals_row, kIncomeCol, f.income);
    show_amount(e, l_.net_row, kIncomeCol, f.income - g);
    show_amount(e, l_.final_row, kIncomeCol, f.income - g - v[15]);
  }

  // F_MOB1 / F_MOB2.
  bool F_MOB(EntryState& e) {
    e.s.console.unbind('+');
    e.s.console.unbind(con::key::kIns);
    show_totals(e);
    return true;
  }

  bool F_WHENMOBI(EntryState& e, int k) {
    ui::Session& s = e.s;
    ui::clear_message_line(s);
    if (k < 8) ui::show_message(s, rt::cp850("(+) Calculadora / (Insert) Cálculo 19% s/Ingreso"));
    bind_aid(e, k);
    return true;
  }

  void bind_aid(EntryState& e, int k) {
    for (con::Key key : {con::Key{'+'}, con::key::kIns}) {
      e.s.console.bind(key, [this, &e, k](con::HotKeyContext& ctx) { F_CALCUMOB(e, k, ctx); });
    }
  }

  const Slot* slot_of(int k) const {
    for (const Slot& s : l_.slots) {
      if (s.k == k) return &s;
    }
    return nullptr;
  }

  void F_CALCUMOB(EntryState& e, int k, con::HotKeyContext& ctx) {
    ui::Session& s = e.s;
    if (ctx.key() == '+') {
      ui::F_CALCULA(s, ctx);
    } else if (k < 8) {
      const Slot* income = slot_of(k + 7);
      double amount = e.A_ELEMENTO[k + 7];
      ui::F_ABRECUAD(s, 5, 63, 11, 79, " INGRESOS ");
      s.console.say(10, 70, "x19.0% =");
      const std::string pasa = s.MPASA;
      s.console.bind(con::key::kEsc, [&s](con::HotKeyContext& c) { F_ESCAREN(s, c); });
      con::GetList window(s.console);  // the running form keeps its own list
      window.add(8, 67, &amount, kAmount);
      con::read(window);
      s.console.unbind(con::key::kEsc);
      ui::F_CIERCUAD(s);
      if (s.MPASA == pasa) {
        e.A_ELEMENTO[k + 7] = amount;
        if (income) show_amount(e, income->row, income->col, amount);
        e.A_ELEMENTO[k] = r2(amount * 0.19);
        ctx.set_value(e.A_ELEMENTO[k]);
      }
      s.MPASA = pasa;
    }
    show_totals(e);
    bind_aid(e, k);
  }

  const Layout& l_;
};

}  // namespace

SectionScreen& DATOSC1() {
  static MovableCapital screen(savings_layout());
  return screen;
}

SectionScreen& DATOSC2() {
  static MovableCapital screen(general_layout());
  return screen;
}

}  // namespace income
