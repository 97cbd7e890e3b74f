// The frame of every section screen (see frame.h).
#include "income_entry/frame.h"

#include "common/decimal.h"
#include "common/cp850.h"
#include "income_entry/income_entry.h"
#include "store/wealth_keys.h"
#include "income_entry/screens.h"
#include "income_entry/sections.h"
#include "ui/fields.h"
#include "ui/record_locking.h"
#include "ui/prompts.h"
#include "store/record_reader.h"
#include "ui/settings_io.h"
#include "ui/write_report.h"
#include "store/data_files.h"
#include "store/renta18_layout.h"

namespace income {
namespace {

using store::text_of;
using store::number_of;

constexpr std::size_t kTextWidth = store::kRenta18TextoWidth;
constexpr double kImportAnswer = 9999;  // Insert at the element prompt


// The record's seek key: family, declarant, section.
std::string record_key(const xb::Table& t) {
  return rt::str(number_of(t, "RENTANUM"), 3, 0) + rt::str(number_of(t, "DECLANUM"), 1, 0) + text_of(t, "APARTADO");
}

bool in_section(EntryState& e, const xb::Table& t) {
  return !t.eof() && record_key(t).compare(0, e.MAMBITO.size(), e.MAMBITO) == 0;
}

bool begins_blank(const std::string& text) { return text.empty() || text[0] == ' '; }

std::string fit(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string left_aligned(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string(text.size(), ' ');
  return fit(text.substr(first), text.size());
}

// The section's first record found by seeking MAMBITO, or 0.
std::uint32_t seek_first(EntryState& e) {
  xb::Table& t = renta(e);
  auto found = t.seek(e.MAMBITO);
  return found && *found ? t.recno() : 0;
}

// Writes the element's fields; the first failure, if any.
xb::Status write_element(EntryState& e, int offset, int n) {
  xb::Table& t = renta(e);
  xb::Status st = t.set_text("APARTADO", e.MAPARTADO);
  if (st) st = t.set_text("CLAVE", store::F_ADAPPA(e.MCLAVE));
  if (st) st = t.set_text("TEXTO", e.MTEXTO);
  if (st) st = t.set_number("VALOR", e.MVALOR);
  for (int k = 1; k <= n && st; ++k) st = t.set_number(offset + k, e.A_ELEMENTO[k]);
  return st;
}

// Appends the element's record under its lock with the family's keys and
// makes it the element's record.
xb::Status append_element(EntryState& e) {
  ui::Session& s = e.s;
  xb::Table& t = renta(e);
  if (xb::Status added = ui::ADDREC(s, t, 0); !added) {
    return xb::Status(added.code(), "registro no añadido: " + added.message());
  }
  e.MNUEVOELE += 1;
  if (s.MREGIS == 0) s.MREGIS = t.recno();
  e.MREGISELE = t.recno();
  e.MELEMENTO = e.MNUEVOELE;
  xb::Status st = t.set_number("RENTANUM", s.MNUMERO);
  if (st) st = t.set_number("DECLANUM", std::stod(s.MDECLAR));
  if (st) st = t.set_number("ELEMENTO", e.MNUEVOELE);
  return st;
}

}  // namespace

xb::Table& renta(EntryState& e) { return *e.s.areas.get(store::kAreaRenta); }

bool editing(const EntryState& e) { return e.s.MPASA == "-" && e.MELIMINA == "-"; }

double r2(double v) { return rt::round_half_away(v, 2); }

void F_SUMAS(EntryState& e, int n) {
  e.A_SUM.assign(n + 1, 0.0);
  if (e.s.MREGIS == 0) return;
  xb::Table& t = renta(e);
  if (!t.go_to(e.s.MREGIS).is_ok()) return;
  while (in_section(e, t)) {
    for (int k = 1; k <= n; ++k) e.A_SUM[k] += number_of(t, kValorOffset + k);
    e.MNUEVOELE = std::max(e.MNUEVOELE, number_of(t, "ELEMENTO"));
    if (!t.skip(1).is_ok()) break;
  }
}

void F_INICIELE(EntryState& e, int offset, int n) {
  e.MELIMINA = "-";
  e.escaped = false;
  e.saved = false;
  e.A_ELEMENTO.assign(n + 1, 0.0);
  if (e.MELEMENTO == kImportAnswer && F_IMPORTAR(e)) {
    split_text(e);
    return;
  }
  xb::Table& t = renta(e);
  if (e.MREGISELE == 0) {
    e.MELEMENTO = e.MNUEVOELE + 1;
    auto count = t.reccount();
    ui::report_write(e.s, t.go_to(count ? *count + 1 : 0));  // the blank record past the end
  } else {
    ui::report_write(e.s, t.go_to(e.MREGISELE));
  }
  e.MCLAVE = store::F_DEVUPA(text_of(t, "CLAVE"));
  if (e.MCLAVE.size() < 2) e.MCLAVE = fit(e.MCLAVE, 2);
  e.MTEXTO = fit(text_of(t, "TEXTO"), kTextWidth);
  e.MVALOR = number_of(t, "VALOR");
  e.MVALORANT = number_of(t, "VALORANT");
  for (int k = 1; k <= n; ++k) e.A_ELEMENTO[k] = number_of(t, offset + k);
  e.A_ELEANTE = e.A_ELEMENTO;
  split_text(e);
}

void split_text(EntryState& e) {
  const std::vector<int> widths = e.section->screen->text_widths();
  e.A_TEXTOELE.assign(widths.size() + 1, std::string());
  std::size_t pos = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const std::size_t w = static_cast<std::size_t>(widths[i]);
    e.A_TEXTOELE[i + 1] = fit(pos < e.MTEXTO.size() ? e.MTEXTO.substr(pos, w) : std::string(), w);
    pos += w;
  }
}

void compose_text(EntryState& e) {
  std::string text;
  for (std::size_t i = 1; i < e.A_TEXTOELE.size(); ++i) text += e.A_TEXTOELE[i];
  e.MTEXTO = fit(text, kTextWidth);
}

void F_GRUPO(EntryState& e) {
  ui::Session& s = e.s;
  if (editing(e)) {
    s.console.bind(con::key::kEsc, [&s](con::HotKeyContext& ctx) { F_ESCAREN(s, ctx); });
    ui::F_READ(s);
    if (s.MPASA == "+") e.escaped = true;  // only Esc turns edit mode to view
  } else {
    s.GETLIST.clear();
  }
  s.console.unbind(con::key::kEsc);
}

bool F_FINALELE(EntryState& e, int offset, int n, std::string* description) {
  ui::Session& s = e.s;
  F_GRUPO(e);
  const bool is_new = e.MREGISELE == 0;
  if (e.escaped) {
    if (is_new) e.MELEMENTO = 0;
    return true;
  }
  if (s.MPASA == "-") {
    if (description) *description = left_aligned(*description);
    compose_text(e);
  }
  if (e.MELIMINA == "+") {
    e.MELIMINA = ".";
    return false;
  }
  if (e.MELIMINA == ".") e.MELIMINA = "-";
  const bool answered = ui::F_CORRECTO(s, " +-");
  if (answered && s.MOPCION == "+") return false;
  if (!answered || s.MPASA == "+") {
    if (is_new) e.MELEMENTO = 0;
    return true;
  }
  const bool empty = begins_blank(e.MTEXTO);
  if (is_new && empty) return true;
  xb::Table& t = renta(e);
  xb::Status st;
  if (is_new) {
    st = append_element(e);
  } else {
    st = t.go_to(e.MREGISELE);
    if (st) st = ui::RECLOCK(s, t, 0);
  }
  if (st) st = write_element(e, offset, n);
  if (st) st = t.commit();
  if (st && empty) {
    st = t.delete_record();
    if (st) st = t.commit();
    if (st) e.MREGISELE = 0;
  }
  const xb::Status unlocked = t.unlock_all();
  if (st) st = unlocked;
  if (!ui::report_write(s, st)) {
    if (is_new && e.MREGISELE == 0) e.MELEMENTO = 0;
    return true;
  }
  s.MREGIS = seek_first(e);
  mark_family_saved(e, store::F_ADAPPA(e.MCLAVE) != "  ");
  ui::report_write(s, ui::flush_if_wanted(s));
  e.MGUARDA = "+";
  e.saved = true;
  return true;
}

void mark_family_saved(EntryState& e, bool wealth_item) {
  ui::Session& s = e.s;
  xb::Table& list = *s.areas.get(store::kAreaLista);
  const std::uint32_t declarant_record = list.recno();
  xb::Status st = list.go_to(s.MREGISLIS);
  if (st) st = ui::RECLOCK(s, list, 0);
  const bool not_activated = st && text_of(list, "PATIMPRES").starts_with("0");
  if (st && (!not_activated || wealth_item)) st = list.set_text("PATIMPRES", "  ");
  if (st) st = list.commit();
  const xb::Status unlocked = list.unlock_all();
  if (st) st = unlocked;
  if (st) st = list.go_to(declarant_record);
  ui::report_write(s, st);
}

bool F_ELIMINA(EntryState& e, const std::string& description) {
  ui::Session& s = e.s;
  s.console.unbind('+');
  if (!editing(e) || !begins_blank(left_aligned(description))) return true;
  for (std::size_t i = 2; i < e.A_TEXTOELE.size(); ++i) e.A_TEXTOELE[i] = std::string(e.A_TEXTOELE[i].size(), ' ');
  std::fill(e.A_ELEMENTO.begin(), e.A_ELEMENTO.end(), 0.0);
  e.MELIMINA = "+";
  if (!s.MPANTAENTR.empty()) s.console.screen().restore(2, 0, s.MPANTAENTR);
  s.console.end_read();
  return true;
}

void show_amount(EntryState& e, int row, int col, double value, std::string_view picture) {
  double v = value;
  con::Get get;
  get.var = &v;
  get.picture = std::string(picture);
  e.s.console.say(row, col, con::field_display(get, e.s.console.settings()));
}

con::Get& amount_field(EntryState& e, int row, int col, double& var, std::function<bool()> valid,
                       std::string name, std::string_view help) {
  ui::Session& s = e.s;
  const std::string hint(help);
  return ui::F_GET(s, row, col, &var, kAmount, [&s, hint] { return ui::F_WHEN(s, 4, hint); },
                      std::move(valid), std::move(name));
}

void show_element_number(EntryState& e, int row, int col) { e.s.console.say(row, col, rt::str(e.MELEMENTO, 3, 0)); }

void show_summary_word(EntryState& e, int row, int col, std::string_view none, std::string_view all) {
  e.s.console.say(row, col, std::string(e.s.MREGIS == 0 ? none : all));
}

}  // namespace income

namespace income {

void F_ESCAREN(ui::Session& s, con::HotKeyContext& ctx) {
  s.MPASA = "+";
  ctx.end_read();
}

}  // namespace income
