// The income-data menu ENTRAREN and the routines of its frame that other
// subsystems call: the screen painter, the Esc handler of entry forms and
// the wealth-key conversions and titles.
//
// ENTRAREN works on the session's current family (MNUMERO, MREGISLIS,
// MMENUDECLA) with RENTA18 in area 3, LISTA18 in area 5 and RENTEXTO in
// area 2. Every record it writes is locked first (RECLOCK(0) / ADDREC(0)).
#pragma once

#include <string>
#include <string_view>

#include "console/get.h"
#include "shell/session.h"

namespace income {

// "[2] Datos de Renta" of the family submenu.
void ENTRAREN(shell::Session& s);
// Puts ENTRAREN into the menus' routine table.
void install(shell::MenuRoutines& routines);

// Paints the screen of a RENTEXTO key: title centred on row 3, the next 17
// records on rows 5 to 21, row 23 cleared. The selected work area is kept.
bool F_PANTA(shell::Session& s, std::string_view key);
// Esc of the entry forms: MPASA "+" and the form ends.
void F_ESCAREN(shell::Session& s, con::HotKeyContext& ctx);

// Wealth keys: display form ("E", "F1") to stored form ("D ", "E1") and
// back; an unknown key is returned unchanged.
std::string F_ADAPPA(std::string_view display);
std::string F_DEVUPA(std::string_view stored);
// "1" the title of the wealth section, "2" the heading of its description
// column, "3" its code in the wealth form; unknown keys give "". Any other
// `what` gives "T" (true).
std::string F_TITULPAT(std::string_view stored, std::string_view what);

}  // namespace income
