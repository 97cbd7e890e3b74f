// The indexes of an open table: building them in one pass over the records,
// opening them, choosing the controlling order, and seeking.
#include <algorithm>

#include "xbase/table_impl.h"

namespace xb {
namespace {

// Feeds an index build with records read from the table in large chunks.
class ChunkedRecords {
 public:
  ChunkedRecords(const OsFile& file, std::uint16_t header_length, std::uint32_t record_length, std::uint32_t count)
      : file_(file), header_length_(header_length), record_length_(record_length), count_(count) {
    per_chunk_ = std::max<std::uint32_t>(1, kChunkBytes / record_length_);
    buffer_.resize(static_cast<std::size_t>(std::min(per_chunk_, std::max<std::uint32_t>(count_, 1))) * record_length_);
  }

  const char* operator()(std::uint32_t recno) {
    if (recno < first_ || recno >= first_ + held_) fill(recno);
    return buffer_.data() + static_cast<std::size_t>(recno - first_) * record_length_;
  }

  const Status& status() const { return status_; }

 private:
  static constexpr std::uint32_t kChunkBytes = 256u << 10;  // stays in the cache while keys are made

  void fill(std::uint32_t recno) {
    held_ = std::min(per_chunk_, count_ - recno + 1);
    first_ = recno;
    std::size_t bytes = static_cast<std::size_t>(held_) * record_length_;
    Status s = file_.read_exact(header_length_ + static_cast<std::uint64_t>(recno - 1) * record_length_,
                                buffer_.data(), bytes);
    if (!s) {
      // The builder cannot be told; it gets blanks and the build is refused after.
      std::fill_n(buffer_.data(), bytes, ' ');
      if (status_) status_ = s;
    }
  }

