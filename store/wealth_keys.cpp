// Wealth keys, titles and text layouts (see wealth_keys.h).
#include "store/wealth_keys.h"

#include <array>


namespace store {
namespace {

struct WealthClass {
  std::string_view display, stored, title, heading, code;
};
constexpr std::array<WealthClass, 24> kClasses{{
    {"A", "A ", "A.- BIENES INMUEBLES DE NATURALEZA URBANA", "", "01"},
    {"B", "B ", "B.- BIENES INMUEBLES DE NATURALEZA RUSTICA", "", "02"},
    {"C1", "C1", "C1.- BIENES AFECTOS ACTIV. EMPRES. PROFES. NO EXENTOS", "", "A "},
    {"C2", "C2", "C2.- INMUEBLES AFECTOS ACTIV. EMPRES. PROFES. NO EXENTOS", "", "B "},
    {"D", "C3", "D.- BIENES AFECTOS ACTIV. EMPRES. PROFES. EXENTOS", "", "04"},
    {"E", "D ", "E.- CUENTAS CORRIENTES, AHORRO Y PLAZO", "", "05"},
    {"F1", "E1", "F1.- DEUDA PUBLICA,OBLIGA.,BONOS Y TITULOS NEGOCIABLES", "DESCRIPCION", "06"},
    {"F2", "E2", "F2.- CERTIF.DEPOSITO,PAGARES Y TITULOS NO NEGOCIABLES", "DESCRIPCION", "07"},
    {"G1", "F1", "G1.- PARTICIP. EN SOCIEDADES Y FONDOS INVERS. NEGOCIABLES", "DESCRIPCION", "08"},
    {"G2", "F2", "G2.- PARTICIPACIONES EN OTRAS ENTIDADES NEGOCIABLES", "DESCRIPCION", "09"},
    {"G3", "F3", "G3.- PARTICIP. SOCIEDADES Y FONDOS INVERS. NO NEGOCIABLES", "DESCRIPCION", "10"},
    {"G4", "F4", "G4.- PARTICIPACIONES EN OTRAS ENTIDADES NO NEGOCIABLES", "DESCRIPCION", "11"},
    {"H2", "F5", "H2.- PARTICIP. EN OTRAS ENTIDADES NO NEGOCIABLES EXENTAS", "DESCRIPCION", "13"},
    {"H1", "F6", "H1.- PARTICIP. EN OTRAS ENTIDADES NEGOCIABLES EXENTAS", "DESCRIPCION", "12"},
    {"I", "G ", "I.- SEGUROS DE VIDA", "ENTIDAD ASEGURADORA", "14"},
    {"J", "H ", "J.- RENTAS TEMPORALES O VITALICIAS", "ENTIDAD PAGADORA", "15"},
    {"K", "I ", "K.- JOYAS,PIELES,VEHICULOS,EMBARCACIONES Y AERONAVES", "DESCRIPCION", "16"},
    {"L", "J ", "L.- OBJETOS DE ARTE Y ANTIGÜEDADES", "DESCRIPCION", "17"},
    {"M", "K ", "M.- DERECHOS REALES DE USO Y DISFRUTE", "", "18"},
    {"N", "L ", "N.- CONCESIONES ADMINISTRATIVAS", "DESCRIPCION", "19"},
    {"O", "M ", "O.- DERECHOS DE PROPIEDAD INTELECTUAL E INDUSTRIAL", "DESCRIPCION", "20"},
    {"P", "N ", "P.- OPCIONES CONTRACTUALES", "DESCRIPCION", "21"},
    {"Q", "O ", "Q.- DEMAS BIENES Y DERECHOS", "DESCRIPCION", "22"},
    {"DE", "DE", "DE.- DEUDAS", "DESCRIPCION", "24"},
}};

std::string_view trim(std::string_view v) {
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  return v;
}

const WealthClass* by_stored(std::string_view stored) {
  for (const WealthClass& c : kClasses) {
    if (c.stored == stored) return &c;
  }
  return nullptr;
}

constexpr std::string_view kOwnership = "Blanco borra. /[P] P.Dominio /[N] Nuda P. /[M] Multiprop.";
constexpr std::string_view kBasis =
    "V.Usado:[V] Catastral/[A] Comprobado/[P] Precio/[C] Construc./[D] Multipro.";
constexpr std::string_view kErase = "Blanco borra.";

constexpr std::array<WealthPart, 5> kUrban{{
    {1, 1, 2, "!", kOwnership, " PNM"},
    {2, 1, 4, "@!", "[H] Viv.Habitual /[V] Vivienda /[L] Local /[O] Otro", " HVLO"},
    {3, 20, 6, "@!", "", ""},
    {23, 35, 27, "@!", "", ""},
    {60, 1, 63, "@!", kBasis, " VAPCD"},
}};
constexpr std::array<WealthPart, 6> kRustic{{
    {1, 1, 2, "!", kOwnership, " PNM"}, {2, 20, 4, "@!", "", ""},    {22, 11, 25, "@!", "", ""},
    {33, 11, 37, "@!", "", ""},         {44, 12, 49, "@!", "", ""},  {60, 1, 63, "@!", kBasis, " VAPCD"},
}};
constexpr std::array<WealthPart, 4> kBusiness{{
    {1, 27, 37, "@!", "", ""}, {28, 6, 2, "@!", kErase, ""}, {34, 20, 10, "@!", "", ""}, {54, 7, 0, "", "", ""},
}};
constexpr std::array<WealthPart, 5> kBusinessProperty{{
    {1, 27, 37, "@!", "", ""},
    {28, 6, 2, "@!", kErase, ""},
    {34, 1, 10, "!", "[U] Urbano /[R] Rústico", " UR"},
    {35, 20, 12, "@!", "", ""},
    {60, 1, 63, "@!", kBasis, " VAPCD"},
}};
constexpr std::array<WealthPart, 2> kAccount{{{1, 38, 2, "@!", kErase, ""}, {39, 20, 44, "@!", "", ""}}};
constexpr std::array<WealthPart, 1> kDescription{{{1, 60, 2, "@!", kErase, ""}}};
constexpr std::array<WealthPart, 3> kShares{{
    {1, 47, 2, "@!", kErase, ""},
    {48, 6, 51, "999.99", "", "", false, true},
    {54, 6, 58, "999.99", "", "", false, true},
}};
constexpr std::array<WealthPart, 3> kAnnuity{{
    {1, 40, 2, "@!", kErase, ""},
    {41, 1, 49, "!", "[T] Temporal /[V] Vitalicia", "TV"},
    {42, 10, 51, "99,999,999.99", "", "", true},
}};
constexpr std::array<WealthPart, 5> kRights{{
    {1, 1, 2, "!", "Blanco borra. /[U] Usufructo /[D] Der.aprovecha. /[O] Otros", " UDO"},
    {2, 20, 4, "@!", "", ""},
    {22, 23, 25, "@!", "", ""},
    {47, 10, 51, "99,999,999.99", "", "", true},
    {60, 1, 63, "@!", kBasis, " VAPCD"},
}};

}  // namespace

std::string F_ADAPPA(std::string_view display) {
  for (const WealthClass& c : kClasses) {
    if (c.display == trim(display) && !trim(display).empty()) return std::string(c.stored);
  }
  return std::string(display);
}

std::string F_DEVUPA(std::string_view stored) {
  for (const WealthClass& c : kClasses) {
    if (c.stored == stored) {
      std::string d(c.display);
      d.resize(2, ' ');
      return d;
    }
  }
  return std::string(stored);
}

std::string F_TITULPAT(std::string_view stored, std::string_view what) {
  const WealthClass* c = by_stored(stored);
  if (what == "1") return c ? std::string(c->title) : std::string();
  if (what == "2") return c ? std::string(c->heading) : std::string();
  if (what == "3") return c ? std::string(c->code) : std::string();
  return "T";
}

std::span<const WealthPart> wealth_layout(std::string_view stored) {
  if (stored == "A ") return kUrban;
  if (stored == "B ") return kRustic;
  if (stored == "C1") return kBusiness;
  if (stored == "C2" || stored == "C3") return kBusinessProperty;
  if (stored == "D ") return kAccount;
  if (stored == "F5" || stored == "F6") return kShares;
  if (stored == "H ") return kAnnuity;
  if (stored == "K ") return kRights;
  if (by_stored(stored)) return kDescription;
  return {};
}

std::string wealth_help_key(std::string_view stored) {
  if (stored == "F5" || stored == "F6") return "e1";
  if (stored == "C1") return "c1";
  if (wealth_layout(stored).size() == 1) return "e ";
  std::string key(1, static_cast<char>(stored[0] - 'A' + 'a'));
  key += ' ';
  return key;
}

}  // namespace store
