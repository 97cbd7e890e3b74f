// The file checker. The index file is read whole under its read lock and its
// tree walked page by page through the page codec, noting for every record
// the key stored for it; then the table is read once from start to end and
// each record's key compared with the noted one. Nothing here depends on the
// engine's own navigation, and the table is never read at random (which on
// a large table costs far more than the checks themselves).
//
// Invariants: no file is ever written; at most kListedProblems problems are
// listed per file (the rest are counted), so a badly damaged large file still
// gives a short report.
#include "xbase/check.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "xbase/dbf_header.h"
#include "xbase/key_expr.h"
#include "xbase/ntx_page.h"
#include "xbase/os_file.h"

namespace xb {

namespace {

constexpr std::size_t kListedProblems = 20;
constexpr std::uint64_t kIndexLockByte = 1'000'000'000;
constexpr int kMaxTreeDepth = 32;

class Problems {
 public:
  explicit Problems(CheckReport& report) : report_(report) {}
  void add(std::string line) {
    if (report_.problems.size() < kListedProblems) {
      report_.problems.push_back(std::move(line));
    } else {
      ++report_.unlisted;
    }
  }

 private:
  CheckReport& report_;
};

// Key bytes as a readable text: unprintable bytes become '.'.
std::string shown(const char* key, std::size_t size) {
  std::string s(key, size);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F) c = '.';
  return "\"" + s + "\"";
}

// A table opened for checking: its parsed header, read with positioned
// reads (records are read in large sequential chunks, never at random).
struct TableFile {
  OsFile file;
  std::uint64_t size = 0;
  DbfSchema schema;

  std::uint64_t records_start() const { return schema.header.header_length; }
  std::uint32_t record_length() const { return schema.header.record_length; }
  // Whole records present in the file, whatever the header says (stations
  // appending in shared mode derive the count this way too).
  std::uint32_t records_in_file() const {
    if (size <= records_start()) return 0;
    return static_cast<std::uint32_t>((size - records_start()) / record_length());
  }

  // Calls visit(recno, record bytes) for records 1..count in order.
  template <class Visit>
  Status scan(std::uint32_t count, Visit visit) const {
    constexpr std::size_t kChunkBytes = 1 << 20;
    const std::size_t per_chunk = std::max<std::size_t>(1, kChunkBytes / record_length());
    std::vector<char> chunk;
    for (std::uint32_t first = 1; first <= count;) {
      std::uint32_t n = static_cast<std::uint32_t>(std::min<std::size_t>(per_chunk, count - first + 1));
      chunk.resize(std::size_t{n} * record_length());
      std::uint64_t at = records_start() + std::uint64_t{first - 1} * record_length();
      if (auto s = file.read_exact(at, chunk.data(), chunk.size()); !s) return s;
      for (std::uint32_t k = 0; k < n; ++k) visit(first + k, chunk.data() + std::size_t{k} * record_length());
      first += n;
    }
    return Status::ok();
  }
};

// Opens the table and parses its header; a failure is the one problem to
// report.
Status open_table(const std::string& path, TableFile& t) {
  auto file = OsFile::open(path, OpenMode::shared, /*read_only=*/true);
  if (!file) return file.status();
  t.file = std::move(*file);
  auto size = t.file.size();
  if (!size) return size.status();
  t.size = *size;
  std::string head(std::min<std::uint64_t>(t.size, kDbfHeaderSize), '\0');
  if (auto s = t.file.read_exact(0, head.data(), head.size()); !s) return s;
  auto fixed = parse_dbf_header(head);
  if (!fixed) return fixed.status();
  head.resize(std::min<std::uint64_t>(t.size, fixed->header_length));
  if (auto s = t.file.read_exact(0, head.data(), head.size()); !s) return s;
  auto schema = parse_dbf_schema(head);
  if (!schema) return schema.status();
  t.schema = std::move(*schema);
  return Status::ok();
}

void check_table_size(const TableFile& t, Problems& problems) {
  const DbfHeader& h = t.schema.header;
  std::uint64_t expected = std::uint64_t{h.header_length} + std::uint64_t{h.record_count} * h.record_length;
  std::uint64_t size = t.size;
  if (size == expected) return;
  if (size == expected + 1) {
    char last = 0;
    if (auto s = t.file.read_exact(expected, &last, 1); !s) {
      problems.add(s.message());
    } else if (last != kDbfEndOfFile) {
      problems.add("the byte after the last record is " + std::to_string(static_cast<unsigned char>(last)) +
                   ", not the end-of-file byte 26");
    }
    return;
  }
  problems.add("file size " + std::to_string(size) + " does not match the header: " + std::to_string(h.record_count) +
               " records of " + std::to_string(h.record_length) + " bytes after " + std::to_string(h.header_length) +
               " header bytes make " + std::to_string(expected) + " (or one more with the end-of-file byte)");
}

void check_deletion_bytes(const TableFile& t, Problems& problems) {
  std::uint32_t count = std::min(t.schema.header.record_count, t.records_in_file());
  auto read = t.scan(count, [&](std::uint32_t r, const char* record) {
    if (*record != ' ' && *record != '*')
      problems.add("record " + std::to_string(r) + ": deletion byte " +
                   std::to_string(static_cast<unsigned char>(*record)) + " is neither ' ' nor '*'");
  });
  if (!read) problems.add(read.message());
}

// ---------------------------------------------------------------------------
// Index checks.

class IndexChecker {
 public:
  IndexChecker(const std::vector<std::uint8_t>& file, const ntx::Header& header, const TableFile* table,
               const KeyExpr* expr, Problems& problems)
      : file_(file),
        header_(header),
        geometry_(ntx::Geometry::of(header)),
        table_(table),
        expr_(expr),
        problems_(problems),
        reached_(file.size() / ntx::kPageSize, false) {
    if (table_ != nullptr) {
      seen_.assign(std::size_t{table_->records_in_file()} + 1, 0);
      stored_.resize(seen_.size() * header_.key_size);
    }
  }

