// What a calculation needs to know about the family it works on and where its
// data are: the family number, the family's declarant list and the two
// tables, already open with their calculation order.
//
// Invariants: `renta` is controlled by the index on
// str(RENTANUM,3)+str(DECLANUM,1)+APARTADO and `lista` by the index on
// RENTANUM; the calculation moves their current records but never writes.
#pragma once

#include <string>

#include "xbase/table.h"

namespace calc {

class FamilyElements;
struct FamilyList;

struct CalcContext {
  xb::Table& renta;        // the income-element table (this year's or last)
  xb::Table& lista;        // the family list
  int MNUMERO = 0;         // family number
  std::string MMENUDECLA;  // "1", or "012" with a declaring spouse, then the children's digits
  // When set, the family's elements are read from this snapshot of `renta`
  // instead of the table (see FamilyElements).
  const FamilyElements* elements = nullptr;
  // When set, the quota stage takes the family's list records from this
  // snapshot of `lista` (see read_family_list) instead of reading them.
  const FamilyList* list = nullptr;
};

}  // namespace calc
