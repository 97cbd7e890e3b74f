// Helpers shared by the files that implement xb::Table (not part of its
// interface): reading and writing records and the header, the visibility
// rule, and the checks made before a record is changed.
#pragma once

#include "xbase/table.h"

namespace xb {

struct Table::Impl {
  static std::uint64_t record_offset(const Table& t, std::uint32_t n) {
    return t.header_length_ + static_cast<std::uint64_t>(n - 1) * t.layout_.record_length();
  }
  // A record count of at least n when the file has that many: a shared open
  // trusts the count it last saw while n lies within it (a shared table only
  // grows) and asks the file size otherwise.
  static Result<std::uint32_t> count_reaching(Table& t, std::uint32_t n);
  // The count from the file size now (shared), remembered for the above.
  static Result<std::uint32_t> fresh_count(Table& t);
  // The phantom record after the count known now.
  static Status set_phantom_at_end(Table& t);
  // Makes the first visible record from record `from` on current, in record
  // order; returns false when there is none (the position is then undefined).
  static Result<bool> first_visible_from(Table& t, std::uint32_t from);
  // Writes bytes that lie inside the file (through the mapping when it
  // reaches them), or that extend it.
  static Status write_inside(Table& t, std::uint64_t offset, const void* bytes, std::size_t size);
  static Status write_extending(Table& t, std::uint64_t offset, const void* bytes, std::size_t size);
  // Reads record n into the buffer and makes it current.
  static Status load(Table& t, std::uint32_t n);
  // Makes the blank record after the last one current (end of file).
  static void set_phantom(Table& t, std::uint32_t count);
  static bool hidden(const Table& t) { return !t.show_deleted_ && t.buffer_[0] == '*'; }
  // Writes the 32-byte header with today's date and `count`; an exclusive
  // open also writes the end byte after the last record.
  static Status write_header(Table& t, std::uint32_t count);
  // After record n could not be appended in full (a full disk, a size
  // quota): cuts off what was written of it and puts the header's count and
  // the end byte back, so the file stays sound. Under the append lock.
  static void undo_append(Table& t, std::uint32_t n);
  // Errors unless the current record may be changed now.
  static Status check_writable(const Table& t);
  static Result<std::size_t> check_field(const Table& t, FieldRef field, char type);
  static OpenMode index_mode(const Table& t) {
    return t.access_ == Access::exclusive ? OpenMode::exclusive : OpenMode::shared;
  }
  // Key of the current record (as read from the file) in the n-th index.
  static const std::string& current_key(Table& t, std::size_t n);
  // Where a step in the controlling order starts from.
  static IndexEntry entry_of_current(Table& t);
  // Rebuilds index n (0-based) from the table's records in one pass.
  static Status rebuild_index(Table& t, std::size_t n);
  // Moves one visible record forward / backward in the current order.
  static Status step_forward(Table& t);
  static Status step_backward(Table& t);
  // From entry `e` on, the first visible record in index order (direction
  // +1 or -1); none leaves `e` empty.
  static Status settle_in_index(Table& t, NtxIndex& index, std::optional<IndexEntry>& e, int direction);

  // Releases the index held by a ReadBatch, if any.
  static void end_read_batch(Table& t);
  static Status refuse_in_read_batch(const Table& t) {
    if (t.read_batch_index_ == nullptr) return {};
    return Status(Errc::locked, "no changes or locks during a run of reads on " + t.path_);
  }

  // A field name as the table's name map holds it.
  static std::string upper_name(std::string_view name);

  static void register_open(Table* t);
  static void unregister_open(Table* t);
};

}  // namespace xb
