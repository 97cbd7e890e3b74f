// Cover fields on the records of LISTA18 (see cover_record.h).
#include "calc/law/tax_year.h"
#include "cover/cover_record.h"

#include <string_view>

#include "store/record_reader.h"
#include "store/lista18_layout.h"

namespace cover {
namespace {

using TextMember = std::string CoverData::*;
struct TextField {
  const char* name;
  TextMember member;
};

// Address fields written in the first screen's save (NOMBRVIA apart: it
// carries the change flag in its last position).
constexpr TextField kAddress[] = {
    {"CODIGVIA", &CoverData::MCODIGVIA}, {"NUMERVIA", &CoverData::MNUMERVIA}, {"ESCALVIA", &CoverData::MESCALVIA},
    {"PISOVIA", &CoverData::MPISOVIA},   {"PUERTVIA", &CoverData::MPUERTVIA}, {"TELEFONO", &CoverData::MTELEFONO},
    {"CODIGPOS", &CoverData::MCODIGPOS}, {"MUNIC", &CoverData::MMUNIC},       {"PROVI", &CoverData::MPROVI},
    {"DELEG", &CoverData::MDELEG},       {"ADMIN", &CoverData::MADMIN},       {"CODIGADM", &CoverData::MCODIGADM},
    {"REGIMMAT", &CoverData::MREGIMMAT},
};
constexpr TextField kHolderFields[] = {
    {"DECLACLA", &CoverData::MDECLACLA}, {"DECLADNI", &CoverData::MDECLADNI}, {"DECLANOM", &CoverData::MDECLANOM},
    {"DECLADIS", &CoverData::MDECLADIS}, {"DECLAEXT", &CoverData::MDECLAEXT}, {"DECLAASI", &CoverData::MDECLAASI},
    {"DECLACEU", &CoverData::MDECLACEU},
};
constexpr TextField kSpouseFields[] = {
    {"CONYUCLA", &CoverData::MCONYUCLA}, {"CONYUDNI", &CoverData::MCONYUDNI}, {"CONYUNOM", &CoverData::MCONYUNOM},
    {"CONYUDIS", &CoverData::MCONYUDIS}, {"CONYUCEU", &CoverData::MCONYUCEU},
};
constexpr TextField kGuardians[] = {
    {"REPRESDNI", &CoverData::MREPRESDNI}, {"REPRESNOM", &CoverData::MREPRESNOM},
    {"CUSTODNIF", &CoverData::MCUSTODNIF}, {"CUSTODNOM", &CoverData::MCUSTODNOM},
};

// Child n's first block, in the order of the list's child block.
using ChildArray = std::array<std::string, kChildren> CoverData::*;
constexpr ChildArray kChildBlock[] = {&CoverData::A_HIJOCLA, &CoverData::A_HIJODNI, &CoverData::A_HIJONOM,
                                      &CoverData::A_HIJOPAR, &CoverData::A_HIJOFAM, &CoverData::A_HIJODIS,
                                      &CoverData::A_HIJOCON, &CoverData::A_HIJOCEU};
// Other relative n, in the order of the list's block (RED, a number, follows).
using OtherArray = std::array<std::string, kOthers> CoverData::*;
constexpr OtherArray kOtherBlock[] = {&CoverData::A_OTRODNI, &CoverData::A_OTRONOM, &CoverData::A_OTROPAR,
                                      &CoverData::A_OTROFAM, &CoverData::A_OTRODIS, &CoverData::A_OTROCON};

std::size_t country_field(int person) { return store::kCountryCodesStart + static_cast<std::size_t>(person - 1); }

void read_person(store::RecordReader& r, CoverData& c, int person, std::size_t block, std::size_t country) {
  const std::size_t i = static_cast<std::size_t>(person - 1);
  c.A_SEXO[i] = r.text(block + store::kPersonSEX);
  c.A_NACI[i] = r.date(block + store::kPersonNAC);
  c.A_CAMB[i] = r.text(block + store::kPersonCAM);
  c.A_PRIM[i] = r.text(block + store::kPersonPRI);
  c.A_RECT[i] = r.text(block + store::kPersonREC);
  c.A_CERT[i] = r.text(block + store::kPersonCER);
  c.A_BORR[i] = r.text(block + store::kPersonBOR);
  c.A_PAIS[i] = r.text(country);
}

void write_person(store::RecordWriter& w, const CoverData& c, int person, std::size_t block, std::size_t country) {
  const std::size_t i = static_cast<std::size_t>(person - 1);
  w.text(block + store::kPersonSEX, c.A_SEXO[i]);
  w.date(block + store::kPersonNAC, c.A_NACI[i]);
  w.text(block + store::kPersonCAM, c.A_CAMB[i]);
  w.text(block + store::kPersonPRI, c.A_PRIM[i]);
  w.text(block + store::kPersonREC, c.A_RECT[i]);
  w.text(block + store::kPersonCER, c.A_CERT[i]);
  w.text(block + store::kPersonBOR, c.A_BORR[i]);
  w.text(country, c.A_PAIS[i]);
}

bool one_of(std::string_view value, std::string_view allowed) {
  return value.size() == 1 && allowed.find(value[0]) != std::string_view::npos;
}
void keep_if(std::string& value, std::string_view allowed, std::string_view otherwise = " ") {
  if (!one_of(value, allowed)) value = otherwise;
}

}  // namespace

void blank_personal_data(CoverData& c, int person) {
  const std::size_t i = static_cast<std::size_t>(person - 1);
  c.A_SEXO[i] = c.A_CAMB[i] = c.A_PRIM[i] = c.A_RECT[i] = c.A_CERT[i] = c.A_BORR[i] = " ";
  c.A_PAIS[i] = blanks(3);
  c.A_NACI[i] = rt::kEmptyDate;
  if (person > kSpouse) c.A_ADOP[i - 2] = c.A_FALL[i - 2] = rt::kEmptyDate;
}

double period_days(const CoverData& c) { return c.MPERIODO - c.MINICIO + 1; }

xb::Status load_cover(const xb::Table& t, CoverData& c) {
  store::RecordReader r(t);
  for (const TextField& f : kAddress) c.*f.member = r.text(f.name);
  for (const TextField& f : kHolderFields) c.*f.member = r.text(f.name);
  for (const TextField& f : kSpouseFields) c.*f.member = r.text(f.name);
  for (const TextField& f : kGuardians) c.*f.member = r.text(f.name);
  const std::string street = r.text("NOMBRVIA");
  c.MNOMBRVIA = street.substr(0, 29);
  c.MCAMBIVIA = street.size() >= 30 ? street.substr(29, 1) : " ";
  c.MDECLAANO = r.number("DECLAANO");
  c.MCONYUANO = r.number("CONYUANO");
  c.MCOMUNFAM = r.number("COMUNIDAD");
  c.MPERIODO = r.date("PERIODO");
  c.MINICIO = c.MPERIODO - static_cast<rt::Date>(r.number("DIAS")) + 1;
  c.MELEDECLAR = r.text("ELEDECLAR");
  c.MPATIMPRES = r.text("PATIMPRES");
  for (int n = 1; n <= kChildren; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    for (std::size_t k = 0; k < std::size(kChildBlock); ++k) (c.*kChildBlock[k])[i] = r.text(store::child_field(n, k));
    const std::size_t dates = store::child_dates_field(n, 0);
    read_person(r, c, n + 2, dates, country_field(n + 2));
    c.A_ADOP[i] = r.date(dates + store::kChildADO);
    c.A_FALL[i] = r.date(dates + store::kChildFAL);
  }
  for (int n = 1; n <= kOthers; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    for (std::size_t k = 0; k < std::size(kOtherBlock); ++k) (c.*kOtherBlock[k])[i] = r.text(store::other_field(n, k));
    c.A_OTRORED[i] = r.number(store::other_field(n, store::kOtherRED));
    const std::size_t dates = store::other_dates_field(n, 0);
    c.A_NACI[kDeclarantPersons + i] = r.date(dates + store::kOtherNAC);
    c.A_ADOP[kChildren + i] = r.date(dates + store::kOtherADO);
    c.A_FALL[kChildren + i] = r.date(dates + store::kOtherFAL);
    c.A_NIVE[i] = r.text(dates + store::kOtherNIV);
  }
  read_person(r, c, kHolder, store::kPersonBlockStart, country_field(kHolder));
  read_person(r, c, kSpouse, store::kSpouseBlockStart, country_field(kSpouse));
  normalise(c);
  return r.status();
}

void normalise(CoverData& c) {
  keep_if(c.MREGIMMAT, " GS34");
  keep_if(c.MCAMBIVIA, " +");
  keep_if(c.MDECLADIS, " 1234");
  keep_if(c.MCONYUDIS, " 1234");
  for (auto& d : c.A_HIJODIS) keep_if(d, " 1234");
  for (auto& d : c.A_OTRODIS) keep_if(d, " 1234");
  keep_if(c.MDECLAEXT, "+1-23");
  if (c.MDECLAASI == "+") c.MDECLAASI = "1";
  for (auto& m : c.A_HIJOCEU) keep_if(m, " 12");
  for (double& n : c.A_OTRORED) {
    if (n < 0 || n > 9) n = 0;
  }
  for (auto& flag : c.A_BORR) {
    if (flag == "0") flag = " ";
    if (flag == "1") flag = "+";
  }
  const rt::Date first_day = calc::law::day_of(calc::law::kYearStart);
  if (c.MINICIO != first_day) c.MINICIO = first_day;
}

xb::Status write_holder_and_address(xb::Table& t, const CoverData& c) {
  store::RecordWriter w(t);
  for (const TextField& f : kAddress) w.text(f.name, c.*f.member);
  w.text("NOMBRVIA", c.MNOMBRVIA + c.MCAMBIVIA);
  w.number("COMUNIDAD", c.MCOMUNFAM);
  w.number("DIAS", period_days(c));
  w.date("PERIODO", c.MPERIODO);
  for (const TextField& f : kHolderFields) w.text(f.name, c.*f.member);
  w.number("DECLAANO", c.MDECLAANO);
  return w.commit();
}

xb::Status write_couple(xb::Table& t, const CoverData& c) {
  store::RecordWriter w(t);
  write_person(w, c, kHolder, store::kPersonBlockStart, country_field(kHolder));
  write_person(w, c, kSpouse, store::kSpouseBlockStart, country_field(kSpouse));
  for (const TextField& f : kSpouseFields) w.text(f.name, c.*f.member);
  w.number("CONYUANO", c.MCONYUANO);
  return w.commit();
}

xb::Status write_couple_declarant(xb::Table& t, const CoverData& c, int person) {
  const bool holder = person == kHolder;
  const int other = holder ? kSpouse : kHolder;
  store::RecordWriter w(t);
  w.text("DECLADNI", holder ? c.MDECLADNI : c.MCONYUDNI);
  w.text("DECLANOM", holder ? c.MDECLANOM : c.MCONYUNOM);
  w.number("DECLAANO", holder ? c.MDECLAANO : c.MCONYUANO);
  w.text("DECLADIS", holder ? c.MDECLADIS : c.MCONYUDIS);
  w.text("DECLACEU", holder ? c.MDECLACEU : c.MCONYUCEU);
  w.text("CONYUCLA", holder ? c.MCONYUCLA : "+");
  w.text("CONYUDNI", holder ? c.MCONYUDNI : c.MDECLADNI);
  w.text("CONYUNOM", holder ? c.MCONYUNOM : c.MDECLANOM);
  w.number("CONYUANO", holder ? c.MCONYUANO : c.MDECLAANO);
  w.text("CONYUDIS", holder ? c.MCONYUDIS : c.MDECLADIS);
  w.text("CONYUCEU", holder ? c.MCONYUCEU : c.MDECLACEU);
  w.number("COMUNIDAD", holder ? c.MCOMUNFAM : c.MCOMUNCON);
  write_person(w, c, person, store::kPersonBlockStart, country_field(kHolder));
  write_person(w, c, other, store::kSpouseBlockStart, country_field(kSpouse));
  return w.commit();
}

xb::Status write_family_blocks(xb::Table& t, const CoverData& c) {
  store::RecordWriter w(t);
  for (int n = 1; n <= kChildren; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    for (std::size_t k = 0; k < std::size(kChildBlock); ++k) w.text(store::child_field(n, k), (c.*kChildBlock[k])[i]);
    const std::size_t dates = store::child_dates_field(n, 0);
    write_person(w, c, n + 2, dates, country_field(n + 2));
    w.date(dates + store::kChildADO, c.A_ADOP[i]);
    w.date(dates + store::kChildFAL, c.A_FALL[i]);
  }
  for (int n = 1; n <= kOthers; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    for (std::size_t k = 0; k < std::size(kOtherBlock); ++k) w.text(store::other_field(n, k), (c.*kOtherBlock[k])[i]);
    w.number(store::other_field(n, store::kOtherRED), c.A_OTRORED[i]);
    const std::size_t dates = store::other_dates_field(n, 0);
    w.date(dates + store::kOtherNAC, c.A_NACI[kDeclarantPersons + i]);
    w.date(dates + store::kOtherADO, c.A_ADOP[kChildren + i]);
    w.date(dates + store::kOtherFAL, c.A_FALL[kChildren + i]);
    w.text(dates + store::kOtherNIV, c.A_NIVE[i]);
  }
  for (const TextField& f : kGuardians) w.text(f.name, c.*f.member);
  return w.commit();
}

xb::Status write_child_declarant(xb::Table& t, const CoverData& c, int child) {
  const std::size_t i = static_cast<std::size_t>(child - 1);
  store::RecordWriter w(t);
  w.text("DECLADNI", c.A_HIJODNI[i]);
  w.text("DECLANOM", c.A_HIJONOM[i]);
  w.text("DECLADIS", c.A_HIJODIS[i]);
  w.text("DECLACEU", c.A_HIJOCEU[i]);
  write_person(w, c, child + 2, store::kPersonBlockStart, country_field(kHolder));
  return w.commit();
}

}  // namespace cover
