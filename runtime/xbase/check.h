// The file checker: reads a table and its indexes byte by byte, without the
// engine's navigation, and lists every way in which they break their layout.
//
// A check never changes a file. It takes the open-mode lock shared (so it is
// refused while a station holds the file exclusively) and reads an index
// under its read lock; records that other stations change during the check
// may show as mismatched keys, so check a quiet directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace xb {

struct CheckReport {
  std::string subject;                // the file checked
  std::vector<std::string> problems;  // one line each; none when the file is sound
  std::size_t unlisted = 0;           // further problems beyond the listed ones
  std::uint64_t items = 0;            // records of a table, keys of an index

  bool ok() const { return problems.empty(); }
};

// Header against file size (with or without one end-of-file byte), field
// descriptors, terminator, and every record's deletion byte.
CheckReport check_table(const std::string& table_path);

// Header, every page of the tree (offset tables, counts, leaf and inner
// links, balanced depth, no page reached twice), the free-page chain, key
// order, every key against the key expression on its record, and every
// record of the table present exactly once (unless the index is unique or
// has a FOR condition).
CheckReport check_index(const std::string& table_path, const std::string& index_path);

}  // namespace xb
