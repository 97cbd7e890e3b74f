// The frame every section screen shares: summing a declarant's section,
// loading an element into memory, running its groups of fields, ending,
// saving and deleting it, and showing amounts at their places.
//
// Invariants: the element is written only by F_FINALELE, after the
// confirmation " ", under RECLOCK(0) / ADDREC(0); Esc in any form of the
// element leaves the file and the summary as they were. A new element whose
// text begins with a blank is never created.
#pragma once

#include <string>
#include <string_view>

#include "console/get.h"
#include "income_entry/entry_state.h"
#include "xbase/table.h"

namespace income {

inline constexpr int kValorOffset = 10;       // VALORn is field 10 + n
inline constexpr std::string_view kAmount = "9999,999.99";

xb::Table& renta(EntryState& e);
bool editing(const EntryState& e);  // MPASA "-" and no deletion under way

// Sums the section's first n values over its records from MREGIS into A_SUM
// and raises MNUEVOELE to the highest element number.
void F_SUMAS(EntryState& e, int n);
// Loads the element at MREGISELE (or a blank one numbered MNUEVOELE + 1)
// and cuts MTEXTO into A_TEXTOELE by the widths.
void F_INICIELE(EntryState& e, int offset, int n);
// Runs the pending fields as one form in edit mode; otherwise drops them.
void F_GRUPO(EntryState& e);
// Ends the element: true to leave it, false to show it again for editing.
bool F_FINALELE(EntryState& e, int offset, int n, std::string* description);
// VALID of the first description field: emptied while editing, it clears
// the element and ends the form. Always true.
bool F_ELIMINA(EntryState& e, const std::string& description);

// Cuts MTEXTO into A_TEXTOELE and puts it back together.
void split_text(EntryState& e);
void compose_text(EntryState& e);
// Marks the family record after a save: the wealth return is to be
// finished again (or activated, when the element is a wealth item).
void mark_family_saved(EntryState& e, bool wealth_item);

// Draws an amount with a picture at row, col.
void show_amount(EntryState& e, int row, int col, double value, std::string_view picture = kAmount);
// The usual amount field: help kind 4 ("(+) Calculadora") and `valid`.
con::Get& amount_field(EntryState& e, int row, int col, double& var, std::function<bool()> valid,
                       std::string name, std::string_view help = {});
// Element number (picture "999") or the summary word at row, col.
void show_element_number(EntryState& e, int row, int col);
void show_summary_word(EntryState& e, int row, int col, std::string_view none, std::string_view all);

double r2(double v);  // ROUND(v, 2)

}  // namespace income
