// The shared variables of the screen, menu and input routines, under their
// system names, and the console they draw on.
//
// A plain struct: the routines of shell/ read and set these members as their
// side effects, and later subsystems add their own groups. No logic lives
// here. The window stacks A_VENTANA and A_MARCO always have the same depth.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp850.h"
#include "console/get.h"
#include "console/screen.h"
#include "common/date.h"
#include "shell/work_areas.h"
#include "xbase/mem_file.h"

namespace shell {

struct Session;
using Routine = std::function<void(Session&)>;

// The routines of the main menu and the family submenu, set by the
// subsystems that provide them.
struct MenuRoutines {
  Routine ENTRAIMP, ENTIMPPA, ENTRALIS, ENTRAMAN, ENTRADES;  // main menu 2 to 6
  Routine ENTRACAR, ENTRAREN, ENTRAPAT, ENTRAACA;           // family 1 to 4
  Routine ENTRAVIS, ENTVISPA, ENTESTAD, IMPRDIRE;           // family 5 to 8
};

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
  std::string MMEMIMPOR = "-";   // "+": an import file is present
  xb::mem::Vars settings;        // every MMEM variable of the settings file, known or not

  // Program, tax year and working values set at start.
  std::string MVERSION = "VELDRANO";
  std::string MTITULVER = "REDTITUL";
  rt::Date MRENPERINI = rt::kEmptyDate;  // the day before the tax year
  rt::Date MRENPERFIN = rt::kEmptyDate;  // its last day
  rt::Date MFECHA = rt::kEmptyDate;      // working date
  double MPATOBLBIE = 2000000;
  double MPATDEDGEN = 700000;
  double MLONG = 66;
  double MCURSOR = 1;
  double MDIAS = 0;
  double MPART = 1;
  std::string MDECLAEXT = " ";
  std::string MCODIGO;
  bool M_LLAMAACA = false;
  con::SavedRegion MPANTAMENU;  // the main frame every menu restores
  con::SavedRegion MPANTAENTR;  // rows 2 to 24 behind the declarant prompt

  // The current family and declarant.
  double MNUMERO = 0;                     // 1-998; 0 search, -1 leave, 999 new while asking
  std::uint32_t MREGISLIS = 0;            // record of the family record in LISTA18
  std::uint32_t MREGIS = 0;
  std::string MNOMBRE = std::string(35, ' ');
  double MCOMUNIDAD = 0;
  double MCONYUCOM = 0;
  rt::Date MPERITRA = rt::kEmptyDate;     // last day of the family's tax period
  std::string MMENUDECLA = " ";           // the family's declarant digits
  std::string MMENUVAL;                   // digits accepted by the declarant prompt
  std::string MDECLAR = " ";              // chosen declarant digit
  std::string MPERCE;                     // its label

  // Open tables: areas 2 to 5 for the whole run, others while needed.
  WorkAreas areas;
  // The routines the menus call; an empty one is not available yet.
  MenuRoutines routines;
};

}  // namespace shell
