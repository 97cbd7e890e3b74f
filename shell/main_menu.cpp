// The main menu, its submenus 4, 5 and 6 and the confirmed exit.
//
// Every menu restores the main frame (MPANTAMENU), centres its title on
// row 3 and lists its options at column 18. A routine that is not part of
// the program yet leaves " ¡ NO DISPONIBLE !" for the next prompt.
#include <string>
#include <vector>

#include "common/cp850.h"
#include "shell/program.h"
#include "ui/prompts.h"
#include "ui/windows.h"
#include "ui/settings_io.h"
#include "store/data_files.h"

namespace shell {

using namespace ui;  // the screen framework this code is written in

namespace {

struct MenuLine {
  int row;
  std::string_view text;  // UTF-8
};

void draw_lines(Session& s, const std::vector<MenuLine>& lines) {
  for (const MenuLine& line : lines) s.console.say(line.row, kMenuCol, rt::cp850(line.text));
}

const std::string& not_available() { return rt::cp850(" ¡ NO DISPONIBLE !"); }

// Runs a menu routine, or leaves the message for the next prompt.
void call(Session& s, const Routine& routine) {
  if (routine) {
    routine(s);
  } else {
    s.MMENSAJE = not_available();
  }
}

std::string main_title(const Session& s) { return " MENU DE " + s.MVERSION + "-18 "; }

const std::vector<MenuLine> kMainLines = {
    {8, "[1] Preparar Declaraciones"},     {10, "[2] Imprimir Rentas"},
    {12, "[3] Imprimir Patrimonios"},      {14, "[4] Listados Informativos"},
    {16, "[5] Mantenimiento de Ficheros"}, {18, "[6] Utilidades Despacho"},
};

const std::vector<MenuLine> kListingLines = {
    {6, "[1] De Declaraciones Inacabadas"},
    {8, "[2] De Rentas Pendientes de Imprimir"},
    {10, "[3] Sin uso"},
    {12, "[4] De Rentas Impresas"},
    {14, "[5] Sin uso"},
    {16, "[6] Total de Declarantes"},
    {18, "[7] De Partidas Pendientes de Aplicar (Pendiente)"},
    {20, "[8] Para Solicitud de Datos 2019"},
};

const std::vector<MenuLine> kMaintenanceLines = {
    {8, "[1] Restaurar Indices"},
    {10, "[2] Recuperar Cabeceras de 2017"},
    {12, "[3] Eliminar una Declaración"},
    {14, "[4] Configuraciones"},
};
constexpr MenuLine kImportLine = {16, "[5] Importar Ficheros"};

const std::vector<MenuLine> kOfficeLines = {
    {8, "[1] Modificar Cabecera Impresos"}, {10, "[2] Facturación Automática"},
    {12, "[3] Editar Circulares"},          {14, "[4] Listado de Facturas"},
    {16, "[5] Imprimir Facturas"},          {18, "[6] Imprimir Circulares"},
    {20, "[7] Imprimir Etiquetas"},
};

// A submenu of the main menu: until "-", draw, ask, call the routine.
void submenu(Session& s, std::string_view title, const std::vector<MenuLine>& lines, std::string_view keys,
             const Routine& routine, bool clear_row_23 = false) {
  s.MMENSAJE.clear();
  for (;;) {
    show_menu_screen(s, rt::cp850(title));
    draw_lines(s, lines);
    if (!F_OPCION(s, keys)) break;
    s.MMENSAJE.clear();
    s.console.screen().restore_all(s.MPANTAMENU);
    if (clear_row_23) clear_message_line(s);
    call(s, routine);
  }
  s.MMENSAJE.clear();
}

void maintenance_menu(Session& s, const MenuRoutines& routines) {
  std::vector<MenuLine> lines = kMaintenanceLines;
  std::string keys = "1234";
  if (s.MMEMIMPOR == "+") {
    lines.push_back(kImportLine);
    keys += "5";
  }
  submenu(s, " 5.- MANTENIMIENTO DE FICHEROS ", lines, keys + "-", routines.ENTRAMAN);
}

// Options 2 and 3 run with no family chosen.
void printing(Session& s, const MenuRoutines& routines, bool income) {
  s.areas.select(store::kAreaLista);
  s.MNUMERO = 0;
  s.MNOMBRE = std::string(35, ' ');
  s.MMENUDECLA.assign(1, ' ');  // (assigning " " trips a false GCC 12 -Wrestrict warning)
  s.MREGISLIS = 0;
  if (income) s.MREGIS = 0;
  call(s, income ? routines.ENTRAIMP : routines.ENTIMPPA);
  s.areas.select(store::kAreaLista);
}

// True when the operator confirms the exit.
bool confirm_exit(Session& s) {
  s.console.settings().confirm = false;
  REDTITUL(s);
  draw_main_frame(s);
  F_CENTRA(s, 3, 1, 78, " SALIR DEL PROGRAMA ");
  bool leave = !ask_one_key(s, rt::cp850("¿ SEGURO ?    [ ]  [+] Sí / [-] Volver al Menú"), "+-");
  s.console.settings().confirm = s.MMEMCONFIR == "+";
  return !leave;
}

xb::Status finish(Session& s) {
  write_aviso(s);
  clear_message_line(s);
  s.console.say(kMessageRow, kPromptCol, rt::cp850("Salida de " + s.MVERSION + "-18. Gracias por su utilización"));
  s.console.refresh();
  xb::Status saved = s.settings.set("MMEMABANDO", std::string("-"));
  if (saved) saved = save_settings(s);
  xb::Status closed = s.areas.close_all();
  return saved.is_ok() ? closed : saved;
}

}  // namespace

xb::Status main_menu(Session& s, const MenuRoutines& routines) {
  for (;;) {
    show_menu_screen(s, main_title(s));
    draw_lines(s, kMainLines);
    F_OPCION(s, "123456-");
    s.MMENSAJE.clear();
    switch (s.MOPCION[0]) {
      case '-':
        if (confirm_exit(s)) return finish(s);
        break;
      case '1': family_loop(s, routines); break;
      case '2': printing(s, routines, true); break;
      case '3': printing(s, routines, false); break;
      case '4':
        submenu(s, " 4.- LISTADOS INFORMATIVOS ", kListingLines, "12468-", routines.ENTRALIS, true);
        break;
      case '5': maintenance_menu(s, routines); break;
      case '6':
        submenu(s, " 6.- UTILIDADES DESPACHO ", kOfficeLines, "1234567-", routines.ENTRADES);
        break;
    }
  }
}

}  // namespace shell