  std::uint64_t run() {
    walk(header_.top.root, 0);
    check_free_chain();
    if (table_ != nullptr) compare_with_records();
    return keys_;
  }

 private:
  bool valid_page_link(std::uint32_t at, const char* what) {
    if (at == 0 || at % ntx::kPageSize != 0 || at / ntx::kPageSize >= reached_.size()) {
      problems_.add(std::string(what) + " " + std::to_string(at) + " is not a page of the file");
      return false;
    }
    return true;
  }

  void walk(std::uint32_t at, int depth) {
    if (!valid_page_link(at, depth == 0 ? "root page" : "child link")) return;
    if (reached_[at / ntx::kPageSize]) {
      problems_.add("page " + std::to_string(at) + " is reached twice in the tree");
      return;
    }
    reached_[at / ntx::kPageSize] = true;
    if (depth > kMaxTreeDepth) {
      problems_.add("page " + std::to_string(at) + " lies deeper than any sound tree");
      return;
    }
    ntx::Page page;
    if (auto s = ntx::decode_page(file_.data() + at, geometry_, at, page); !s) {
      problems_.add(s.message());
      return;
    }
    if (page.count == 0 && depth > 0) problems_.add("page " + std::to_string(at) + " holds no keys");
    if (page.is_leaf()) note_leaf_depth(at, depth);
    for (std::uint32_t i = 0; i <= page.count; ++i) {
      if (!page.is_leaf()) walk(page.child[i], depth + 1);
      if (i < page.count) visit_key(page.key(i, header_.key_size), page.recno[i], at, i);
    }
  }

  void note_leaf_depth(std::uint32_t at, int depth) {
    if (!leaf_depth_) {
      leaf_depth_ = depth;
    } else if (*leaf_depth_ != depth && !depth_reported_) {
      depth_reported_ = true;
      problems_.add("unbalanced tree: leaf page " + std::to_string(at) + " at depth " + std::to_string(depth) +
                    ", others at depth " + std::to_string(*leaf_depth_));
    }
  }

  static std::string where(std::uint32_t at, std::uint32_t item) {
    return "page " + std::to_string(at) + " item " + std::to_string(item);
  }

  // Order, record number and duplicates; the key is kept for its record.
  void visit_key(const char* key, std::uint32_t recno, std::uint32_t at, std::uint32_t item) {
    ++keys_;
    check_order(key, recno, at, item);
    if (table_ == nullptr) return;
    if (recno > table_->records_in_file()) {
      problems_.add(where(at, item) + ": record " + std::to_string(recno) + " beyond the table's " +
                    std::to_string(table_->records_in_file()) + " records");
      return;
    }
    if (seen_[recno] == 0) std::memcpy(stored_key(recno), key, header_.key_size);
    if (seen_[recno] == 1) problems_.add("record " + std::to_string(recno) + " appears more than once");
    if (seen_[recno] < 2) ++seen_[recno];
  }

  void check_order(const char* key, std::uint32_t recno, std::uint32_t at, std::uint32_t item) {
    if (previous_ != nullptr) {
      int cmp = std::memcmp(previous_, key, header_.key_size);
      if (header_.descending) cmp = -cmp;
      if (cmp > 0 || (cmp == 0 && header_.unique))
        problems_.add(where(at, item) + ": key " + shown(key, header_.key_size) + " of record " +
                      std::to_string(recno) +
                      (cmp == 0 ? " repeats in a unique index after record " : " out of order after ") +
                      shown(previous_, header_.key_size) + " of record " + std::to_string(previous_recno_));
    }
    previous_key_.assign(key, header_.key_size);
    previous_ = previous_key_.data();
    previous_recno_ = recno;
  }

  char* stored_key(std::uint32_t recno) { return stored_.data() + std::size_t{recno} * header_.key_size; }

