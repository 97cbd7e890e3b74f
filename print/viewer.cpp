// Running the viewer program (see viewer.h).
#include "print/viewer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace print {

xb::Status run_viewer(const std::string& viewer, const std::string& file) {
  if (viewer.empty()) return xb::Status(xb::Errc::bad_argument, "VISOR SIN NOMBRE (MMEMDIRWIN); queda " + file);
  std::string program = viewer, argument = file;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0)
    return xb::Status(xb::Errc::io, "VISOR \"" + viewer + "\" NO ARRANCA: " + std::strerror(err) + "; queda " + file);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return {};
}

xb::Status view_file(con::Console& console, const std::string& viewer, const std::string& file) {
  xb::Status st;
  console.run_outside([&] { st = run_viewer(viewer, file); });
  return st;
}

}  // namespace print
