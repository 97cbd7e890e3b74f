// Record layout of LISTA18 (see lista18_layout.h).
#include "store/lista18_layout.h"

#include "store/field_helpers.h"

namespace store {
namespace {

using namespace fields;
using Fields = std::vector<xb::FieldDef>;

// Positions 1 to 32: identification, holder, spouse, address, states.
void add_head(Fields& f) {
  f.insert(f.end(), {N("RENTANUM", 3), N("DECLANUM", 1), C("DECLACLA", 1), C("DECLADNI", 10),
                     C("DECLANOM", 35), N("DECLAANO", 4), C("DECLADIS", 1), C("DECLACEU", 1),
                     C("DECLAEXT", 1), C("DECLAASI", 1), C("CONYUCLA", 1), C("CONYUDNI", 10),
                     C("CONYUNOM", 35), N("CONYUANO", 4), C("CONYUDIS", 1), C("CONYUCEU", 1),
                     N("COMUNIDAD", 2), D("PERIODO"), N("DIAS", 3), C("REGIMMAT", 1),
                     C("CODIGVIA", 5), C("NOMBRVIA", 30), C("NUMERVIA", 7), C("ESCALVIA", 2),
                     C("PISOVIA", 2), C("PUERTVIA", 2), C("TELEFONO", 10), C("CODIGPOS", 5),
                     C("MUNIC", 18), C("PROVI", 18), C("ELEDECLAR", 1), C("RENIMPRES", 2)});
}

// Positions 33 to 80.
void add_children(Fields& f) {
  for (int n = 1; n <= 6; ++n) {
    f.insert(f.end(), {C(child_name(n, "CLA"), 1), C(child_name(n, "DNI"), 10), C(child_name(n, "NOM"), 35),
                       C(child_name(n, "PAR"), 5), C(child_name(n, "FAM"), 1), C(child_name(n, "DIS"), 1),
                       C(child_name(n, "CON"), 1), C(child_name(n, "CEU"), 1)});
  }
}

std::string other_name(int n, const char* suffix) { return "OTRO" + std::to_string(n) + suffix; }

// Positions 81 to 108.
void add_others(Fields& f) {
  for (int n = 1; n <= 4; ++n) {
    f.insert(f.end(), {C(other_name(n, "DNI"), 10), C(other_name(n, "NOM"), 35), C(other_name(n, "PAR"), 5),
                       C(other_name(n, "FAM"), 1), C(other_name(n, "DIS"), 1), C(other_name(n, "CON"), 1),
                       N(other_name(n, "RED"), 1)});
  }
}

// Eight fields of one person: sex, birth, an unused slot, change of address,
// three carried flags and the non-resident flag.
void add_person(Fields& f, const std::string& p) {
  f.insert(f.end(), {C(p + "SEX", 1), D(p + "NAC"), C(p + "LIB", 1), C(p + "CAM", 1), C(p + "PRI", 1),
                     C(p + "REC", 1), C(p + "CER", 1), C(p + "BOR", 1)});
}

// Positions 109 to 200.
void add_persons(Fields& f) {
  add_person(f, "DECLA");
  add_person(f, "CONYU");
  for (int n = 1; n <= 6; ++n) {
    add_person(f, "HIJO" + std::to_string(n));
    f.insert(f.end(), {D(child_name(n, "ADO")), D(child_name(n, "FAL"))});
  }
  for (int n = 1; n <= 4; ++n) {
    f.insert(f.end(), {D(other_name(n, "NAC")), D(other_name(n, "ADO")), D(other_name(n, "FAL")),
                       C(other_name(n, "NIV"), 1)});
  }
}

// Fields reached only by name: the first forty fill positions 201 to 240,
// the rest follow the country codes from position 249.
Fields named_tail() {
  return {C("PATIMPRES", 2), C("CARACTER", 2), C("DELEG", 20), C("ADMIN", 20), C("CODIGADM", 5),
          C("REPRESDNI", 10), C("REPRESNOM", 35), C("CUSTODNIF", 10), C("CUSTODNOM", 35),
          C("TIPDECLAR", 1), C("OBLDEC", 1), C("SUSPENDE", 1), C("FRACCIONAR", 1), C("PATOBLIG", 1),
          C("REVISADO", 1), N("PAIS", 3), N("DECLAPAI", 3),
          Amount("BASEREN"), Amount("GANAGEN"), Amount("BASEGEN"), Amount("ANUHIJOS"), Amount("REDULIM"),
          Amount("REDULIQ"), Amount("GANAESP"), Amount("BASEESP"), Amount("RETENCION"), Amount("PENSIEXE"),
          N("TIPOMED", 8, 4), Amount("CUOTAREN"), Amount("CUOTALIQ"), Amount("CUOTA"), Amount("PATGENER"),
          Amount("PATCUOTR"), Amount("CUOTAEFE"), Amount("BASEPAT"), Amount("CUOTAPAT"), Amount("IMPOPAT"),
          Amount("CUOTAEXT"), Amount("BASEEXT"), Amount("BASENO"),
          // from position 249
          Amount("BASECEU"), Amount("PATDIVIR"), Amount("BIENCAT"), Amount("BIENVAL"), Amount("BIENEXTR"),
          Amount("BASAHORRO"), Amount("CUOAHORRO"), N("NUMERICO", 10)};
}

void add_country_codes(Fields& f) {
  f.insert(f.end(), {C("DECLAPAIC", 3), C("CONYUPAIC", 3)});
  for (int n = 1; n <= 6; ++n) f.push_back(C(child_name(n, "PAIC"), 3));
}

}  // namespace

std::string child_name(int n, const char* suffix) { return "HIJO" + std::to_string(n) + suffix; }

std::vector<xb::FieldDef> lista18_fields() {
  Fields f;
  f.reserve(kLista18FieldCount);
  add_head(f);
  add_children(f);
  add_others(f);
  add_persons(f);
  const Fields tail = named_tail();
  f.insert(f.end(), tail.begin(), tail.begin() + 40);
  add_country_codes(f);
  f.insert(f.end(), tail.begin() + 40, tail.end());
  return f;
}

}  // namespace store
