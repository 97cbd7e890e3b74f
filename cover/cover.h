// Cover and family data entry: the two cover screens, the complementary
// personal data, the NIF check and the code tables, and the creation of a
// new family with its number.
//
// All routines work on the session's current family (MNUMERO, MREGISLIS)
// in work area 5 (LISTA18) and take RENTEXTO from area 2. Family data are
// written only under RECLOCK(0) / ADDREC(0); Esc while editing, or "-" at
// "¿ CORRECTO ?", leaves a screen without saving anything.
#pragma once

#include <string>
#include <string_view>

#include "cover/cover_data.h"
#include "ui/session.h"

namespace cover {

// Entry point of the family submenu "[1]" and of the new-family route
// (MNUMERO 999 on entry: 0 on return when nothing was created).
void ENTRACAR(ui::Session& s);
// First screen; for a new family it also takes the number. Calls DATOS11.
void DATOS1(ui::Session& s, CoverData& c);
// Second screen: children, other relatives, other parent, representative.
void DATOS11(ui::Session& s, CoverData& c);
// Complementary personal data of person 1-12 in a window.
bool F_ADICIO(ui::Session& s, CoverData& c, int person, std::string_view name, std::string_view relationship);
// A hint on the message line of the F_ADICIO window.
bool F_WEADIC(ui::Session& s, std::string_view text);
// The NIF check as a VALID: completes `nif` and refuses it once when it was
// corrected (beeping); accepts it when it was right or has no number.
bool F_NIF(ui::Session& s, std::string& nif);

}  // namespace cover
