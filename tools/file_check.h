// The verdict on one file, as veldrano-data reports it: "<file>: OK ..." or
// "<file>: DAMAGED: <what is wrong>". Shared by check and stress.
#pragma once

#include <string>
#include <vector>

#include "cli.h"
#include "working_dir.h"

namespace vd {

struct FileVerdict {
  std::string file;
  bool sound = false;
  std::string line;  // the whole report line, without the newline
};

// The table, then each index against it; one verdict per file.
std::vector<FileVerdict> check_files(const std::string& table, const std::vector<std::string>& indexes);
// The same, and an index built on another key than the one it must have is
// a fault of its own ("WRONG KEY"), whatever its tree says.
std::vector<FileVerdict> check_files(const std::string& table, const std::vector<IndexFile>& indexes);

// Prints the verdicts; true when every file is sound.
bool print_verdicts(const std::vector<FileVerdict>& verdicts, Io io);

}  // namespace vd
