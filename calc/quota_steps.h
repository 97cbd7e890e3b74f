// The steps of F_CALCUDED, in the order it runs them, each over the
// calculation state. Split out so that each step reads on its own and can be
// exercised with the cells it starts from.
#pragma once

#include <string_view>

#include "calc/quota_stage.h"
#include "calc/list_records.h"

namespace calc {

// Who the set is: its kind and the declarant digit of an individual set
// (MDECLAR; '0' for the joint set).
struct SetPerson {
  SetKind kind = SetKind::individual;
  char MDECLAR = '1';
  bool joint() const { return kind == SetKind::joint; }
};

// The cells and arrays this stage rebuilds become 0.
void reset_quota_cells(CalcState& s);

// Sections A, C1, E4, J2, J4, M4, M5, DA, OD and DC read again.
xb::Status reread_quota_sections(CalcState& s, const CalcContext& ctx, std::string_view set);

// Personal minimum and disability of the declarant (and of the
// spouse in a joint set), with the joint-declaration reduction.
// `person` is the family record's holder for the joint set, else the
// declarant's own record.
void personal_minimum(CalcState& s, const SetPerson& who, const FamilyRecord& family, const StoredResults& person);

// Descendants and ascendants; a child who declares has its
// stored base and obligation read from its own list record.
xb::Status family_minimums(CalcState& s, const SetPerson& who, const FamilyList& list);

// Stored values of the declarant and the reduction for obtaining
// work income. `period_end` is MPERITRA.
void work_income_reduction(CalcState& s, const StoredResults& stored, rt::Date period_end);

// Negative balances compensated in the general base.
void general_compensation(CalcState& s);

// Base reductions, minimums applied, liquidable bases and quotas
// (the rent deduction included, F_CUOTAGEN last).
void base_reductions_and_quota(CalcState& s, ReductionMode mode, const StoredResults& stored);

// The rent deduction, computed with the base reductions because it depends
// only on the taxable bases (general plus savings).
double rent_deduction(double taxable_bases, double rent_paid);

// The deductions.
void deductions(CalcState& s);

// Liquid, resulting and differential quotas and the result.
void result_of_return(CalcState& s);

}  // namespace calc
