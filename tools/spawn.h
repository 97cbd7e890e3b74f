// Child processes of veldrano-data: a copy of this program started with
// other arguments, its standard output read back whole when it ends.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include "xbase/status.h"

namespace vd {

struct Child {
  pid_t pid = -1;
  int out_fd = -1;  // read end of the child's standard output
};

struct Finished {
  int exit_code = -1;     // -1 when ended by a signal
  int signal = 0;
  std::string output;     // everything it wrote to standard output
};

// Starts this program (/proc/self/exe) with `args`.
xb::Result<Child> spawn_self(const std::vector<std::string>& args);

// Reads the child's output to its end and waits for it.
Finished finish(Child child);

}  // namespace vd
