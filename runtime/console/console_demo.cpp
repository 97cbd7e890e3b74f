// A tiny program on the real terminal: the system's frame, a title band in
// "░", a prompt with accents and one input field. After the terminal is
// given back it writes the field's value to the file named by its argument
// (or to standard output), so a test can check both ways of the code page
// conversion. Typing "ABORT" makes it abort while it owns the terminal, so
// that a test can see the terminal given back after a crash.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "common/cp850.h"
#include "console/get.h"
#include "console/terminal_backend.h"

namespace {

void draw(con::Console& c) {
  const std::string& frame = rt::cp850("╔═╗║╝═╚║");
  c.set_monochrome(!c.terminal_has_colour());
  c.set_colour("N/W,GR+/B+,,,W/B");
  c.clear_screen();
  c.screen().box({2, 0, 24, 79}, frame, c.colours().standard);
  c.screen().box({2, 0, 4, 79}, frame + rt::cp850("░"), c.colours().standard);
  c.screen().box({22, 0, 24, 79}, frame, c.colours().standard);
  const std::string& title = rt::cp850(" Datos de Carátula ");
  c.say(3, static_cast<int>((1 + 78 - title.size()) / 2), title);
  c.say(10, 18, rt::cp850("Nombre:"));
  c.say(23, 4, rt::cp850("¿ OPCION ?    [ ]  [-] Salir"));
}

}  // namespace

int main(int argc, char** argv) {
  std::string name(20, ' ');
  try {
    con::TerminalBackend terminal;
    con::Console console(terminal);
    draw(console);
    con::GetList form(console);
    form.add(10, 26, &name, "@!");
    con::read(form);
    if (name.starts_with("ABORT")) std::abort();
  } catch (const con::Cancelled&) {
    std::puts("Cancelled");
    return 0;
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "console_demo: %s\n", e.what());
    return 1;
  }
  std::FILE* out = argc > 1 ? std::fopen(argv[1], "w") : stdout;
  if (out == nullptr) return 1;
  std::fprintf(out, "NOMBRE=[%s]\n", rt::to_utf8(name).c_str());
  if (out != stdout) std::fclose(out);
  return 0;
}
