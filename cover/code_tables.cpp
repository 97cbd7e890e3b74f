// Community and relationship tables (see code_tables.h).
#include "cover/code_tables.h"

#include <string>

#include "calc/law/communities.h"
#include "common/decimal.h"
#include "common/cp850.h"
#include "ui/windows.h"

namespace cover {
namespace {

constexpr int kFirstCodeRow = 5;
constexpr int kBandRow = 22;  // the window's message band: the last two codes go there

struct Relationship {
  std::string_view text;
  bool children, others;
};
constexpr Relationship kRelationships[] = {
    {"1 Otros Descendientes", false, true},
    {"2 Hijo Incapacitado", true, true},
    {"  Judicialmente", true, true},
    {"3 Hijo Conviviviendo", true, true},
    {"  con padres no casados", true, true},
    {"4 Hijo situación 2 y 3", true, true},
    {"5 Ascendiente", false, true},
    {"6 Hijo Custo.comparti.", true, true},
};
constexpr std::string_view kLastRelationship = "7 Hijo situación 2 y 6";

}  // namespace

bool valid_community(double code) { return calc::law::community_of(code).has_value(); }

bool F_COMUNI(ui::Session& s, int column) {
  ui::F_ABRECUAD(s, 2, column, 24, column + 28, "TABLA DE COMUNIDADES");
  int row = kFirstCodeRow;
  for (const calc::law::CommunityName& c : calc::law::kCommunities) {
    if (row == kBandRow) s.console.say(row, column + 1, std::string(27, ' '));
    s.console.say(row++, column + 2, rt::str(calc::law::code_of(c.community), 2, 0) + " " + rt::cp850(c.name));
  }
  if (column == 0) s.console.say(ui::kMessageRow, 29, rt::cp850(" Código Comunidad Autónoma : 1 a 13 y 16 a 20"));
  return true;
}

bool F_FAMILIAR(ui::Session& s, int kind) {
  const bool children = kind == 1;
  ui::F_ABRECUAD(s, 7, 54, 22, 78, "RELACION FAMILIAR");
  int row = 11;
  s.console.say(row++, 55, std::string("0 Hijo ") + (children ? "Menor" : " "));
  for (const Relationship& r : kRelationships) {
    if (children ? r.children : r.others) s.console.say(row++, 55, rt::cp850(r.text));
  }
  s.console.say(20, 55, std::string(23, ' '));
  s.console.say(20, 55, rt::cp850(kLastRelationship));
  return true;
}

}  // namespace cover
