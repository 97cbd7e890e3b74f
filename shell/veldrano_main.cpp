// veldrano: the program an operator starts in the working directory. It
// takes no arguments. A start that cannot go on (a missing data or settings
// file) gives the terminal back first and then names the file.
#include <cstdlib>
#include <iostream>

#include "console/console.h"
#include "console/terminal_backend.h"
#include "shell/program.h"

int main() {
  xb::Status result;
  try {
    con::TerminalBackend terminal;
    con::Console console(terminal);
    ui::Session session(console);
    result = shell::RED(session, shell::subsystem_routines());
  } catch (const con::Cancelled&) {
    return EXIT_FAILURE;  // Alt+C: the settings stay as last saved
  }
  if (!result.is_ok()) {
    std::cerr << "VELDRANO: " << result.message() << "\n";
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
