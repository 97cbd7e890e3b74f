// Short constructors for field definitions, shared by the layout files.
#pragma once

#include <string>

#include "xbase/layout.h"

namespace store::fields {

inline constexpr std::uint16_t kAmountWidth = 14;  // up to 999 999 999.99, negative too
inline constexpr std::uint8_t kAmountDecimals = 2;

inline xb::FieldDef C(std::string name, std::uint16_t length) { return {std::move(name), 'C', length, 0}; }
inline xb::FieldDef N(std::string name, std::uint16_t length, std::uint8_t decimals = 0) {
  return {std::move(name), 'N', length, decimals};
}
inline xb::FieldDef D(std::string name) { return {std::move(name), 'D', 8, 0}; }
inline xb::FieldDef Amount(std::string name) { return N(std::move(name), kAmountWidth, kAmountDecimals); }

}  // namespace store::fields
