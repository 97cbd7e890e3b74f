// F_PATRI: the wealth line of an element (row 5) and the window that edits
// the wealth text of its key, with F_BORRAPAT, F_WHEPAT, F_VALPAT and
// F_CALPAT as the pieces of that window.
//
// Invariants: MCLAVE, MTEXTO and MVALOR change only when the window is
// confirmed with " "; Esc anywhere marks the element as escaped so that
// nothing of it is saved. An all-blank wealth text removes the link.
#include <algorithm>
#include <vector>

#include "common/decimal.h"
#include "common/cp850.h"
#include "income_entry/frame.h"
#include "income_entry/income_entry.h"
#include "income_entry/screens.h"
#include "store/wealth_keys.h"
#include "ui/calculator.h"
#include "ui/fields.h"
#include "ui/prompts.h"
#include "ui/windows.h"
#include "store/data_files.h"

namespace income {
namespace {

constexpr int kLineRow = 5, kKeyCol = 15, kTextCol = 18, kPartsRow = 11, kValueCol = 65;
constexpr std::string_view kValuePicture = "99,999,999.99";

// One part being edited: its text, or its number for amounts and percents.
struct PartValue {
  const store::WealthPart* part;
  std::string text;
  double number = 0;
};

bool blank(std::string_view t) { return t.find_first_not_of(' ') == std::string_view::npos; }

std::vector<PartValue> cut_parts(std::string_view stored, const std::string& text) {
  std::vector<PartValue> parts;
  for (const store::WealthPart& p : store::wealth_layout(stored)) {
    PartValue v{&p, text.substr(static_cast<std::size_t>(p.position - 1), static_cast<std::size_t>(p.width))};
    v.text.resize(static_cast<std::size_t>(p.width), ' ');
    if (p.amount || p.percent) v.number = rt::parse_decimal(v.text).value_or(0);
    parts.push_back(std::move(v));
  }
  return parts;
}

// F_CALPAT: the wealth text composed from its parts, padded to 70.
std::string F_CALPAT(const std::vector<PartValue>& parts) {
  std::string text(70, ' ');
  for (const PartValue& v : parts) {
    std::string piece = v.text;
    if (v.part->amount || v.part->percent) piece = rt::str(v.number, v.part->width, 2);
    if (v.part->amount || v.part->percent) {
      if (v.number == 0) piece = std::string(static_cast<std::size_t>(v.part->width), ' ');
    }
    piece.resize(static_cast<std::size_t>(v.part->width), ' ');
    text.replace(static_cast<std::size_t>(v.part->position - 1), piece.size(), piece);
  }
  return text;
}

void show_line(EntryState& e) {
  ui::Session& s = e.s;
  s.console.say(kLineRow, kKeyCol, e.MCLAVE);
  s.console.say(kLineRow, kTextCol, e.MTEXTO.substr(0, 60));
}

// The six help lines of the key (the records after the first of its key);
// returns the sixth, which redraws row 11 when the item is erased.
std::string show_help(EntryState& e, std::string_view stored) {
  xb::Table& t = *e.s.areas.get(store::kAreaTexto);
  std::string sixth;
  auto found = t.seek(store::wealth_help_key(stored));
  if (!found || !*found) return sixth;
  for (int row = 7; row <= 12 && t.skip(1).is_ok() && !t.eof(); ++row) {
    auto text = t.text("TEXTO");
    sixth = text ? *text : std::string();
    e.s.console.say(row, 1, sixth.substr(0, 78));
  }
  return sixth;
}

void show_key_table(EntryState& e) {
  ui::Session& s = e.s;
  ui::F_ABRECUAD(s, 6, 1, 22, 78, " TABLA DE CLAVES DE PATRIMONIO ");
  xb::Table& t = *s.areas.get(store::kAreaTexto);
  auto found = t.seek("p0");
  if (!found || !*found || !t.skip(5).is_ok()) return;
  for (int row = 9; row <= 20 && !t.eof(); ++row) {
    auto text = t.text("TEXTO");
    if (text && text->size() > 1) s.console.say(row, 2, text->substr(1, 76));
    if (!t.skip(1).is_ok()) break;
  }
}

void bind_escape(EntryState& e) {
  ui::Session& s = e.s;
  s.console.bind(con::key::kEsc, [&s](con::HotKeyContext& ctx) { F_ESCAREN(s, ctx); });
}

// The key prompt of the wealth line; the answer, or "" after Esc.
std::string ask_key(EntryState& e, std::string key) {
  ui::Session& s = e.s;
  std::string message;
  for (;;) {
    s.MPASA = "-";
    for (con::Key k : {'+', '.'}) ui::bind_key(s, k, ui::F_SETMENU);
    bind_escape(e);
    ui::F_GET(s, kLineRow, kKeyCol, &key, "!!",
                 [&s] {
                   return ui::F_WHEN(s, 1, rt::cp850("[  ] Sin Patrimonio /[. ] Busca Tabla /[+ ] Asignación "
                                                          "Patrimonio Libre"));
                 },
                 [&s, &key] { return ui::F_MENU(s, key, store::kWealthKeys); }, "MCLAVE");
    ui::F_READ(s);
    for (con::Key k : {con::Key{'+'}, con::Key{'.'}, con::key::kEsc}) s.console.unbind(k);
    ui::F_CIERCUAD(s);
    if (s.MPASA == "+") return {};
    key.resize(2, ' ');
    if (key == ". ") {
      show_key_table(e);
      key = e.MCLAVE;
      continue;
    }
    if (key == "+ ") {
      F_ASIGPATR(e);
      key = e.MCLAVE;
      continue;
    }
    return key;
  }
}

// F_BORRAPAT: emptying the first part erases every part and the value.
bool F_BORRAPAT(EntryState& e, std::vector<PartValue>& parts, PartValue& first, const std::string& sixth) {
  e.s.console.unbind('+');
  if (!blank(first.text)) return true;
  for (PartValue& v : parts) {
    v.text = std::string(v.text.size(), ' ');
    v.number = 0;
  }
  e.MVALORPATR = 0;
  e.s.console.say(kPartsRow, 1, sixth.substr(0, 78));
  e.s.console.end_read();
  return true;
}

// F_VALPAT: Insert on the value brings back the previous year's value.
void F_VALPAT(EntryState& e, con::HotKeyContext& ctx) {
  ui::Session& s = e.s;
  double previous = e.MVALORANT;
  ui::F_ABRECUAD(s, 5, 63, 10, 79, "VALOR ANTERIOR");
  bind_escape(e);
  const std::string pasa = s.MPASA;
  con::GetList window(s.console);  // the running form keeps its own list
  window.add(9, kValueCol, &previous, kValuePicture);
  con::read(window);
  s.console.unbind(con::key::kEsc);
  ui::F_CIERCUAD(s);
  if (s.MPASA == "+") {
    s.MPASA = pasa;  // Esc keeps the value
    return;
  }
  ctx.set_value(previous);
}

// F_WHEPAT: the "when" of the value field.
bool F_WHEPAT(EntryState& e) {
  ui::Session& s = e.s;
  ui::show_message(s, rt::cp850("(+) Calculadora / (Insert) Recupera Valor Ejerc. Anterior"));
  ui::bind_key(s, '+', ui::F_CALCULA);
  s.console.bind(con::key::kIns, [&e](con::HotKeyContext& ctx) { F_VALPAT(e, ctx); });
  return true;
}

// The parts and the value on row 11; false after Esc.
bool edit_parts(EntryState& e, std::vector<PartValue>& parts, const std::string& sixth) {
  ui::Session& s = e.s;
  std::vector<PartValue*> order;
  for (PartValue& v : parts) {
    if (v.part->column > 0) order.push_back(&v);
  }
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->part->column < b->part->column; });
  PartValue* first = order.empty() ? nullptr : order.front();
  s.MPASA = "-";
  bind_escape(e);
  for (PartValue* v : order) {
    const store::WealthPart& p = *v->part;
    const std::string help(p.help);
    auto when = [&s, help] { return ui::F_WHEN(s, 1, rt::cp850(help)); };
    std::function<bool()> valid;
    if (v == first) {
      valid = [&e, &parts, v, &sixth] { return F_BORRAPAT(e, parts, *v, sixth); };
    } else if (!p.keys.empty()) {
      valid = [&s, v, keys = std::string(p.keys)] { return ui::F_MENU(s, v->text, keys); };
    }
    if (p.amount || p.percent) {
      ui::F_GET(s, kPartsRow, p.column, &v->number, p.picture, when, valid);
    } else {
      ui::F_GET(s, kPartsRow, p.column, &v->text, p.picture, when, valid);
    }
  }
  ui::F_GET(s, kPartsRow, kValueCol, &e.MVALORPATR, kValuePicture, [&e] { return F_WHEPAT(e); },
               [&s] {
                 s.console.unbind('+');
                 s.console.unbind(con::key::kIns);
                 return true;
               });
  ui::F_READ(s);
  for (con::Key k : {con::Key{'+'}, con::key::kIns, con::key::kEsc}) s.console.unbind(k);
  return s.MPASA != "+";
}

