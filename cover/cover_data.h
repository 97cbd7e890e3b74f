// The cover of one family as it is edited: memory copies of the family
// record's fields (and of the spouse's community), under their system names.
//
// Invariants: every text member has exactly the width of its field, so a
// field shows and stores it unchanged; personal-data arrays are indexed by
// person - 1 (person 1 holder, 2 spouse, 3-8 children, 9-12 other relatives).
#pragma once

#include <array>
#include <string>

#include "common/date.h"
#include "store/lista18_layout.h"

namespace cover {

inline constexpr int kChildren = store::kListChildren;
inline constexpr int kOthers = store::kListOtherRelatives;
inline constexpr int kDeclarantPersons = 8;  // holder, spouse, six children
inline constexpr int kPersons = 12;          // and four other relatives

inline std::string blanks(std::size_t n) { return std::string(n, ' '); }

template <std::size_t N>
std::array<std::string, N> blank_array(std::size_t width) {
  std::array<std::string, N> a;
  a.fill(blanks(width));
  return a;
}

struct CoverData {
  rt::Date MPERIODO = rt::kEmptyDate;
  rt::Date MINICIO = rt::kEmptyDate;

  std::string MDECLACLA = "+", MDECLADNI = blanks(10), MDECLANOM = blanks(35);
  double MDECLAANO = 0;
  std::string MDECLADIS = " ", MDECLACEU = " ", MDECLAEXT = " ", MDECLAASI = " ";
  double MCOMUNFAM = 0;
  std::string MREGIMMAT = " ";

  std::string MCODIGVIA = blanks(5), MNOMBRVIA = blanks(29), MCAMBIVIA = " ", MNUMERVIA = blanks(7);
  std::string MESCALVIA = blanks(2), MPISOVIA = blanks(2), MPUERTVIA = blanks(2), MTELEFONO = blanks(10);
  std::string MCODIGPOS = blanks(5), MMUNIC = blanks(18), MPROVI = blanks(18);
  std::string MDELEG = blanks(20), MADMIN = blanks(20), MCODIGADM = blanks(5);

  std::string MCONYUCLA = " ", MCONYUDNI = blanks(10), MCONYUNOM = blanks(35);
  double MCONYUANO = 0;
  std::string MCONYUDIS = " ", MCONYUCEU = " ";
  double MCOMUNCON = 0;

  std::array<std::string, kChildren> A_HIJOCLA = blank_array<kChildren>(1), A_HIJODNI = blank_array<kChildren>(10),
                                     A_HIJONOM = blank_array<kChildren>(35), A_HIJOPAR = blank_array<kChildren>(5),
                                     A_HIJOFAM = blank_array<kChildren>(1), A_HIJODIS = blank_array<kChildren>(1),
                                     A_HIJOCON = blank_array<kChildren>(1), A_HIJOCEU = blank_array<kChildren>(1);
  std::array<std::string, kOthers> A_OTRODNI = blank_array<kOthers>(10), A_OTRONOM = blank_array<kOthers>(35),
                                   A_OTROPAR = blank_array<kOthers>(5), A_OTROFAM = blank_array<kOthers>(1),
                                   A_OTRODIS = blank_array<kOthers>(1), A_OTROCON = blank_array<kOthers>(1);
  std::array<double, kOthers> A_OTRORED{};

  std::string MCUSTODNIF = blanks(10), MCUSTODNOM = blanks(35), MREPRESDNI = blanks(10), MREPRESNOM = blanks(35);

  std::array<std::string, kDeclarantPersons> A_SEXO = blank_array<kDeclarantPersons>(1),
                                             A_PAIS = blank_array<kDeclarantPersons>(3),
                                             A_CAMB = blank_array<kDeclarantPersons>(1),
                                             A_PRIM = blank_array<kDeclarantPersons>(1),
                                             A_RECT = blank_array<kDeclarantPersons>(1),
                                             A_CERT = blank_array<kDeclarantPersons>(1),
                                             A_BORR = blank_array<kDeclarantPersons>(1);
  std::array<rt::Date, kPersons> A_NACI{};
  std::array<rt::Date, kChildren + kOthers> A_ADOP{}, A_FALL{};
  std::array<std::string, kOthers> A_NIVE = blank_array<kOthers>(1);

  std::string MELEDECLAR = " ", MPATIMPRES = "  ";
};

// Blanks the personal data of person p (1-8): sex, birth, country, the
// change of address, the three carried flags and the non-resident flag; for a
// child also the adoption and death dates.
void blank_personal_data(CoverData& c, int person);

}  // namespace cover
