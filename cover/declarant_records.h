// The declarant records of one family in LISTA18: found among the family's
// records (deleted ones too), appended, recalled or deleted, and the status
// rules a saved cover applies to the family's returns.
//
// Invariants: a record is changed only under RECLOCK(0) / ADDREC(0); a
// person removed and added again gets the same record back (recalled).
// The list must show deleted records while these run (ENTRACAR sets it).
#pragma once

#include <cstdint>
#include <string_view>

#include "cover/cover_data.h"
#include "store/record_reader.h"
#include "ui/session.h"
#include "xbase/table.h"

namespace cover {

// Record of declarant `digit` of the family, or 0 when it has none.
xb::Result<std::uint32_t> find_declarant(xb::Table& list, double family, int digit);

// Makes the declarant's record current, live and locked: appended (with
// RENTANUM and DECLANUM, and the family's states reset to not finished in
// `c`) or recalled.
xb::Status take_declarant(ui::Session& s, xb::Table& list, CoverData& c, int digit);
// Deletes the declarant's record when there is one.
xb::Status drop_declarant(ui::Session& s, xb::Table& list, double family, int digit);

// After a declarant record was written: a finished return resting on it
// and not yet printed goes back to not finished. `finished` lists the
// ELEDECLAR values this record's data concern ("IS" holder, "S" spouse and
// children).
void reopen_if_unprinted(const xb::Table& record, CoverData& c, std::string_view finished);

// Last step of a save on the family record (locked): ELEDECLAR and
// PATIMPRES from the memory states, by the rules of the print states.
xb::Status write_family_states(xb::Table& family, const CoverData& c);

// The end of a cover save: the family record at MREGISLIS locked, its states
// written, every lock released and the tables flushed when the setting asks.
xb::Status finish_family_save(ui::Session& s, xb::Table& list, const CoverData& c);

using store::leading_value;

}  // namespace cover