  const OsFile& file_;
  std::uint16_t header_length_;
  std::uint32_t record_length_;
  std::uint32_t count_;
  std::uint32_t per_chunk_ = 1;
  std::uint32_t first_ = 1;
  std::uint32_t held_ = 0;
  std::vector<char> buffer_;
  Status status_;
};

Result<std::unique_ptr<NtxIndex>> build(const OsFile& file, std::uint16_t header_length, const RecordLayout& layout,
                                        std::uint32_t count, const std::string& path, const KeyExpr& expr,
                                        OpenMode mode, IndexOptions options) {
  ChunkedRecords records(file, header_length, layout.record_length(), count);
  auto index = NtxIndex::create(path, expr, count,
                                [&records](std::uint32_t recno) { return records(recno); }, mode, options);
  if (!records.status()) return records.status();
  return index;
}

// A key expression as written, for comparing: blanks dropped and letters in
// capitals, except inside quoted text.
std::string comparable_key(std::string_view expression) {
  std::string out;
  char quote = 0;
  for (char c : expression) {
    if (quote != 0) {
      if (c == quote) quote = 0;
      out += c;
    } else if (c == '"' || c == '\'') {
      quote = c;
      out += c;
    } else if (c != ' ' && c != '\t') {
      out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
  return out;
}

}  // namespace

const std::string& Table::Impl::current_key(Table& t, std::size_t n) {
  t.indexes_[n - 1]->expr().evaluate(t.original_.data(), t.key_scratch_);
  return t.key_scratch_;
}

Status Table::Impl::rebuild_index(Table& t, std::size_t n) {
  std::string path = t.indexes_[n]->path();
  KeyExpr expr = t.indexes_[n]->expr();
  IndexOptions options = t.indexes_[n]->options();
  end_read_batch(t);
  t.indexes_[n].reset();  // our own open would refuse the rewrite
  auto count = t.reccount();
  if (!count) return count.status();
  auto index = build(t.file_, t.header_length_, t.layout_, *count, path, expr, index_mode(t), options);
  if (!index) {
    t.indexes_.erase(t.indexes_.begin() + static_cast<std::ptrdiff_t>(n));
    if (t.order_ > t.indexes_.size()) t.order_ = 0;
    return index.status();
  }
  t.indexes_[n] = std::move(*index);
  return {};
}

Status Table::create_index(const std::string& path, std::string_view expression, IndexOptions options) {
  if (access_ == Access::read_only) return Status(Errc::bad_argument, "table opened read-only: " + path_);
  if (Status s = commit(); !s) return s;
  auto expr = KeyExpr::compile(expression, layout_);
  if (!expr) return expr.status();
  auto count = reccount();
  if (!count) return count.status();
  auto index = build(file_, header_length_, layout_, *count, path, *expr, Impl::index_mode(*this), options);
  if (!index) return index.status();
  indexes_.push_back(std::move(*index));
  order_ = indexes_.size();
  return go_top();
}

Status Table::open_index(const std::string& path, std::string_view expected_key) {
  if (Status s = commit(); !s) return s;
  auto index = NtxIndex::open(path, layout_, Impl::index_mode(*this));
  if (!index) return index.status();
  const std::string& stored = (*index)->expr().text();
  if (!expected_key.empty() && comparable_key(stored) != comparable_key(expected_key))
    return Status(Errc::wrong_key, "index " + path + " is built on the key " + stored + ", not on " +
                                       std::string(expected_key));
  indexes_.push_back(std::move(*index));
  if (indexes_.size() == 1) order_ = 1;
  return {};
}

Status Table::close_indexes() {
  Status s = commit();
  Impl::end_read_batch(*this);
  indexes_.clear();
  order_ = 0;
  return s;
}

Status Table::set_order(std::size_t n) {
  if (n > indexes_.size())
    return Status(Errc::bad_argument, "no index " + std::to_string(n) + " open on " + path_);
  if (Status s = commit(); !s) return s;
  order_ = n;
  index_entry_.reset();
  return {};
}

Status Table::reindex() {
  if (access_ == Access::read_only) return Status(Errc::bad_argument, "table opened read-only: " + path_);
  if (Status s = commit(); !s) return s;
  for (std::size_t i = 0; i < indexes_.size(); ++i)
    if (Status s = Impl::rebuild_index(*this, i); !s) return s;
  return go_top();
}

Result<bool> Table::seek(std::string_view value, bool soft) {
  if (Status s = commit(); !s) return s;
  if (order_ == 0) return Status(Errc::bad_argument, "seek needs a controlling index on " + path_);
  NtxIndex& index = *indexes_[order_ - 1];
  value = value.substr(0, std::min<std::size_t>(value.size(), index.expr().key_size()));
  auto e = index.seek(value);
  if (!e) return e.status();
  if (Status s = Impl::settle_in_index(*this, index, *e, +1); !s) return s;
  bof_ = false;
  bool found = *e && (*e)->key.compare(0, value.size(), value) == 0;
  if (!*e || (!found && !soft))
    if (Status s = Impl::set_phantom_at_end(*this); !s) return s;
  return found;
}

void Table::Impl::end_read_batch(Table& t) {
  if (t.read_batch_index_ == nullptr) return;
  t.read_batch_index_->release_read_lock();
  t.read_batch_index_ = nullptr;
}

Table::ReadBatch::ReadBatch(Table& table) : table_(table) {
  if (table_.read_batch_index_ != nullptr || table_.order_ == 0) return;
  status_ = table_.commit();
  if (!status_) return;
  NtxIndex& index = *table_.indexes_[table_.order_ - 1];
  status_ = index.hold_read_lock();
  if (!status_) return;
  table_.read_batch_index_ = held_ = &index;
}

Table::ReadBatch::~ReadBatch() {
  if (held_ != nullptr && table_.read_batch_index_ == held_) Impl::end_read_batch(table_);
}

Result<bool> Table::seek_number(double value, bool soft) {
  if (order_ == 0) return Status(Errc::bad_argument, "seek needs a controlling index on " + path_);
  const KeyExpr& expr = indexes_[order_ - 1]->expr();
  if (expr.result_type() != 'N') return Status(Errc::bad_argument, "the controlling index is not numeric: " + expr.text());
  return seek(numeric_key(value, expr.key_size(), expr.key_decimals()), soft);
}

Result<bool> Table::seek_date(rt::Date value, bool soft) {
  if (order_ == 0) return Status(Errc::bad_argument, "seek needs a controlling index on " + path_);
  const KeyExpr& expr = indexes_[order_ - 1]->expr();
  if (expr.result_type() != 'D') return Status(Errc::bad_argument, "the controlling index is not a date: " + expr.text());
  return seek(rt::to_dtos(value), soft);
}

}  // namespace xb
