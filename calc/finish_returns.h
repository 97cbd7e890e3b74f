// ACABARE, its calculation: every individual return of the family in two
// passes, then the joint return when the family can file one, with the
// results stored in the family list.
//
// First pass, per declarant of MMENUVAL: F_REDCALRE and the first-pass
// fields (the bases, reductions and withholdings the quota step reads back);
// second pass, per declarant: F_REDCALRE, F_CALCUDED in mode "NO" and the
// second-pass fields (quotas, result, the wealth tax's figures); the joint
// return: both stages with both groups of fields and CUOTAEFE in the family
// record. The first pass is complete before any quota is computed, because
// every quota reads the stored individual results (a declarant's own, and
// the bases and obligation of the children who declare).
//
// Invariants:
// - The quota step reads the stored results from an in-memory copy of the
//   family's list records, kept equal to what is written (amounts to the
//   cent), so computing in memory and computing into the table agree.
// - finish_returns() locks every list record of the family before it writes
//   any, and leaves them locked for the choice and the payment questions:
//   the caller releases them (lista.unlock_all()) when the step ends. A
//   lock abandoned through `keep_waiting` writes nothing.
// - A failed write stops the calculation at once with its status.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/calc_context.h"
#include "calc/calc_state.h"
#include "calc/family_list_lock.h"
#include "calc/list_records.h"
#include "xbase/status.h"

namespace calc {

// One row of the results: a declarant ('1'…'8') or the joint return ('0').
struct ReturnLine {
  char digit = '0';
  std::string DECLANOM;  // as stored (code page 850), trailing blanks removed
  char OBLDEC = '-';     // obligation to declare shown for the row
  double CUOTA = 0;      // cell RESULTADO − cell RESORIGEN: to pay (> 0) or to refund (< 0)
};

struct ComputedReturns {
  int MNUMERO = 0;
  std::string MMENUVAL;               // the declarant list without its leading "0"
  std::vector<ReturnLine> declarants;  // in MMENUVAL order
  char CONYUCLA = ' ';
  int children = 0;                   // child rows filled in
  bool child_not_obliged = false;     // a child who declares is not obliged (the ATENCION frame)
  double MTOTCUO = 0;                 // sum of the individual results
  std::optional<ReturnLine> joint;    // when the family can file a joint return
  FamilyRecordNumbers records{};      // the family's list records (0: none)

  // The sum line is shown for a family with a spouse or children.
  bool sum_line() const { return CONYUCLA == '+' || children > 0; }
  // The declarations the family can choose: "I", or "SC" when it can file jointly.
  std::string choices() const { return joint ? "SC" : "I"; }
};

// A couple with a declaring spouse, or a single parent with children, can
// file a joint return.
bool files_jointly(const FamilyRecord& family);

// Finishes the family's returns into `ctx.lista` (open to write).
xb::Result<ComputedReturns> finish_returns(CalcState& s, const CalcContext& ctx, const KeepWaiting& keep_waiting);

// The same calculation with every stored value held in `list` (a snapshot
// of the family's list records, updated as finishing would store them);
// nothing is written. `ctx.lista` is only read.
xb::Result<ComputedReturns> compute_returns_in_memory(CalcState& s, const CalcContext& ctx, FamilyList& list);

}  // namespace calc
