// Record layout of the element table RENTA18: income elements, wealth
// items, bank accounts and invoice lines of every declarant.
//
// Invariants: positions 1 to 10 hold the eight named fields and two unused
// ones; VALORn is field 10 + n for n = 1 … 84. Every amount is N(14,2).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "xbase/layout.h"

namespace store {

inline constexpr int kValorCount = 84;
inline constexpr std::size_t kValorFirstPosition = 11;
inline constexpr std::size_t kRenta18FieldCount = 10 + kValorCount;
inline constexpr std::size_t kRenta18TextoWidth = 70;

constexpr std::size_t valor_position(int n) { return kValorFirstPosition + static_cast<std::size_t>(n - 1); }
std::string valor_name(int n);  // "VALOR7"

std::vector<xb::FieldDef> renta18_fields();

}  // namespace store
