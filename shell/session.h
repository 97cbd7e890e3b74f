// The shared variables of the screen, menu and input routines, under their
// system names, and the console they draw on.
//
// A plain struct: the routines of shell/ read and set these members as their
// side effects, and later subsystems add their own groups. No logic lives
// here. The window stacks A_VENTANA and A_MARCO always have the same depth.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp850.h"
#include "console/get.h"
#include "console/screen.h"

namespace shell {

struct Session {
  explicit Session(con::Console& console_in) : console(console_in), GETLIST(console_in) {}

  con::Console& console;

  // Menus and one-key prompts.
  std::string MOPCION = " ";  // key chosen at the last menu or prompt
  std::string MMENU;          // keys accepted by the current menu
  std::string MMENSAJE;       // text shown after the next prompt

  // Input forms.
  con::GetList GETLIST;       // fields of the form being built (F_GET)
  std::string MPASA = "-";    // "+": Esc was pressed, skip the remaining inputs
  std::string M_SALTO = "-";  // "+": "." ended the current block
  double M_ULTIMA_T = 0;      // last key that ended an input through F_SETVALID
  bool end_form = false;      // F_NULO asked the running form to end
  con::Rect end_form_clear;   // and the rectangle it cleared

  // Windows.
  std::string MMARCO = con::cp850("╔═╗║╝═╚║");  // frame: corners and sides
  std::string MBORRAR = std::string(9, ' ');    // a filled box that clears
  std::vector<con::SavedRegion> A_VENTANA;      // screen under each open window
  std::vector<std::string> A_MARCO;             // top, left, bottom, right as char codes

  // Screen listings.
  double MLIN = 0;  // next line of the listing page

  // Settings (restored from the settings file at start).
  std::string MMEMCOLOR = "-";   // "+" colour, "-" monochrome
  std::string MMEMAVISO;         // the bell character or empty
  std::string MMEMCONFIR = "-";  // "+": fields are left only with Enter
  double MMEMCURSOR = 1;         // cursor shape 1 to 4
};

}  // namespace shell
