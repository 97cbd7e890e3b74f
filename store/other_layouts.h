// Record layouts of the delivered tables (RENTEXTO, RENTABLA), the import
// tables, the registers of generated filing files and the work tables.
//
// Invariants: RENTEXTO's TEXTO is wide enough for a screen line (columns 1
// to 78) and for the family counter at positions 61 to 63; RENTABLA has its
// seven labels at positions 4 to 10 and seven amounts at 11 to 17.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "xbase/layout.h"

namespace store {

inline constexpr std::size_t kRentextoTextoWidth = 78;
// Family counter of RENTEXTO record 1: TEXTO positions 61 to 63.
inline constexpr std::size_t kFamilyCounterStart = 61;
inline constexpr std::size_t kFamilyCounterWidth = 3;
// The counter as record 1's TEXTO holds it: the last family number taken
// (digits only; blanks and a short text read 0).
int family_counter(std::string_view texto);
// Billing concepts of records 1 to 9: TEXTO positions 1 to 42.
inline constexpr std::size_t kBillingConceptWidth = 42;
inline constexpr unsigned kFilingSemaphoreRecord = 12;
inline constexpr unsigned kOfficeSemaphoreRecord = 16;

inline constexpr std::size_t kRentablaLabelStart = 4;   // columns 4 to 10
inline constexpr std::size_t kRentablaAmountStart = 11; // columns 11 to 17
inline constexpr std::size_t kRentablaColumns = 7;
inline constexpr std::size_t kRentablaLabelWidth = 15;

inline constexpr std::size_t kImportAmountWidth = 13;  // per amount inside VALOR1..VALOR3

std::vector<xb::FieldDef> rentexto_fields();
std::vector<xb::FieldDef> rentabla_fields();
// EMPDN18, EMPDS18, EMPEM18 and AGREM18 share one layout.
std::vector<xb::FieldDef> import_fields();
// INTERREN and INTERPAT: one file name per record.
std::vector<xb::FieldDef> filing_register_fields();
std::vector<xb::FieldDef> renalfab_fields();
std::vector<xb::FieldDef> rencircu_fields();

}  // namespace store
