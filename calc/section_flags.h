// The section flags A_APARTADO: which kinds of data a declaration set has.
// Set by the accumulation, read by the obligation to declare, the pages of
// the form and the income-data menu. Flags 6, 10, 11, 12, 18 and 37 are
// never set.
#pragma once

namespace calc {

enum SectionFlag : int {
  kFlagWork = 1,                 // section "A " has records
  kFlagRealEstateLet = 2,        // a "B " record with VALOR5 > 0
  kFlagCapitalSavings = 3,       // section "C1"
  kFlagActivityD1 = 4,           // section "D1"
  kFlagActivityD2 = 5,           // section "D2"
  kFlagActivityD4 = 7,           // section "D4"
  kFlagActivityD5 = 8,           // section "D5"
  kFlagAttributed = 9,           // section "D6"
  kFlagCapitalGeneral = 13,      // section "C2"
  kFlagE2 = 14,                  // section "E2"
  kFlagE3 = 15,                  // section "E3"
  kFlagE4 = 16,                  // section "E4"
  kFlagE5 = 17,                  // section "E5"
  kFlagGainsF2 = 19,             // section "F2"
  kFlagFamilyDeductions = 20,    // "J4" amounts
  kFlagTransferOther = 21,       // an "F3" record of a type other than "0", "8", "D"
  kFlagF5 = 22,                  // section "F5"
  kFlagF4Gains = 23,             // an "F4" record with VALOR2+VALOR3 > 0
  kFlagF4Other = 24,             // an "F4" record with VALOR7 > 0
  kFlagTransfer0 = 25,           // an "F3" record of type "0"
  kFlagF5Second = 26,            // section "F5"
  kFlagSchemes = 27,             // employer contributions in "A " or contributions in "J1"
  kFlagCompensatory = 28,        // section "J2"
  kFlagAnnuities = 29,           // section "J3"
  kFlagM4 = 30,                  // "M4" amounts
  kFlagM5 = 31,                  // section "M5"
  kFlagOtherDeductions = 32,     // "OD" amounts
  kFlagComplementary = 33,       // section "DC"
  kFlagAutonomous = 34,          // section "DA"
  kFlagRealEstate = 35,          // section "B "
  kFlagTransfer8 = 36,           // an "F3" record of type "8"
  kFlagF4Pending = 38,           // "F4" amounts VALOR11..VALOR17
  kFlagTransfer9 = 39,           // an "F3" record of type "9"
  kFlagTransferV30 = 40,         // an "F3" record with VALOR30 > 0
  kFlagTransferD = 41,           // an "F3" record of type "D"
  kFlagRealEstateExpenses = 42,  // "B " expenses sum positive
  kFlagPendGeneral = 43,         // pending general balances (cell 145 > 0)
  kFlagPendSavings = 44,         // pending savings gains balances
  kFlagPendCapital = 45,         // pending movable-capital balances
  kFlagPendBases = 46,           // negative bases of earlier years (cell 150 > 0)
};

}  // namespace calc
