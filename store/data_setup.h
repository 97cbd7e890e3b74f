// The data files brought into shape at start: the replacement of the family
// list by a newer template (keeping its data, with three earlier
// generations), the first installation from the templates, the set-aside of
// an older layout, the one-time correction of cover data and the opening of
// the four main work areas with their indexes.
//
// Invariants: a step that renames the family list first makes sure that no
// other station has it open, so that no station's writes are lost in a file
// that was just set aside. A missing data file is an error naming it.
#pragma once

#include <string>

#include "store/work_areas.h"
#include "xbase/status.h"

namespace store {

// Start-up step 4: LISTA18.PAI, LISTA18.RES and LISTA18.DBF all present.
xb::Status replace_family_list(const WorkAreas& areas);
// Start-up step 5: first installation, or set-aside / removal of templates.
xb::Status install_or_set_aside(const WorkAreas& areas);
// The correction question is pending while RENRESID.POS is missing.
bool correction_pending(const WorkAreas& areas);
// Answer "+": blanks the eight non-resident flags of every record of the
// list and deletes its index.
xb::Status blank_non_resident_flags(const WorkAreas& areas);
// Answers "+" and "-": RENRESID.NEG becomes RENRESID.POS.
xb::Status settle_correction(const WorkAreas& areas);
// Start-up step 7: areas 2 to 5, indexes created where missing; area 5
// selected.
xb::Status open_work_areas(WorkAreas& areas);
// "+" when one of the import text files is present.
bool import_files_present(const WorkAreas& areas);

}  // namespace store
