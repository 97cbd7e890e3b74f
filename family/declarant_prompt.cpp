// The declarant prompt F_DECLARAN, the table of declarants F_LOCADECL and
// the digit list F_DECLA.
//
// Both routines work in area 5 (the family list) and give the caller its
// own area back. The table of declarants stays open until the prompt's next
// answer closes it.
#include <string>

#include "common/decimal.h"
#include "common/cp850.h"
#include "ui/fields.h"
#include "family/family.h"
#include "ui/prompts.h"
#include "store/record_reader.h"
#include "ui/windows.h"
#include "store/data_files.h"

namespace family {

using namespace ui;  // the screen framework this code is written in

namespace {

constexpr int kTableLastRow = 19;

xb::Table& family_list(Session& s) { return *s.areas.get(store::kAreaLista); }


// Moves from the family record to the record of the declarant digit among
// the family's records; false (at the end of the family) when it has none.
bool find_declarant(Session& s, int digit) {
  xb::Table& list = family_list(s);
  if (!list.go_to(s.MREGISLIS).is_ok()) return false;
  if (digit == 0) return true;
  while (list.skip(1).is_ok() && !list.eof() && store::number_of(list, "RENTANUM") == s.MNUMERO) {
    if (store::number_of(list, "DECLANUM") == digit) return true;
  }
  return false;
}

std::string label_of(Session& s, int digit) {
  switch (digit) {
    case 0: return "MATRIM.";
    case 1: return "DECLAR.";
    case 2: return "CONYUG.";
  }
  const int child = digit - 2;
  return store::text_of(family_list(s), ("HIJO" + std::to_string(child) + "PAR").c_str()) + " " + std::to_string(child);
}

// "->" when the declarant has data in the section (RENTA18, current order).
bool has_section_data(Session& s, char digit, std::string_view section) {
  if (section == "xx") return false;
  xb::Table& renta = *s.areas.get(store::kAreaRenta);
  auto found = renta.seek(rt::str(s.MNUMERO, 3, 0) + digit + std::string(section));
  return found && *found;
}

void ask_declarant(Session& s) {
  show_message(s, rt::cp850("¿DECLARANTE?  [ ]  [.] Buscar /[-] Salir ") + s.MMENSAJE);
  const std::string accepted = ".-" + s.MMENUVAL;
  F_GET(s, kMessageRow, kAnswerCol, &s.MDECLAR, "#", {}, [&s, accepted] { return F_MENU(s, s.MDECLAR, accepted); },
        "MDECLAR");
  F_READ(s);
  F_CIERCUAD(s);
}

}  // namespace

std::string F_DECLA(std::string_view digits) {
  std::string out;
  for (char d : digits) {
    if (!out.empty()) out += '/';
    out += d;
  }
  return out;
}

bool F_DECLARAN(Session& s, std::string_view section) {
  const int caller_area = s.areas.selected();
  s.areas.select(store::kAreaLista);
  show_family_line(s);
  if (!s.MPANTAENTR.empty()) s.console.screen().restore(2, 0, s.MPANTAENTR);
  write_aviso(s);
  s.console.settings().confirm = false;
  for (;;) {
    ask_declarant(s);
    if (s.MDECLAR != ".") break;
    F_LOCADECL(s, section);
  }
  s.console.settings().confirm = s.MMEMCONFIR == "+";
  if (s.MDECLAR == "-") {
    s.areas.select(caller_area);
    return true;
  }
  const int digit = s.MDECLAR[0] - '0';
  xb::ignore_status(family_list(s).go_to(s.MREGISLIS),
                    "the declarant is sought next; a read error shows as a declarant not found");
  s.MPERCE = label_of(s, digit);
  const bool found = find_declarant(s, digit);
  s.MMENSAJE = "/ [" + F_DECLA(s.MMENUVAL) + "] Declarantes";
  const std::string name = digit == 0 ? s.MNOMBRE : found ? store::text_of(family_list(s), "DECLANOM") : std::string();
  s.console.say(1, 1, std::string(78, ' '));
  s.console.say(1, 4, "Declarante : ");
  s.console.say(1, 17, rt::str(s.MNUMERO, 3, 0));
  s.console.say(1, 20, "/" + s.MDECLAR + ".- " + s.MPERCE + ": " + name);
  s.areas.select(caller_area);
  return true;
}

bool F_LOCADECL(Session& s, std::string_view section) {
  if (s.MDECLAR != ".") return false;
  const int caller_area = s.areas.selected();
  s.areas.select(store::kAreaLista);
  xb::Table& list = family_list(s);
  xb::ignore_status(list.go_to(s.MREGISLIS), "the table is read from here; a read error shows as a short table");
  F_ABRECUAD(s, 7, 35, 22, 79, " TABLA DE DECLARANTES ");
  write_aviso(s);
  s.console.say(10, 36, "Declar.Nombre ");
  int row = 11;
  if (s.MMENUVAL.find('0') != std::string::npos) {
    s.console.say(row, 41, "0 MATRIMONIO EN CONJUNTO");
    if (has_section_data(s, '0', section)) s.console.say(row, 39, "->");
    ++row;
  }
  while (list.skip(1).is_ok() && !list.eof() && store::number_of(list, "RENTANUM") == s.MNUMERO && row <= kTableLastRow) {
    const char digit = static_cast<char>('0' + static_cast<int>(store::number_of(list, "DECLANUM")));
    s.console.say(row, 41, std::string(1, digit));
    s.console.say(row, 43, store::text_of(list, "DECLANOM"));
    if (has_section_data(s, digit, section)) s.console.say(row, 39, "->");
    ++row;
  }
  for (; row <= kTableLastRow; ++row) s.console.say(row, 36, std::string(43, ' '));
  s.areas.select(caller_area);
  s.MDECLAR = " ";
  return false;
}

}  // namespace family
