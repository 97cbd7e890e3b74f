// Moving the cover between the family record of LISTA18 and CoverData, and
// writing the persons onto the declarant records.
//
// Invariants: loading normalises values that older data may hold (see
// normalise); writing touches only the fields each step names, so fields
// carried from earlier data (DELEG, the year, the carried flags) survive.
// The caller holds the record lock before any write.
#pragma once

#include "cover/cover_data.h"
#include "xbase/table.h"

namespace cover {

inline constexpr int kHolder = 1;
inline constexpr int kSpouse = 2;

// The whole cover from the current record (the family record).
xb::Status load_cover(const xb::Table& family, CoverData& c);

// Step 1 of saving the first screen: period, address, holder.
xb::Status write_holder_and_address(xb::Table& family, const CoverData& c);
// Step 3: personal data of holder and spouse, and the spouse fields.
xb::Status write_couple(xb::Table& family, const CoverData& c);
// The holder's or the spouse's declarant record: its own person, the other
// as its spouse, and the community.
xb::Status write_couple_declarant(xb::Table& record, const CoverData& c, int person);
// Second screen on the family record: children, relatives, other parent
// and representative, with their personal data and dates.
xb::Status write_family_blocks(xb::Table& family, const CoverData& c);
// Child n's declarant record (its own person).
xb::Status write_child_declarant(xb::Table& record, const CoverData& c, int child);

// The fixed values of older data made valid (done by load_cover).
void normalise(CoverData& c);

// Days of the period: PERIODO - MINICIO + 1.
double period_days(const CoverData& c);

}  // namespace cover
