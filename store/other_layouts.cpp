// Record layouts of the smaller tables (see other_layouts.h).
#include "store/other_layouts.h"

#include <string>

#include "store/field_helpers.h"

namespace store {

using namespace fields;

int family_counter(std::string_view texto) {
  if (texto.size() < kFamilyCounterStart - 1 + kFamilyCounterWidth) return 0;
  int n = 0;
  for (char ch : texto.substr(kFamilyCounterStart - 1, kFamilyCounterWidth)) {
    if (ch >= '0' && ch <= '9') n = n * 10 + (ch - '0');
  }
  return n;
}

std::vector<xb::FieldDef> rentexto_fields() { return {C("CLAVE", 2), C("TEXTO", kRentextoTextoWidth)}; }

std::vector<xb::FieldDef> rentabla_fields() {
  std::vector<xb::FieldDef> f = {C("CLAVE", 1), C("IAE", 6), C("CON2", 40)};
  for (std::size_t j = 1; j <= kRentablaColumns; ++j) f.push_back(C("MODULO" + std::to_string(j), kRentablaLabelWidth));
  // Amounts per unit and coefficients: four decimals keep a coefficient exact.
  for (std::size_t j = 1; j <= kRentablaColumns; ++j) f.push_back(N("IMPORTE" + std::to_string(j), 14, 4));
  f.push_back(Amount("EXCESO"));
  return f;
}

std::vector<xb::FieldDef> import_fields() {
  return {C("NUMERO", 6), C("TEXTO", 40), C("VALOR1", 10 * kImportAmountWidth), C("VALOR2", 10 * kImportAmountWidth),
          C("VALOR3", 13 * kImportAmountWidth)};
}

std::vector<xb::FieldDef> filing_register_fields() { return {C("TEXTO", 40)}; }

std::vector<xb::FieldDef> renalfab_fields() {
  return {N("RENTANUM", 3),  N("DECLANUM", 1),  C("DECLANOM", 35),  C("ELEDECLAR", 1),  C("PATIMPRES", 2),
          C("RENIMPRES", 2), C("TIPDECLAR", 1), C("PATOBLIG", 1),   C("ELEDECLAR0", 1), C("PATIMPRES0", 2)};
}

std::vector<xb::FieldDef> rencircu_fields() { return {C("TEXTO", 100)}; }

}  // namespace store
