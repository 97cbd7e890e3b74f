// NtxIndex: an index file tied to its key expression. The tree (ntx_tree)
// does the work on key bytes; this layer compiles the expression, checks it
// agrees with the file, and evaluates it over every record for a new file.
#include "xbase/ntx_index.h"

#include <cstring>

#include "xbase/ntx_buffer.h"
#include "xbase/ntx_build.h"
#include "xbase/ntx_tree.h"

namespace xb {
namespace {

// Keeps the compiled expression next to the tree and forwards each key operation, read and lock
// call to the tree unchanged; the options are read back from the tree's header, not stored here.
class TreeIndex final : public NtxIndex {
 public:
  TreeIndex(KeyExpr expr, std::unique_ptr<ntx::Tree> tree) : expr_(std::move(expr)), tree_(std::move(tree)) {}

  const KeyExpr& expr() const override { return expr_; }
  const std::string& path() const override { return tree_->path(); }
  IndexOptions options() const override { return {tree_->header().unique, tree_->header().descending}; }

  Status insert(std::string_view key, std::uint32_t recno) override { return tree_->insert(key, recno); }
  Status remove(std::string_view key, std::uint32_t recno) override { return tree_->remove(key, recno); }
  Status replace(std::string_view old_key, std::string_view new_key, std::uint32_t recno) override {
    return tree_->replace(old_key, new_key, recno);
  }

  Result<std::optional<IndexEntry>> first() override { return tree_->first(); }
  Result<std::optional<IndexEntry>> last() override { return tree_->last(); }
  Result<std::optional<IndexEntry>> seek(std::string_view value) override { return tree_->seek(value); }
  Result<std::optional<IndexEntry>> next(const IndexEntry& at) override { return tree_->next(at); }
  Result<std::optional<IndexEntry>> prev(const IndexEntry& at) override { return tree_->prev(at); }

  Status sync() override { return tree_->sync(); }
  Status hold_read_lock() override { return tree_->hold_reads(); }
  void release_read_lock() override { tree_->release_reads(); }

 private:
  KeyExpr expr_;
  std::unique_ptr<ntx::Tree> tree_;
};

}  // namespace

// Checks the key size, evaluates the expression over every record into one contiguous buffer,
// writes the whole file in one pass, and then opens it through the tree like any existing file.
Result<std::unique_ptr<NtxIndex>> NtxIndex::create(const std::string& path, const KeyExpr& expr,
                                                   std::uint32_t record_count, const RecordSource& records,
                                                   OpenMode mode, IndexOptions options) {
  const std::uint16_t ks = expr.key_size();
  if (ks < 1 || ks > ntx::kMaxKeySize)
    return Status(Errc::bad_argument, "key expression " + expr.text() + " gives keys of " + std::to_string(ks) +
                                          " bytes (1 to 256 allowed)");
  // Only numeric expressions record decimals in the header; every other result type stores 0.
  std::uint16_t decimals = expr.result_type() == 'N' ? expr.key_decimals() : 0;
  ntx::Header header = ntx::make_header(ks, decimals, expr.text(), options.unique, options.descending);

  // The product is taken in size_t: 20 million records of 256-byte keys need 5.12 billion bytes,
  // which would overflow 32 bits.
  ntx::BigArray<char> keys(static_cast<std::size_t>(record_count) * ks);
  std::string key;
  // Record r's key lands at (r - 1) * ks, the layout sort_keys reads; the build stores index + 1
  // as the record number, which gives back r.
  for (std::uint32_t r = 1; r <= record_count; ++r) {
    const char* record = records(r);
    // An unreadable record stops the build before write_index_file runs, so no file is created or
    // emptied.
    if (record == nullptr) return Status(Errc::io, "index " + path + ": record " + std::to_string(r) + " unreadable");
    expr.evaluate(record, key);
    // Only the first ks bytes of the evaluated key are copied, ks being the size already checked
    // and written into the header.
    std::memcpy(keys.data() + static_cast<std::size_t>(r - 1) * ks, key.data(), ks);
  }
  if (Status s = ntx::write_index_file(path, std::move(header), keys.data(), record_count); !s) return s;
  // The new file is reopened through the tree, so it goes through the same header decoding and
  // checks as a later open.
  auto tree = ntx::Tree::open(path, mode);
  if (!tree) return tree.status();
  return std::unique_ptr<NtxIndex>(new TreeIndex(expr, std::move(*tree)));
}

Result<std::unique_ptr<NtxIndex>> NtxIndex::open(const std::string& path, const RecordLayout& layout, OpenMode mode) {
  auto tree = ntx::Tree::open(path, mode);
  if (!tree) return tree.status();
  const ntx::Header& h = (*tree)->header();
  auto expr = KeyExpr::compile(h.key_expr, layout);
  // The compile error keeps its code and gains the index path as a prefix.
  if (!expr) return Status(expr.status().code(), "index " + path + ": " + expr.status().message());
  // An expression that compiles but yields a key size other than the file's means the file and the
  // table disagree; this is reported as damage, not as a bad argument.
  if (expr->key_size() != h.key_size)
    return Status(Errc::damaged, "index " + path + ": its expression " + h.key_expr + " gives keys of " +
                                     std::to_string(expr->key_size()) + " bytes, the file holds " +
                                     std::to_string(h.key_size));
  return std::unique_ptr<NtxIndex>(new TreeIndex(std::move(*expr), std::move(*tree)));
}

}  // namespace xb
