// SUSPENDE: the compensation between spouses (see spouses_compensation.h).
#include "finishing/spouses_compensation.h"

#include "common/cp850.h"
#include "finishing/finishing_screen.h"
#include "ui/prompts.h"

namespace finishing {
namespace {

constexpr int kTextCol = 10;

struct TextLine {
  int row;
  const char* text;
};

constexpr TextLine kText[] = {
    {10, "Los cónyuges tienen declaraciones con cuotas diferenciales"},
    {11, "de signo contrario."},
    {13, "Si desea compensar entre sí, ambas declaraciones mediante la"},
    {14, "suspensión parcial o total de la declaración a ingresar con"},
    {15, "la renuncia total o parcial de la declaración a devolver,"},
    {16, "marque con el signo [+], en caso contrario marque [-]"},
    {18, "¡ IMPORTANTE ! No es aplicable a declaraciones Complementarias"},
};

}  // namespace

char SUSPENDE(ui::Session& s) {
  show_title_screen(s, " 1.4.- ACABAR DECLARACIONES : COMPENSACION ENTRE CONYUGES ");
  for (const TextLine& line : kText) s.console.say(line.row, kTextCol, rt::cp850(line.text));
  return ask_until_answered(s, rt::cp850("¿ COMPENSA ?  [ ]  [+] Sí /[-] No"), "+-");
}

}  // namespace finishing