  // One pass over the table: every record's key against the key stored for
  // it, and every record present unless the index may leave records out.
  void compare_with_records() {
    bool complete = !header_.unique && !header_.has_for_condition();
    auto read = table_->scan(table_->records_in_file(), [&](std::uint32_t r, const char* record) {
      if (seen_[r] == 0) {
        if (complete) problems_.add("record " + std::to_string(r) + " is missing from the index");
        return;
      }
      if (expr_ == nullptr) return;
      expr_->evaluate(record, evaluated_);
      if (std::memcmp(evaluated_.data(), stored_key(r), header_.key_size) != 0)
        problems_.add("record " + std::to_string(r) + ": stored key " + shown(stored_key(r), header_.key_size) +
                      " but the record gives " + shown(evaluated_.data(), evaluated_.size()));
    });
    if (!read) problems_.add("table: " + read.message());
  }

  void check_free_chain() {
    std::vector<bool> in_chain(reached_.size(), false);
    for (std::uint32_t at = header_.top.free_head; at != 0;) {
      if (!valid_page_link(at, "free page")) return;
      std::size_t page = at / ntx::kPageSize;
      if (reached_[page]) {
        problems_.add("free page " + std::to_string(at) + " is also part of the tree");
        return;
      }
      if (in_chain[page]) {
        problems_.add("the free-page chain loops back to page " + std::to_string(at));
        return;
      }
      in_chain[page] = true;
      auto next = ntx::decode_free_link(file_.data() + at, geometry_, at);
      if (!next) {
        problems_.add(next.status().message());
        return;
      }
      at = *next;
    }
  }

  const std::vector<std::uint8_t>& file_;
  const ntx::Header& header_;
  ntx::Geometry geometry_;
  const TableFile* table_;
  const KeyExpr* expr_;
  Problems& problems_;
  std::vector<bool> reached_;
  std::vector<std::uint8_t> seen_;  // per record: 0, 1, 2 = many
  std::string stored_;              // per record: the first key stored for it
  std::optional<int> leaf_depth_;
  bool depth_reported_ = false;
  std::uint64_t keys_ = 0;
  std::string previous_key_;
  const char* previous_ = nullptr;
  std::uint32_t previous_recno_ = 0;
  std::string evaluated_;
};

// Reads the whole index file under its read lock.
Status read_index(const std::string& path, std::vector<std::uint8_t>& out) {
  auto file = OsFile::open(path, OpenMode::shared, /*read_only=*/true);
  if (!file) return file.status();
  if (auto s = file->lock(kIndexLockByte, 1, LockKind::read, /*wait=*/true); !s) return s;
  auto size = file->size();
  if (!size) return size.status();
  out.resize(*size);
  Status read = out.empty() ? Status::ok() : file->read_exact(0, out.data(), out.size());
  (void)file->unlock(kIndexLockByte, 1);
  return read;
}

// Compiles the index's key expression; nothing (and a problem) when it does
// not compile or does not give the header's key size.
std::optional<KeyExpr> key_expression(const ntx::Header& h, const RecordLayout& layout, Problems& problems) {
  auto expr = KeyExpr::compile(h.key_expr, layout);
  if (!expr) {
    problems.add("keys not compared: " + expr.status().message());
    return std::nullopt;
  }
  if (expr->key_size() != h.key_size || (expr->result_type() == 'N' && expr->key_decimals() != h.key_decimals)) {
    problems.add("key expression \"" + h.key_expr + "\" gives keys of " + std::to_string(expr->key_size()) +
                 " bytes (" + std::to_string(expr->key_decimals()) + " decimals), the header says " +
                 std::to_string(h.key_size) + " (" + std::to_string(h.key_decimals) + ")");
    return std::nullopt;
  }
  return std::move(*expr);
}

}  // namespace

CheckReport check_table(const std::string& table_path) {
  CheckReport report;
  report.subject = table_path;
  Problems problems(report);
  TableFile table;
  if (auto s = open_table(table_path, table); !s) {
    problems.add(s.message());
    return report;
  }
  check_table_size(table, problems);
  check_deletion_bytes(table, problems);
  report.items = table.schema.header.record_count;
  return report;
}

CheckReport check_index(const std::string& table_path, const std::string& index_path) {
  CheckReport report;
  report.subject = index_path;
  Problems problems(report);
  std::vector<std::uint8_t> file;
  if (auto s = read_index(index_path, file); !s) {
    problems.add(s.message());
    return report;
  }
  if (file.size() < ntx::kPageSize || file.size() % ntx::kPageSize != 0) {
    problems.add("file size " + std::to_string(file.size()) + " is not a whole number of 1024-byte pages");
    if (file.size() < ntx::kPageSize) return report;
    file.resize(file.size() / ntx::kPageSize * ntx::kPageSize);
  }
  auto header = ntx::decode_header(file.data());
  if (!header) {
    problems.add(header.status().message());
    return report;
  }
  TableFile table;
  const TableFile* table_ptr = nullptr;
  std::optional<KeyExpr> expr;
  if (auto s = open_table(table_path, table); !s) {
    problems.add("keys not compared, table unreadable: " + s.message());
  } else {
    table_ptr = &table;
    expr = key_expression(*header, table.schema.layout, problems);
  }
  IndexChecker checker(file, *header, table_ptr, expr ? &*expr : nullptr, problems);
  report.items = checker.run();
  return report;
}

}  // namespace xb
