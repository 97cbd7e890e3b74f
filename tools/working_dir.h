// The files of a working directory: which tables it holds (*.DBF, any case)
// and which index files the system keeps beside each of them.
//
// The system's tables, their indexes and the indexes' keys are a constant
// table (the keys are the store's, so a stale or foreign file is found); the stress
// run's scratch table is listed too, so that a directory it populated is
// checked whole. Names are matched without regard to case, as the stations
// that share the directory may write them either way.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xbase/status.h"

namespace vd {

struct KnownIndex {
  std::string_view file;  // upper case
  std::string_view key;   // the key expression the system builds it on; "" for any
};

struct KnownTable {
  std::string_view table;              // upper case, no extension
  std::span<const KnownIndex> indexes;
};

// An index file present in the directory and the key it must be built on.
struct IndexFile {
  std::string path;
  std::string_view key;  // "" for any
};

std::span<const KnownTable> known_tables();

struct TableFiles {
  std::string table;                  // path of the .DBF file
  std::vector<IndexFile> indexes;     // the known index files present
  std::vector<std::string> absent;    // names of known index files not there
};

// Every table of `dir` in name order, each with its known index files.
xb::Result<std::vector<TableFiles>> tables_of(const std::string& dir);

// The entry of `dir` whose name equals `name` without regard to case.
std::string find_in_dir(const std::string& dir, std::string_view name);

}  // namespace vd
