// The income-data menu ENTRAREN and the routines of its frame that other
// subsystems call: the screen painter and the Esc handler of entry forms.
//
// ENTRAREN works on the session's current family (MNUMERO, MREGISLIS,
// MMENUDECLA) with RENTA18 in area 3, LISTA18 in area 5 and RENTEXTO in
// area 2. Every record it writes is locked first (RECLOCK(0) / ADDREC(0)).
#pragma once

#include <string>
#include <string_view>

#include "console/get.h"
#include "ui/session.h"

namespace income {

// "[2] Datos de Renta" of the family submenu.
void ENTRAREN(ui::Session& s);

// Paints the screen of a RENTEXTO key: title centred on row 3, the next 17
// records on rows 5 to 21, row 23 cleared. The selected work area is kept.
bool F_PANTA(ui::Session& s, std::string_view key);
// Esc of the entry forms: MPASA "+" and the form ends.
void F_ESCAREN(ui::Session& s, con::HotKeyContext& ctx);

}  // namespace income
