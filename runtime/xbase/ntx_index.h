// One index file in the NTX layout (stored with extension .NDX): a B-tree of
// (key, record number) entries over one table, kept in byte order of keys,
// equal keys in the order they were inserted.
//
// Shared use: every operation takes the index lock byte (read lock to read,
// write lock to change) and re-reads the header; when its version, root or
// free-list head changed, cached pages are dropped. A writer writes the
// changed pages first and the header (version + 1) last. In exclusive use no
// byte lock is taken and pages stay cached.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "xbase/key_expr.h"
#include "xbase/os_file.h"
#include "xbase/status.h"

namespace xb {

struct IndexEntry {
  std::string key;
  std::uint32_t recno = 0;
};

struct IndexOptions {
  bool unique = false;
  bool descending = false;
};

class NtxIndex {
 public:
  // Record bytes of record `recno` (1-based) while building; the pointer
  // stays valid until the next call.
  using RecordSource = std::function<const char*(std::uint32_t recno)>;

  // Writes a new index file in one pass over records 1..record_count (every
  // record, deleted ones too), equal keys in record order, and opens it in
  // the given mode.
  static Result<std::unique_ptr<NtxIndex>> create(const std::string& path, const KeyExpr& expr,
                                                  std::uint32_t record_count, const RecordSource& records,
                                                  OpenMode mode, IndexOptions options = {});
  // Opens an existing index file; its key expression is compiled over the
  // table's layout.
  static Result<std::unique_ptr<NtxIndex>> open(const std::string& path, const RecordLayout& layout,
                                                OpenMode mode);

  virtual ~NtxIndex() = default;

  virtual const KeyExpr& expr() const = 0;
  virtual const std::string& path() const = 0;
  virtual IndexOptions options() const = 0;

  // Changes, each under the write lock.
  virtual Status insert(std::string_view key, std::uint32_t recno) = 0;
  virtual Status remove(std::string_view key, std::uint32_t recno) = 0;
  virtual Status replace(std::string_view old_key, std::string_view new_key, std::uint32_t recno) = 0;

  // Reads, each under the read lock. Nothing (std::nullopt) means end of file
  // (or beginning of file for prev).
  virtual Result<std::optional<IndexEntry>> first() = 0;
  virtual Result<std::optional<IndexEntry>> last() = 0;
  // First entry whose leading value.size() key bytes are >= value.
  virtual Result<std::optional<IndexEntry>> seek(std::string_view value) = 0;
  // The entry after / before the entry (key, recno); when that entry is gone
  // (another station changed it), the neighbour of where it would be.
  virtual Result<std::optional<IndexEntry>> next(const IndexEntry& at) = 0;
  virtual Result<std::optional<IndexEntry>> prev(const IndexEntry& at) = 0;

  virtual Status sync() = 0;

  // Keeps the read lock (shared opens) from now until release_read_lock(),
  // so that a run of reads takes it once; changes are refused meanwhile.
  virtual Status hold_read_lock() { return {}; }
  virtual void release_read_lock() {}
};

}  // namespace xb
