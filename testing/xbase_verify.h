// The independent checker of DBF and NTX files (shared/tools/xbase-verify),
// run as its own process: the tests hold every file the system writes
// against a reader that is not our own code.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// The folder of the shared reference material (checker, sample files).
std::string shared_dir();
// A sample file of the shared formats folder.
std::string sample_file(std::string_view name);

struct VerifyResult {
  int status = -1;     // the checker's exit status; 0 when every file is sound
  std::string output;  // what it printed (standard output and error)
  bool ok() const { return status == 0; }
};

// Runs the checker with `args` (options and file names, already quoted where
// needed) in the folder `dir` (the current folder when empty).
VerifyResult xbase_verify(std::string_view args, std::string_view dir = {});

}  // namespace testing_support
