// F_ACUMRENT: the sums of one section group into the calculation state —
// cells of A_LIQUI, the per-declarant arrays, A_DC, the section flags and the
// memvars of the obligation to declare.
//
// Invariant: a section code without a rule is passed over without effect;
// sections_wanted() tells the reader which codes have a rule and how many
// VALOR fields each needs.
#pragma once

#include <optional>
#include <string_view>

#include "calc/calc_state.h"
#include "calc/section_reading.h"

namespace calc {

std::optional<int> sections_wanted(std::string_view apartado);

// Adds the group to the state. The state's per-declarant arrays must have
// an entry for the group's position.
void F_ACUMRENT(CalcState& s, const SectionGroup& g);

}  // namespace calc
