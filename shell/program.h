// The program's own routines: start-up RED, the title screen REDTITUL, the
// main menu with its submenus, and the family loop with its submenu. The
// program is the only part of the system that knows every subsystem: it
// calls them through the menu slots of MenuRoutines.
//
// All of them work on one Session: the shared variables, the console and
// the work areas. Start-up failures that stop the program come back as an
// error Status naming the file; everything else is reported on the
// message line.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/session.h"
#include "xbase/status.h"

namespace shell {

using ui::Session;
using Routine = std::function<void(Session&)>;

// The routines the menus call, one slot per menu option; an empty slot
// answers " ¡ NO DISPONIBLE !" when it is chosen. subsystem_routines()
// fills them from the subsystems built so far.
struct MenuRoutines {
  Routine ENTRAIMP, ENTIMPPA, ENTRALIS, ENTRAMAN, ENTRADES;  // main menu 2 to 6
  Routine ENTRACAR, ENTRAREN, ENTRAPAT, ENTRAACA;           // family 1 to 4
  Routine ENTRAVIS, ENTVISPA, ENTESTAD, IMPRDIRE;           // family 5 to 8
};
MenuRoutines subsystem_routines();

// The whole run: start-up, title screen, main menu until the confirmed
// exit (settings saved, files closed). s.areas.dir is the working folder.
xb::Status RED(Session& s, const MenuRoutines& routines);

// Start-up steps 1 to 10, leaving the main frame on screen in MPANTAMENU.
xb::Status start_up(Session& s);
// The main menu until the exit is confirmed; then the settings are saved
// and every file closed.
xb::Status main_menu(Session& s, const MenuRoutines& routines);

// Title screen; the exit confirmation draws it too.
void REDTITUL(Session& s);

// Main menu option "1": families one after another until "-".
void family_loop(Session& s, const MenuRoutines& routines);

}  // namespace shell
