// F_CUOTAGEN: the quotas of a declaration from its liquidable bases — the
// general base and the applied minimum through the state scale and the
// community's scale, the savings base through the savings scale, the
// exempt income with progressivity and the average rates.
//
// Invariants: reads cells ANUALHIJ, BASLIQGRA, BASLIQAHO, RENEXEPRO,
// MINAPLGEN, MINAPLAHO, MINAPLGAU, MINAPLAAU and MCOMUNIDAD; writes only the
// quota and scale-detail cells and the average rates MTIPMEDA/B/C, every one
// of them on each call. A community without a scale leaves the autonomous
// cells as they were (the quota step has zeroed them).
#pragma once

#include "calc/calc_state.h"
#include "calc/law/scales.h"

namespace calc {

// Cells that receive one application of a scale; 0 = not stored.
struct ScaleCells {
  int quota = 0;
  int floor_quota = 0;
  int floor = 0;
  int rate = 0;
};

// The quota of `base` by `scale`: 0 for a base of zero or less; otherwise
// the quota at the floor of the first bracket whose upper limit is at least
// the base, plus ROUND((base − floor) × rate, 2).
double scale_quota(const law::Scale& scale, double base);

// Applies `scale` to `base` and stores the quota and the bracket details in
// the cells named by `cells`.
void apply_scale(Numbered<kLiquiCells>& A_LIQUI, const law::Scale& scale, double base, const ScaleCells& cells);

// The autonomous scale of a community code, or nullptr when it has none.
const law::Scale* autonomous_scale(int MCOMUNIDAD);

// Communities whose autonomous part is merged into the state part
// (non-residents and the change-of-residence regime).
bool merges_into_state(int MCOMUNIDAD);

void F_CUOTAGEN(CalcState& s);

}  // namespace calc