// Steps 3 to 5 for the chosen key: '+' revise, ' ' accepted, '-' discarded,
// 'E' Esc.
char edit_wealth_item(EntryState& e, const std::string& display) {
  ui::Session& s = e.s;
  const std::string stored = store::F_ADAPPA(display);
  if (stored != e.last_wealth_key) {
    e.wealth_text = e.MTEXTO;
    e.MVALORPATR = e.MVALOR;
    e.last_wealth_key = stored;
  }
  std::vector<PartValue> parts = cut_parts(stored, e.wealth_text);
  const std::size_t depth = s.A_VENTANA.size();
  ui::F_ABRECUAD(s, 4, 0, 24, 79,
                    " ELEMENTO : " + rt::str(e.MELEMENTO, 3, 0) + "/ " + rt::cp850(store::F_TITULPAT(stored, "1")) + " ");
  const std::string sixth = show_help(e, stored);
  std::string bottom = "└";
  for (int i = 0; i < 76; ++i) bottom += "─";
  s.console.say(13, 1, rt::cp850(bottom + "┘"));
  s.console.say(9, 8, rt::cp850(store::F_TITULPAT(stored, "2")));
  const bool done = edit_parts(e, parts, sixth);
  e.wealth_text = F_CALPAT(parts);
  if (!done) {
    while (s.A_VENTANA.size() > depth) ui::F_CIERCUAD(s);
    return 'E';
  }
  const bool answered = ui::F_CORRECTO(s, " +-");
  while (s.A_VENTANA.size() > depth) ui::F_CIERCUAD(s);
  if (!answered) return '-';
  if (s.MOPCION == "+") return '+';
  e.MCLAVE = blank(e.wealth_text) ? "  " : display;
  e.MTEXTO = e.wealth_text;
  e.MVALOR = e.MVALORPATR;
  return ' ';
}

}  // namespace

bool F_PATRI(EntryState& e) {
  ui::Session& s = e.s;
  if (!editing(e)) {
    show_line(e);
    return true;
  }
  const con::SavedRegion band = s.console.screen().save(con::Rect{4, 0, 6, 79});
  ui::use_frame_colours(s);
  s.console.screen().box(con::Rect{4, 0, 6, 79}, s.MMARCO, s.console.colours().standard);
  ui::use_standard_colours(s);
  s.console.say(kLineRow, 1, " PATRIMONIO : ");
  std::string key = e.MCLAVE;
  bool ok = true;
  for (;;) {
    key = ask_key(e, key);
    if (key.empty()) {
      e.escaped = true;
      ok = false;
      break;
    }
    if (key == "  ") {
      e.MCLAVE = "  ";
      break;
    }
    const char answer = edit_wealth_item(e, key);
    if (answer == 'E') {
      e.escaped = true;
      ok = false;
      break;
    }
    if (answer != '+') break;
  }
  s.console.screen().restore(4, 0, band);
  s.MPASA = ok ? "-" : "+";
  show_line(e);
  return ok;
}

}  // namespace income
