// F_IMPORTAR: an activity element of sections "D1", "D2", "D4" and "D5"
// loaded from the import table another program prepared (work area 7).
//
// Invariants: the import table is opened read-only and closed on every way
// out; nothing is written here — the loaded element is saved, like any new
// one, only when the operator confirms it.
#include <array>
#include <filesystem>

#include "common/decimal.h"
#include "common/cp850.h"
#include "income_entry/frame.h"
#include "income_entry/screens.h"
#include "ui/fields.h"
#include "store/record_reader.h"
#include "ui/windows.h"
#include "store/data_files.h"
#include "store/other_layouts.h"

namespace income {
namespace {

using store::text_of;

struct ImportSource {
  std::string_view section, table;
};
constexpr std::array<ImportSource, 4> kSources{{
    {"D1", store::kImportTables[0]}, {"D2", store::kImportTables[1]},
    {"D4", store::kImportTables[2]}, {"D5", store::kImportTables[3]},
}};
// Amounts held in VALOR1, VALOR2 and VALOR3 of an import record.
constexpr std::array<std::pair<const char*, int>, 3> kAmountFields{{{"VALOR1", 10}, {"VALOR2", 10}, {"VALOR3", 13}}};
constexpr double kLeave = -1, kLimit = 9999;


std::string fit(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string left_aligned(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

// Text adjustments of the imported description (positions 1-based).
std::string adjusted_text(std::string_view section, std::string t) {
  t = fit(std::move(t), 70);
  if (section == "D5") {
    if (t[18] != ' ') t = t.substr(0, 18) + " " + t.substr(19);
    return t;
  }
  t = fit(t.substr(0, 27) + fit(left_aligned(t.substr(27, 6)), 6) + t.substr(33, 7), 40) + std::string(30, ' ');
  if (t[30] != '.') t = t.substr(0, 30) + "." + t.substr(30, 2) + t.substr(36);
  return fit(std::move(t), 70);
}

void load(EntryState& e, const xb::Table& t) {
  e.MELEMENTO = e.MNUEVOELE + 1;
  e.MCLAVE = "  ";
  e.MTEXTO = adjusted_text(e.MAPARTADO, text_of(t, "TEXTO") + std::string(10, ' '));
  e.MVALOR = e.MVALORANT = 0;
  const std::size_t n = e.A_ELEMENTO.size();
  std::size_t k = 1;
  for (const auto& [field, count] : kAmountFields) {
    const std::string amounts = text_of(t, field);
    for (int i = 0; i < count; ++i, ++k) {
      const std::size_t at = static_cast<std::size_t>(i) * store::kImportAmountWidth;
      const std::string one = at < amounts.size() ? amounts.substr(at, store::kImportAmountWidth) : std::string();
      if (k < n) e.A_ELEMENTO[k] = rt::parse_decimal(one).value_or(0);
    }
  }
  e.A_ELEANTE.assign(n, 0.0);
}

void missing_file(ui::Session& s) {
  s.console.say(9, 29, "NO EXISTE EL FICHERO");
  s.console.say(10, 29, "DE IMPORTACION.");
  s.console.say(12, 29, "Pulse una tecla");
  ui::write_aviso(s);
  ui::write_aviso(s);
  s.console.wait_key();
}

double ask_number(ui::Session& s) {
  double number = 0;
  s.console.say(15, 28, std::string(25, ' '));
  s.console.say(15, 28, rt::cp850("¿ NUMERO ?       (-) Salir"));
  s.console.settings().confirm = false;
  ui::bind_key(s, '-', ui::F_SETMENU);
  ui::F_GET(s, 15, 39, &number, "9999", {}, [&number] { return number > 0 && number < kLimit; });
  ui::F_READ(s);
  s.console.unbind('-');
  s.console.settings().confirm = s.MMEMCONFIR == "+";
  s.console.say(13, 28, std::string(25, ' '));
  return number;
}

}  // namespace

bool F_IMPORTAR(EntryState& e) {
  ui::Session& s = e.s;
  std::string_view table;
  for (const ImportSource& src : kSources) {
    if (src.section == e.MAPARTADO) table = src.table;
  }
  if (table.empty()) return false;
  ui::F_ABRECUAD(s, 5, 27, 16, 53, " IMPORTAR DATOS ");
  const std::string path = s.areas.path(std::string(table) + ".DBF");
  auto opened = xb::Table::open(path, xb::Access::read_only);
  if (!std::filesystem::exists(path) || !opened) {
    missing_file(s);
    ui::F_CIERCUAD(s);
    return false;
  }
  s.areas.put(store::kAreaImport, std::move(*opened));
  xb::Table& t = *s.areas.get(store::kAreaImport);
  s.console.say(9, 29, rt::cp850("Indique el Número del"));
  s.console.say(10, 29, "Declarante en el otro");
  s.console.say(11, 29, "Programa de Origen");
  bool loaded = false;
  for (;;) {
    const double number = ask_number(s);
    if (number == kLeave) break;
    auto found = t.locate([number](const xb::Table& r) {
      return rt::parse_decimal(text_of(r, "NUMERO")).value_or(-1) == number;
    });
    if (found && *found) {
      load(e, t);
      loaded = true;
      break;
    }
    s.console.say(13, 29, rt::cp850("¡ NO EXISTE !"));
  }
  xb::ignore_status(s.areas.close(store::kAreaImport), "the import table was only read");
  ui::F_CIERCUAD(s);
  return loaded;
}

}  // namespace income
