// veldrano-data install DIR: lays the files an office receives with the
// system (templates, delivered tables, default settings) into a new working
// directory, as they are before the first start. Exit 1 when DIR already
// holds an office's data or a file cannot be written.
#include <string>

#include "cli.h"
#include "store/shipped_files.h"

namespace vd {

int run_install(Args args, Io io) {
  if (args.size() != 1) return usage(io);
  const std::string& dir = args[0];
  if (xb::Status st = store::install_shipped_files(dir); !st) {
    io.err << "veldrano-data install: " << st.message() << "\n";
    return kFault;
  }
  io.out << dir << ": shipped files installed\n";
  return kGood;
}

}  // namespace vd
