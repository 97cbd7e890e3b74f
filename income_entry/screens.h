// Routines of the income-data menu shared by its units: the element prompt
// and list, the community lines, the section marks and the wealth line.
#pragma once

#include <string>

#include "income_entry/entry_state.h"

namespace income {

// Element prompt: MELEMENTO -1 leave, 999/9999 new (MREGISELE 0), or an
// existing element with MREGISELE on its record.
void F_ELEMENTO(EntryState& e);
// The window listing the declarant's elements; "¡ NO TIENE ! " in
// `message` when there are none. The window stays open.
void LOCAELEM(EntryState& e, std::string& message);
// The autonomous-community lines of the "DA" screen; saves MPANTAENTR again.
void F_PANTACOM(ui::Session& s);
// "." at the menu: "->" beside the sections that hold data.
void F_MOSTRARE(ui::Session& s);
// Insert at the element prompt of the activity sections: an element loaded
// from the section's import table; false when none was loaded.
bool F_IMPORTAR(EntryState& e);
// Whether the element prompt offers the import (F_ELEMIMPO).
bool import_offered(const EntryState& e);
// The wealth line of row 5 (sections with a wealth link); false after Esc.
bool F_PATRI(EntryState& e);
// "+" on the wealth line: a free wealth item of the declarant becomes the
// element's wealth item.
void F_ASIGPATR(EntryState& e);

}  // namespace income
