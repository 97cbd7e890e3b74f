// PREPABAN: the bank account of each declarant (and of the couple, "0"),
// kept in a record of the income table with CLAVE "BA" and TEXTO the 22
// characters after "ES": two check digits and the twenty digits of the
// account. An account whose IBAN check digits do not agree is refused with
// a message before anything is stored; an account typed all blank deletes
// the stored one. An old record holding only the twenty digits behind two
// blanks is completed with its check digits and written back before it is
// shown.
#include <array>
#include <string>

#include "common/decimal.h"
#include "common/cp850.h"
#include "family/family.h"
#include "finishing/finishing.h"
#include "finishing/finishing_screen.h"
#include "finishing/iban.h"
#include "store/record_reader.h"
#include "ui/fields.h"
#include "ui/prompts.h"
#include "ui/record_locking.h"
#include "ui/settings_io.h"
#include "ui/windows.h"
#include "ui/write_report.h"

namespace finishing {
namespace {

constexpr char kBankKey[] = "BA";
constexpr std::size_t kWealthOrder = 3;  // PATRI18: family + declarant + CLAVE
constexpr int kAccountRow = 10;

struct Part {
  int col;
  const char* picture;
  const char* help;  // UTF-8
};

constexpr std::array<Part, 6> kParts = {{
    {34, "##", "ES+2 nuevos dígitos"},
    {37, "####", "Entidad Bancaria"},
    {42, "####", "Sucursal"},
    {47, "####", "Numero de Cuenta"},
    {52, "####", "Numero de Cuenta"},
    {57, "####", "Numero de Cuenta"},
}};

using Parts = std::array<std::string, 6>;

struct TextLine {
  int row;
  const char* text;
};

constexpr TextLine kTexts[] = {
    {10, "IBAN Cuenta Bancaria: ES"},
    {13, "1.- Es obligatoria la Cuenta Bancaria para Rentas a devolver."},
    {15, "2.- En PDF, en caso de Rentas o Patrimonios a Ingresar, si no"},
    {16, "    figura Cuenta Bancaria es obligatorio el pago en Efectivo."},
    {18, "3.- El programa de la AEAT en PDF controla la validez del IBAN."},
};

Parts split(const std::string& text) {
  std::string t = text;
  t.resize(22, ' ');
  return {t.substr(0, 2), t.substr(2, 4), t.substr(6, 4), t.substr(10, 4), t.substr(14, 4), t.substr(18, 4)};
}

std::string joined(const Parts& p) {
  std::string t;
  for (const std::string& part : p) t += part;
  return t;
}

bool blank(const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; }

bool digits_only(std::string_view t) { return t.find_first_not_of("0123456789") == std::string_view::npos; }

// The record of the declarant's account, or 0.
xb::Result<std::uint32_t> find_account(ui::Session& s, char digit) {
  xb::Table& renta = income_table(s);
  const std::size_t order_before = renta.order();
  if (xb::Status st = renta.set_order(kWealthOrder); !st) return st;
  auto found = renta.seek(rt::str(s.MNUMERO, 3, 0) + digit + kBankKey);
  const std::uint32_t record = found && *found ? renta.recno() : 0;
  const xb::Status back = renta.set_order(order_before);
  if (!found) return found.status();
  if (!back) return back;
  return record;
}

// Another station may have removed the account while this one waited.
xb::Status still_the_account(ui::Session& s, const xb::Table& renta, char digit) {
  if (!renta.deleted() && store::number_of(renta, "RENTANUM") == s.MNUMERO &&
      store::number_of(renta, "DECLANUM") == digit - '0' && store::text_of(renta, "CLAVE") == kBankKey)
    return {};
  return xb::Status(xb::Errc::not_found, "la cuenta bancaria ha cambiado en otro puesto");
}

// A failed change leaves the record as it was; a record appended for it is
// left deleted rather than blank.
void drop_changes(xb::Table& renta, bool appended) {
  renta.discard_changes();
  if (!appended) return;
  xb::Status st = renta.delete_record();
  if (st) st = renta.commit();
  xb::ignore_status(st, "the write has already failed; a blank record is harmless to every reader");
}

xb::Status write_text(ui::Session& s, std::uint32_t record, char digit, const std::string& text) {
  xb::Table& renta = income_table(s);
  xb::Status st;
  bool appended = false;
  if (record == 0) {
    st = ui::ADDREC(s, renta, 0);
    appended = st.is_ok();
    if (st) st = renta.set_number("RENTANUM", s.MNUMERO);
    if (st) st = renta.set_number("DECLANUM", digit - '0');
    if (st) st = renta.set_text("CLAVE", kBankKey);
  } else {
    st = renta.go_to(record);
    if (st) st = ui::RECLOCK(s, renta, 0);
    if (st) st = renta.go_to(record);  // read again under the lock
    if (st) st = still_the_account(s, renta, digit);
  }
  if (st) st = blank(text) ? renta.delete_record() : renta.set_text("TEXTO", text);
  if (st) st = renta.commit();
  if (!st) drop_changes(renta, appended);
  const xb::Status unlocked = renta.unlock_all();
  if (st) st = unlocked;
  if (st) st = ui::flush_if_wanted(s);
  return st;
}

// The stored text; an old one of two blanks and the twenty digits is
// completed with its check digits and written back.
xb::Result<std::string> stored_text(ui::Session& s, std::uint32_t record, char digit) {
  if (record == 0) return std::string();
  xb::Table& renta = income_table(s);
  if (xb::Status st = renta.go_to(record); !st) return st;
  std::string text = store::text_of(renta, "TEXTO");
  text.erase(text.find_last_not_of(' ') + 1);
  if (text.size() == 2 + kAccountDigits && text.starts_with("  ") && digits_only(text.substr(2))) {
    text = iban_check_digits(text.substr(2)) + text.substr(2);
    if (xb::Status st = write_text(s, record, digit, text); !st) return st;
  }
  return text;
}

void show_parts(ui::Session& s, const Parts& p) {
  for (std::size_t i = 0; i < kParts.size(); ++i) s.console.say(kAccountRow, kParts[i].col, p[i]);
}

// Edits the parts; false when Esc gave up.
bool edit(ui::Session& s, Parts& p) {
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    const std::string help = rt::cp850(kParts[i].help);
    ui::F_GET(s, kAccountRow, kParts[i].col, &p[i], kParts[i].picture, [&s, help] {
      ui::show_message(s, help);
      return true;
    });
  }
  return ui::F_READ(s).last_key != con::key::kEsc;
}

// Asks until the account is blank or its IBAN agrees; false when given up.
bool typed_account(ui::Session& s, Parts& p) {
  for (;;) {
    if (!edit(s, p)) return false;
    const std::string text = joined(p);
    if (blank(text) || iban_valid(text.substr(0, 2), text.substr(2))) return true;
    show_until_key(s, "¡ IBAN NO VALIDO ! Los dígitos de control ES no corresponden a la cuenta");
  }
}

xb::Status one_declarant(ui::Session& s, char digit) {
  auto record = find_account(s, digit);
  if (!record) return record.status();
  auto text = stored_text(s, *record, digit);
  if (!text) return text.status();
  Parts parts = split(*text);
  show_parts(s, parts);
  if (*record != 0) {
    ui::F_CORRECTO(s, " +-");
    if (s.MOPCION != "+") return {};
  }
  if (!typed_account(s, parts)) return {};
  const std::string typed = joined(parts);
  if (*record == 0 && blank(typed)) return {};
  ui::show_message(s, "GUARDANDO . . . ");
  return write_text(s, *record, digit, blank(typed) ? std::string() : typed);
}

}  // namespace

bool PREPABAN(ui::Session& s) {
  show_title_screen(s, " 1.4.- ACABAR DECLARACIONES : DOMICILIACION BANCARIA ");
  for (const TextLine& line : kTexts) s.console.say(line.row, 10, rt::cp850(line.text));
  const std::string menu_before = s.MMENUVAL;
  const con::SavedRegion entry_before = s.MPANTAENTR;
  s.MMENUVAL = s.MMENUDECLA.starts_with("0") ? s.MMENUDECLA : "0" + s.MMENUDECLA;
  s.MPANTAENTR = s.console.screen().save(con::Rect{2, 0, 24, 79});
  bool ok = true;
  for (;;) {
    family::F_DECLARAN(s, "xx");
    if (s.MDECLAR == "-") break;
    s.console.screen().restore(2, 0, s.MPANTAENTR);
    ok = ui::report_write(s, one_declarant(s, s.MDECLAR[0]));
    if (!ok) break;
  }
  s.MMENUVAL = menu_before;
  s.MPANTAENTR = entry_before;
  return ok;
}

}  // namespace finishing
