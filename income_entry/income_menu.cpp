// ENTRAREN: the income-data menu, its declarant and element loops, the
// element prompt and the list of elements.
//
// The loops keep their state in one EntryState for the run; the family
// record's ELEDECLAR goes from "0" to " " on entry and back to " " after a
// visit that saved anything.
#include <string>

#include "common/decimal.h"
#include "common/cp850.h"
#include "income_entry/frame.h"
#include "income_entry/income_entry.h"
#include "income_entry/screens.h"
#include "income_entry/sections.h"
#include "ui/fields.h"
#include "ui/record_locking.h"
#include "family/family.h"
#include "ui/prompts.h"
#include "store/record_reader.h"
#include "ui/windows.h"
#include "ui/write_report.h"
#include "store/data_files.h"

namespace income {
namespace {

using store::text_of;
using store::number_of;

constexpr std::string_view kMenuKeys = "- A B1B2C E1E2E4E5E6F1F2F3F4E5G1G2G3G4I1I2I3I4M4M5ODDCDA";
constexpr double kLeave = -1, kList = 0, kNew = 999, kImport = 9999;
constexpr int kListRows = 5, kListFirstRow = 15, kListQuestionRow = 21;

xb::Table& family_list(ui::Session& s) { return *s.areas.get(store::kAreaLista); }


void set_family_state(ui::Session& s, bool only_when_not_activated) {
  xb::Table& list = family_list(s);
  const std::uint32_t back = list.recno();
  xb::Status st = list.go_to(s.MREGISLIS);
  const bool not_activated = st && text_of(list, "ELEDECLAR") == "0";
  if (st && (!only_when_not_activated || not_activated)) {
    st = ui::RECLOCK(s, list, 0);
    if (st) st = list.set_text("ELEDECLAR", " ");
    if (st) st = list.commit();
    xb::Status unlocked = list.unlock_all();
    if (st) st = unlocked;
  }
  if (st) st = list.go_to(back);
  ui::report_write(s, st);
}

void show_menu_background(ui::Session& s) {
  s.console.screen().restore_all(s.MPANTAMENU);
  family::show_family_line(s);
}

// The two-character menu answer; "-" leaves.
std::string ask_section(ui::Session& s) {
  ui::write_aviso(s);
  ui::show_message(s, rt::cp850("¿ OPCION ?    [  ]  [. ] Marcar Datos /[- ] Salir") + s.MMENSAJE);
  s.MMENSAJE.clear();
  std::string answer = "  ";
  s.console.settings().confirm = false;
  ui::bind_key(s, '-', ui::F_SETMENU);
  s.console.bind('.', [&s](con::HotKeyContext&) { F_MOSTRARE(s); });
  ui::F_GET(s, ui::kMessageRow, ui::kAnswerCol, &answer, "!!", {},
               [&s, &answer] { return ui::F_MENU(s, answer, kMenuKeys); }, "MOPCION");
  ui::F_READ(s);
  s.console.unbind('-');
  s.console.unbind('.');
  s.console.settings().confirm = s.MMEMCONFIR == "+";
  return answer.starts_with("-") ? "-" : answer;
}

bool section_empty(EntryState& e) { return e.s.MREGIS == 0; }

// From MREGIS, the record of element `number`, or 0.
std::uint32_t find_element(EntryState& e, double number) {
  xb::Table& t = renta(e);
  if (!t.go_to(e.s.MREGIS).is_ok()) return 0;
  while (!t.eof()) {
    const std::string key = rt::str(number_of(t, "RENTANUM"), 3, 0) + rt::str(number_of(t, "DECLANUM"), 1, 0) +
                            text_of(t, "APARTADO");
    if (key.compare(0, e.MAMBITO.size(), e.MAMBITO) != 0) break;
    if (number_of(t, "ELEMENTO") == number) return t.recno();
    if (!t.skip(1).is_ok()) break;
  }
  return 0;
}

}  // namespace

void LOCAELEM(EntryState& e, std::string& message) {
  ui::Session& s = e.s;
  if (section_empty(e)) {
    message = rt::cp850("¡ NO TIENE ! ");
    return;
  }
  for (con::Key k : {'+', '-', '.'}) s.console.unbind(k);
  ui::F_ABRECUAD(s, 11, 13, 22, 79, " LOCALIZACION DE ELEMENTOS ");
  s.console.say(14, 14, rt::cp850("Núm. Descripcion"));
  xb::Table& t = renta(e);
  xb::Status st = t.go_to(s.MREGIS);
  int row = kListFirstRow;
  for (;;) {
    const std::string key = rt::str(number_of(t, "RENTANUM"), 3, 0) + rt::str(number_of(t, "DECLANUM"), 1, 0) +
                            text_of(t, "APARTADO");
    if (!st || t.eof() || key.compare(0, e.MAMBITO.size(), e.MAMBITO) != 0) break;
    if (row == kListFirstRow + kListRows) {
      if (!ui::ask_one_key_at(s, kListQuestionRow, 17, rt::cp850("¿ CONTINUAR ? [ ]  [-] Salir"), " -", 32) ||
          s.MOPCION != " ") {
        break;
      }
      row = kListFirstRow;
    }
    s.console.say(row, 15, rt::str(number_of(t, "ELEMENTO"), 3, 0));
    s.console.say(row, 19, text_of(t, "TEXTO").substr(0, 60));
    ++row;
    st = t.skip(1);
  }
  for (int r = row; r < kListFirstRow + kListRows; ++r) s.console.say(r, 15, std::string(64, ' '));
  s.console.say(kListQuestionRow, 14, std::string(65, ' '));
}

bool import_offered(const EntryState& e) {
  const std::string& c = e.MAPARTADO;
  return e.s.MMEMIMPOR == "+" && (c == "D1" || c == "D2" || c == "D4" || c == "D5");
}

void F_ELEMENTO(EntryState& e) {
  ui::Session& s = e.s;
  std::string message;
  for (;;) {
    ui::write_aviso(s);
    const bool import = import_offered(e);
    ui::show_message(s, rt::cp850(import ? "¿ ELEMENTO ?      (.) Buscar /(-) Salir /(+) Alta/(Insert) "
                                             : "¿ ELEMENTO ?      (.) Buscar /(-) Salir /(+) Alta ") +
                               message);
    message.clear();
    s.console.settings().confirm = false;
    for (con::Key k : {'+', '-', '.'}) ui::bind_key(s, k, ui::F_SETMENU);
    if (import) ui::bind_key(s, con::key::kIns, ui::F_SETMENU);
    ui::F_GET(s, ui::kMessageRow, 17, &e.MELEMENTO, "999", {},
                 [&e] { return e.MELEMENTO > 0 && e.MELEMENTO < kNew; }, "MELEMENTO");
    ui::F_READ(s);
    for (con::Key k : {con::Key{'+'}, con::Key{'-'}, con::Key{'.'}, con::key::kIns}) s.console.unbind(k);
    s.console.settings().confirm = s.MMEMCONFIR == "+";
    ui::F_CIERCUAD(s);
    if (e.MELEMENTO == kLeave) return;
    if (e.MELEMENTO == kList) {
      LOCAELEM(e, message);
      continue;
    }
    if (e.MELEMENTO == kNew || e.MELEMENTO == kImport) {
      e.MREGISELE = 0;
      return;
    }
    e.MREGISELE = section_empty(e) ? 0 : find_element(e, e.MELEMENTO);
    if (e.MREGISELE != 0) return;
    message = rt::cp850("¡ NO EXISTE !");
  }
}

namespace {

void run_screen(EntryState& e) {
  SectionScreen& screen = *e.section->screen;
  ui::Session& s = e.s;
  if (s.MPASA == " ") {
    F_SUMAS(e, e.section->values);
    screen.summary(e);
    return;
  }
  F_INICIELE(e, kValorOffset, e.section->values);
  while (!screen.element(e)) {
    s.MPASA = "-";
    if (!s.MPANTAENTR.empty()) s.console.screen().restore(2, 0, s.MPANTAENTR);
  }
  if (!s.MPANTAENTR.empty()) s.console.screen().restore(2, 0, s.MPANTAENTR);
  if (e.saved) {
    for (std::size_t k = 1; k < e.A_SUM.size() && k < e.A_ELEMENTO.size(); ++k) {
      e.A_SUM[k] += e.A_ELEMENTO[k] - e.A_ELEANTE[k];
    }
  }
  screen.summary(e);
}

void element_loop(EntryState& e) {
  ui::Session& s = e.s;
  for (;;) {
    run_screen(e);
    F_ELEMENTO(e);
    if (e.MELEMENTO == kLeave) break;
    if (!s.MPANTAENTR.empty()) s.console.screen().restore(2, 0, s.MPANTAENTR);
    s.MPASA = e.MREGISELE == 0 ? "-" : "+";
  }
  if (e.MGUARDA == "+") set_family_state(s, false);
}

void start_declarant(EntryState& e) {
  ui::Session& s = e.s;
  std::string code(e.MAPARTADO);
  while (!code.empty() && code.back() == ' ') code.pop_back();
  e.MAMBITO = rt::str(s.MNUMERO, 3, 0) + s.MDECLAR + code;
  xb::Table& t = renta(e);
  auto found = t.seek(e.MAMBITO);
  s.MREGIS = found && *found ? t.recno() : 0;
  s.MPASA = " ";
  e.A_SUM.clear();
  e.MELEMENTO = e.MNUEVOELE = 0;
  e.MREGISELE = 0;
  e.MGUARDA = "-";
  e.MCLAVE = "  ";
  e.MTEXTO = std::string(70, ' ');
  e.MVALOR = e.MVALORANT = 0;
  e.last_wealth_key = "  ";
}

void declarant_loop(EntryState& e) {
  ui::Session& s = e.s;
  for (;;) {
    s.areas.select(store::kAreaRenta);
    family::F_DECLARAN(s, e.MAPARTADO);
    if (s.MDECLAR == "-") return;
    if (e.MAPARTADO == "DA") F_PANTACOM(s);
    start_declarant(e);
    element_loop(e);
  }
}

}  // namespace

void ENTRAREN(ui::Session& s) {
  EntryState e(s);
  if (xb::Status st = renta(e).set_order(1); !st) {
    s.MMENSAJE = " " + ui::status_text(st);  // shown at the family submenu's prompt
    return;
  }
  set_family_state(s, true);
  s.MMENSAJE.clear();
  for (;;) {
    show_menu_background(s);
    F_PANTA(s, "0 ");
    const std::string key = ask_section(s);
    if (key == "-") break;
    const SectionInfo* section = section_for_menu_key(key);
    if (section == nullptr || section->screen == nullptr) {
      s.MMENSAJE = rt::cp850(" ¡ NO DISPONIBLE !");
      continue;
    }
    e.section = section;
    e.MAPARTADO = std::string(section->code);
    s.MMENUVAL = s.MMENUDECLA;
    if (e.MAPARTADO == "A " && s.MMENUVAL.starts_with("0")) s.MMENUVAL.erase(0, 1);
    s.MMENSAJE = "/ [" + family::F_DECLA(s.MMENUVAL) + "] Declarantes";
    show_menu_background(s);
    F_PANTA(s, e.MAPARTADO);
    s.MPANTAENTR = s.console.screen().save(con::Rect{2, 0, 24, 79});
    declarant_loop(e);
    s.MMENSAJE.clear();
  }
  s.MMENSAJE.clear();
  s.areas.select(store::kAreaLista);
  xb::ignore_status(family_list(s).go_to(s.MREGISLIS),
                    "leaving: the family record is sought again by the next routine that reads it");
}

}  // namespace income
