// The fields of a table and where each lies in a record.
//
// A record is the deletion byte followed by the fields side by side; field
// positions count from 1 as the system numbers them, offsets from the start
// of the record (the first field is at offset 1).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xb {

struct FieldDef {
  std::string name;        // upper case, at most 10 characters
  char type = 'C';         // 'C', 'N', 'D', 'L' (and 'M' read as carried bytes)
  std::uint16_t length = 1;
  std::uint8_t decimals = 0;
};

class RecordLayout {
 public:
  RecordLayout() = default;
  explicit RecordLayout(std::vector<FieldDef> fields);

  const std::vector<FieldDef>& fields() const { return fields_; }
  std::size_t field_count() const { return fields_.size(); }
  // Field by 1-based position.
  const FieldDef& field(std::size_t position) const { return fields_[position - 1]; }
  std::uint32_t offset(std::size_t position) const { return offsets_[position - 1]; }
  std::uint32_t record_length() const { return record_length_; }
  // 1-based position of the field with this name (any case), if any.
  std::optional<std::size_t> find(std::string_view name) const;

 private:
  std::vector<FieldDef> fields_;
  std::vector<std::uint32_t> offsets_;
  std::uint32_t record_length_ = 1;
};

}  // namespace xb
