// What the quota step reads from the family list: the family record (cover
// data, children and other relatives) and the results the choice of
// declaration stored in a declarant's record (or, for the joint return, in
// the family record).
//
// Invariants: reading moves the list's current record (past the family's
// records) and never writes; a family without its family record, or a
// declarant asked for without a record, is reported as not_found.
#pragma once

#include <array>

#include "calc/calc_context.h"
#include "common/date.h"
#include "store/lista18_layout.h"
#include "xbase/status.h"

namespace calc {

// A row of children (HIJOn…) or of other relatives (OTROn…).
struct RelativeRow {
  bool present = false;  // child: CLA not blank; other: DNI not blank
  char CLA = ' ';        // child rows: '+' declares, '-' does not
  char FAM = ' ';        // relationship code
  char DIS = ' ';        // disability code
  char CON = ' ';        // cohabitation: '0' couple, '1' holder, '2' spouse, '-' no claim
  int RED = 0;           // other rows: other taxpayers who lived with the person
  rt::Date NAC = rt::kEmptyDate, FAL = rt::kEmptyDate, ADO = rt::kEmptyDate;
};

inline constexpr int kChildRows = store::kListChildren;
inline constexpr int kOtherRows = store::kListOtherRelatives;

struct FamilyRecord {
  int COMUNIDAD = 0;
  rt::Date PERIODO = rt::kEmptyDate;
  rt::Date DECLANAC = rt::kEmptyDate;
  char DECLADIS = ' ';
  char CONYUCLA = ' ';
  rt::Date CONYUNAC = rt::kEmptyDate;
  char CONYUDIS = ' ';
  std::array<RelativeRow, kChildRows> children;
  std::array<RelativeRow, kOtherRows> others;
};

// A list record's person and the results stored by the choice of declaration.
struct StoredResults {
  int COMUNIDAD = 0;
  rt::Date DECLANAC = rt::kEmptyDate;
  char DECLADIS = ' ';
  char OBLDEC = ' ';
  double BASEGEN = 0, BASEESP = 0, REDULIM = 0, REDULIQ = 0, RETENCION = 0, ANUHIJOS = 0;
};

inline constexpr int kDeclarantDigits = 9;  // 0 (the family record) to 8

// Every list record of a family, read in one pass over the family.
struct FamilyList {
  FamilyRecord family;
  std::array<bool, kDeclarantDigits> present{};
  std::array<StoredResults, kDeclarantDigits> persons;  // by declarant digit; 0 is the family record

  // The record of declarant `digit`, or not_found when the family has none.
  xb::Result<StoredResults> person(int digit) const;
};

xb::Result<FamilyList> read_family_list(const CalcContext& ctx);

// The end of the family's tax period (PERIODO of the family record; the
// empty date when not recorded): from ctx.list when the caller took a
// snapshot of the family list, otherwise read from `lista`, which it moves.
xb::Result<rt::Date> read_period_end(const CalcContext& ctx);

// The year of a date, 0 for the empty date.
int year_of(rt::Date d);

}  // namespace calc
