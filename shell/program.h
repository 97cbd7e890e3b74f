// The program's own routines: start-up RED, the title screen REDTITUL, the
// main menu with its submenus, the family loop and submenu, and the choice
// of a family and of a declarant.
//
// All of them work on one Session: the shared variables, the console and
// the work areas. Start-up failures that stop the program come back as an
// error Status naming the file; everything else is reported on the
// message line.
#pragma once

#include <string>
#include <string_view>

#include "shell/session.h"
#include "xbase/status.h"

namespace shell {

// The whole run: start-up, title screen, main menu until the confirmed
// exit (settings saved, files closed). s.areas.dir is the working folder.
xb::Status RED(Session& s);

// Start-up steps 1 to 10, leaving the main frame on screen in MPANTAMENU.
xb::Status start_up(Session& s);
// The main menu until the exit is confirmed; then the settings are saved
// and every file closed.
xb::Status main_menu(Session& s);

// Title screen; the exit confirmation draws it too.
void REDTITUL(Session& s);
// Clears the screen and draws the title band, the message band and the
// outer frame (rows 2 to 24).
void draw_main_frame(Session& s);
// Restores MPANTAMENU and centres a title on row 3.
void show_menu_screen(Session& s, std::string_view title);

// Main menu option "1": families one after another until "-".
void family_loop(Session& s);

// Family prompt: "-" (left), "+" (new family, MNUMERO 999) or the
// caller's MOPCION with the family reserved and the family variables set.
std::string F_RENTA(Session& s);
bool F_LOCA(Session& s);
bool F_DECLARAN(Session& s, std::string_view section);
bool F_LOCADECL(Session& s, std::string_view section);
std::string F_DECLA(std::string_view digits);

// Shows the family line on row 1 ("Familia    : nnn name").
void show_family_line(Session& s);

}  // namespace shell
