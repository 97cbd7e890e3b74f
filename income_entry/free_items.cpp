// F_ASIGPATR: a free wealth item of the declarant (a record with APARTADO
// "  ") becomes the wealth item of the element being entered.
//
// Invariants: a new element takes over the free record itself (no copy);
// an existing element takes its key, text and value and the free record is
// deleted. Both are written under RECLOCK(0). The free record is deleted only
// after the element holds the item, so a failed write never loses it; the
// first failure stops the assignment and is reported once.
#include <vector>

#include "common/decimal.h"
#include "common/cp850.h"
#include "income_entry/frame.h"
#include "income_entry/income_entry.h"
#include "store/wealth_keys.h"
#include "income_entry/screens.h"
#include "ui/fields.h"
#include "ui/record_locking.h"
#include "store/record_reader.h"
#include "ui/windows.h"
#include "ui/settings_io.h"
#include "ui/write_report.h"

namespace income {
namespace {

using store::text_of;
using store::number_of;

// A list row runs from column 1 to 78: the amount's picture ends at 78.
constexpr int kPageLines = 10, kFirstRow = 9, kRowWidth = 78;


std::vector<std::uint32_t> free_items(EntryState& e) {
  std::vector<std::uint32_t> records;
  xb::Table& t = renta(e);
  const std::string key = rt::str(e.s.MNUMERO, 3, 0) + e.s.MDECLAR + "  ";
  auto found = t.seek(key);
  while (found && *found && !t.eof() && text_of(t, "APARTADO") == "  " &&
         number_of(t, "RENTANUM") == e.s.MNUMERO && rt::str(number_of(t, "DECLANUM"), 1, 0) == e.s.MDECLAR) {
    records.push_back(t.recno());
    if (!t.skip(1).is_ok()) break;
  }
  return records;
}

void show_page(EntryState& e, const std::vector<std::uint32_t>& items, std::size_t first) {
  xb::Table& t = renta(e);
  for (int i = 0; i < kPageLines; ++i) {
    const int row = kFirstRow + i;
    e.s.console.say(row, 1, std::string(kRowWidth, ' '));
    if (first + i >= items.size() || !t.go_to(items[first + i]).is_ok()) continue;
    e.s.console.say(row, 1, rt::str(items[first + i], 5, 0));
    e.s.console.say(row, 7, text_of(t, "TEXTO").substr(0, 60));
    show_amount(e, row, 67, number_of(t, "VALOR"), "9,999,999.99");
  }
}

// The free record becomes the new element's record.
xb::Status adopt_free_record(EntryState& e, std::uint32_t record) {
  xb::Table& t = renta(e);
  xb::Status st = ui::RECLOCK(e.s, t, 0);
  if (st) st = t.set_text("APARTADO", e.MAPARTADO);
  if (st) st = t.set_number("ELEMENTO", e.MNUEVOELE + 1);
  if (st) st = t.commit();
  if (!st) return st;
  e.MNUEVOELE += 1;
  e.MELEMENTO = e.MNUEVOELE;
  e.MREGISELE = record;
  return st;
}

// The element's record takes the item; only then is the free record deleted.
xb::Status move_into_element(EntryState& e, std::uint32_t record) {
  xb::Table& t = renta(e);
  xb::Status st = t.go_to(e.MREGISELE);
  if (st) st = ui::RECLOCK(e.s, t, 0);
  if (st) st = t.set_text("CLAVE", e.MCLAVE);
  if (st) st = t.set_text("TEXTO", e.MTEXTO);
  if (st) st = t.set_number("VALOR", e.MVALOR);
  if (st) st = t.commit();
  if (st) st = t.go_to(record);
  if (st) st = ui::RECLOCK(e.s, t, 0);
  if (st) st = t.delete_record();
  if (st) st = t.commit();
  return st;
}

void take_item(EntryState& e, std::uint32_t record) {
  ui::Session& s = e.s;
  xb::Table& t = renta(e);
  if (!ui::report_write(s, t.go_to(record))) return;
  e.MCLAVE = text_of(t, "CLAVE");
  e.MTEXTO = text_of(t, "TEXTO");
  e.MTEXTO.resize(70, ' ');
  e.MVALOR = number_of(t, "VALOR");
  e.MVALORANT = number_of(t, "VALORANT");
  xb::Status st = e.MREGISELE == 0 ? adopt_free_record(e, record) : move_into_element(e, record);
  const xb::Status unlocked = t.unlock_all();
  if (st) st = unlocked;
  if (!ui::report_write(s, st)) return;
  auto found = t.seek(e.MAMBITO);
  s.MREGIS = found && *found ? t.recno() : 0;
  e.MCLAVE = store::F_DEVUPA(e.MCLAVE);
  mark_family_saved(e, true);
  ui::report_write(s, ui::flush_if_wanted(s));
  e.MGUARDA = "+";
}

}  // namespace

void F_ASIGPATR(EntryState& e) {
  ui::Session& s = e.s;
  ui::F_ABRECUAD(s, 4, 0, 22, 79,
                    " ELEMENTO : " + rt::str(e.MELEMENTO, 3, 0) + "/ ASIGNACION DE PATRIMONIO LIBRE ");
  s.console.say(8, 1, rt::cp850("Rgtro.    Descripción                                                Valor"));
  const std::vector<std::uint32_t> items = free_items(e);
  std::size_t first = 0;
  std::string message = items.empty() ? rt::cp850("¡ NO HAY LIBRES !") : std::string();
  show_page(e, items, first);
  for (;;) {
    double answer = 0;
    s.console.say(21, 1, std::string(kRowWidth, ' '));
    s.console.say(21, 4, rt::cp850("¿ REGISTRO ?        (.) Buscar /(-) Salir ") + message);
    message.clear();
    s.console.settings().confirm = false;
    for (con::Key k : {'-', '.'}) ui::bind_key(s, k, ui::F_SETMENU);
    ui::F_GET(s, 21, 17, &answer, "9,999", {}, [&answer] { return answer >= 1 && answer <= 9998; });
    ui::F_READ(s);
    for (con::Key k : {'-', '.'}) s.console.unbind(k);
    s.console.settings().confirm = s.MMEMCONFIR == "+";
    if (answer == -1) break;
    if (answer == 0) {
      first = first + kPageLines < items.size() ? first + kPageLines : 0;
      show_page(e, items, first);
      continue;
    }
    const auto record = static_cast<std::uint32_t>(answer);
    if (std::find(items.begin(), items.end(), record) == items.end()) {
      message = rt::cp850("¡ NO VALIDO !");
      continue;
    }
    take_item(e, record);
    break;
  }
  ui::F_CIERCUAD(s);
}

}  // namespace income
