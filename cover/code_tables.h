// The autonomous-community codes and the relationship codes, and the
// windows that show them beside the fields that take them.
//
// Invariant: the community table is the only list of valid codes; codes 14
// and 15 do not exist.
#pragma once

#include <string_view>

#include "ui/session.h"

namespace cover {

struct Community {
  int code;
  std::string_view text;
};
inline constexpr Community kCommunities[] = {
    {1, "ANDALUCIA"},          {2, "ARAGON"},
    {3, "ASTURIAS"},           {4, "ILLES BALEARS"},
    {5, "CANARIAS"},           {6, "CANTABRIA"},
    {7, "CASTILLA-LA MANCHA"}, {8, "CASTILLA-LEON"},
    {9, "CATALUÑA"},           {10, "EXTREMADURA"},
    {11, "GALICIA"},           {12, "MADRID"},
    {13, "REGION DE MURCIA"},  {16, "LA RIOJA"},
    {17, "COMUNIDAD VALENCIANA"}, {18, "CIUDAD DE CEUTA"},
    {19, "CIUDAD DE MELILLA"}, {20, "NO RESIDENTE(OBL.PERS)"},
    {21, "TRASLADO REDIDENCIA"},
};

bool valid_community(double code);

// The table of communities in a window on rows 2-24 from `column` to
// column + 28; it stays open until the caller closes it.
bool F_COMUNI(ui::Session& s, int column);
// The table of relationship codes (kind 1 children, 2 other relatives) in a
// window on rows 7-22, columns 54-78; it stays open.
bool F_FAMILIAR(ui::Session& s, int kind);

}  // namespace cover
