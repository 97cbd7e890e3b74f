// veldrano-data check DIR | check TABLE [INDEXFILE ...]: one line per file,
// exit 1 when any file is missing or damaged.
//
// For a directory: every table (*.DBF, any case) and the index files the
// system keeps beside it. A known index file that is not there is reported
// but is no fault: the program builds it when it starts.
#include <filesystem>
#include <string>
#include <vector>

#include "cli.h"
#include "file_check.h"
#include "report.h"
#include "working_dir.h"

namespace vd {
namespace {

int check_directory(const std::string& dir, Io io) {
  auto tables = tables_of(dir);
  if (!tables) {
    report_problem(io, dir, tables.status());
    return kFault;
  }
  if (tables->empty()) {
    io.out << dir << ": no tables\n";
    return kGood;
  }
  bool sound = true;
  for (const TableFiles& files : *tables) {
    sound = print_verdicts(check_files(files.table, files.indexes), io) && sound;
    for (const std::string& name : files.absent) {
      io.out << (std::filesystem::path(dir) / name).string() << ": absent (the program builds it at start)\n";
    }
  }
  return sound ? kGood : kFault;
}

}  // namespace

int run_check(Args args, Io io) {
  if (args.empty()) return usage(io);
  std::error_code ec;
  if (args.size() == 1 && std::filesystem::is_directory(args[0], ec)) return check_directory(args[0], io);
  const std::vector<std::string> indexes(args.begin() + 1, args.end());
  return print_verdicts(check_files(args[0], indexes), io) ? kGood : kFault;
}

}  // namespace vd
