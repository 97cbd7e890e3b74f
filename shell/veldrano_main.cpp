// veldrano: the program an operator starts in the working directory. It
// takes no arguments. A start that cannot go on (a missing data or settings
// file) gives the terminal back first and then names the file.
#include <cstdlib>
#include <iostream>
#include <memory>

#include "console/console.h"
#include "console/terminal_backend.h"
#include "cover/cover.h"
#include "income_entry/income_entry.h"
#include "shell/program.h"

namespace {

// The routines of the menus, as the subsystems provide them. A routine left
// empty shows " ¡ NO DISPONIBLE !" when it is chosen.
void register_routines([[maybe_unused]] shell::MenuRoutines& routines) {}

}  // namespace

int main() {
  xb::Status result;
  try {
    con::TerminalBackend terminal;
    con::Console console(terminal);
    shell::Session session(console);
    cover::install(session.routines);
    income::install(session.routines);
    register_routines(session.routines);
    result = shell::RED(session);
  } catch (const con::Cancelled&) {
    return EXIT_FAILURE;  // Alt+C: the settings stay as last saved
  }
  if (!result.is_ok()) {
    std::cerr << "VELDRANO: " << result.message() << "\n";
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
