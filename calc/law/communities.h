// The autonomous communities and the other places of residence of a
// taxpayer, by the code the family list stores in COMUNIDAD, with the names
// the code table shows. The one list of them: the cover screens, the
// calculation and the display take it from here.
//
// Invariant: codes 14 and 15 (the foral territories, which levy their own
// income tax) do not exist; a stored code outside the table is no community.
#pragma once

#include <optional>
#include <string_view>

namespace calc::law {

enum class Community : int {
  andalucia = 1,
  aragon = 2,
  asturias = 3,
  baleares = 4,
  canarias = 5,
  cantabria = 6,
  castilla_la_mancha = 7,
  castilla_leon = 8,
  cataluna = 9,
  extremadura = 10,
  galicia = 11,
  madrid = 12,
  murcia = 13,
  rioja = 16,
  valenciana = 17,
  ceuta = 18,
  melilla = 19,
  non_resident = 20,         // non-resident taxpayer under the personal obligation
  change_of_residence = 21,  // special regime of workers moving to Spain (art. 93 of Ley 35/2006)
};

struct CommunityName {
  Community community;
  std::string_view name;  // as the code table shows it (UTF-8 here, CP850 on screen)
};

inline constexpr CommunityName kCommunities[] = {
    {Community::andalucia, "ANDALUCIA"},
    {Community::aragon, "ARAGON"},
    {Community::asturias, "ASTURIAS"},
    {Community::baleares, "ILLES BALEARS"},
    {Community::canarias, "CANARIAS"},
    {Community::cantabria, "CANTABRIA"},
    {Community::castilla_la_mancha, "CASTILLA-LA MANCHA"},
    {Community::castilla_leon, "CASTILLA-LEON"},
    {Community::cataluna, "CATALUÑA"},
    {Community::extremadura, "EXTREMADURA"},
    {Community::galicia, "GALICIA"},
    {Community::madrid, "MADRID"},
    {Community::murcia, "REGION DE MURCIA"},
    {Community::rioja, "LA RIOJA"},
    {Community::valenciana, "COMUNIDAD VALENCIANA"},
    {Community::ceuta, "CIUDAD DE CEUTA"},
    {Community::melilla, "CIUDAD DE MELILLA"},
    {Community::non_resident, "NO RESIDENTE(OBL.PERS)"},
    {Community::change_of_residence, "TRASLADO REDIDENCIA"},
};

// The code stored in the family list.
constexpr int code_of(Community c) { return static_cast<int>(c); }

// The community of a stored code, or nothing when the code is none.
constexpr std::optional<Community> community_of(double code) {
  for (const CommunityName& c : kCommunities)
    if (code_of(c.community) == code) return c.community;
  return std::nullopt;
}

// Whether a stored code is the given community.
constexpr bool is(int code, Community c) { return code == code_of(c); }

}  // namespace calc::law
