// Record layout of RENTA18 (see renta18_layout.h).
#include "store/renta18_layout.h"

#include "store/field_helpers.h"

namespace store {

std::string valor_name(int n) { return "VALOR" + std::to_string(n); }

std::vector<xb::FieldDef> renta18_fields() {
  using namespace fields;
  std::vector<xb::FieldDef> f = {N("RENTANUM", 3),   N("DECLANUM", 1),
                                 C("APARTADO", 2),   N("ELEMENTO", 3),
                                 C("CLAVE", 2),      C("TEXTO", kRenta18TextoWidth),
                                 Amount("VALOR"),    Amount("VALORANT"),
                                 C("LIBRE1", 1),     C("LIBRE2", 1)};
  for (int n = 1; n <= kValorCount; ++n) f.push_back(Amount(valor_name(n)));
  return f;
}

}  // namespace store
