// The header of a DBF table in the dBASE III layout: the 32-byte table
// header, one 32-byte descriptor per field, and the 0x0D terminator.
//
// Parsing never trusts the file: every count and length is checked against
// the others and a mismatch is Errc::damaged with a message naming what is
// wrong. Serialising writes what this engine writes: version 0x03, the
// terminator followed by one 0x00 (header length 32 + 32 * fields + 2), and
// C fields longer than 255 with the high byte of the length in the decimals
// byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/date.h"
#include "xbase/layout.h"
#include "xbase/os_file.h"
#include "xbase/status.h"

namespace xb {

inline constexpr std::size_t kDbfHeaderSize = 32;
inline constexpr std::size_t kFieldDescriptorSize = 32;
inline constexpr char kFieldTerminator = 0x0D;
inline constexpr char kDbfEndOfFile = 0x1A;
inline constexpr std::uint8_t kDbfVersion = 0x03;
inline constexpr std::uint8_t kDbfVersionWithMemo = 0x83;
inline constexpr std::size_t kMaxFieldNameLength = 10;

// The fixed 32 bytes at the start of a table.
struct DbfHeader {
  std::uint8_t version = kDbfVersion;
  rt::Ymd last_update;  // as stored: year (1900 + byte 1), month, day
  std::uint32_t record_count = 0;
  std::uint16_t header_length = 0;  // bytes before the first record
  std::uint16_t record_length = 0;  // deletion byte + every field
};

// A table's header and fields together, as read from or written to a file.
struct DbfSchema {
  DbfHeader header;
  RecordLayout layout;
};

// Header length this engine writes for `field_count` fields.
std::size_t dbf_header_length(std::size_t field_count);

// Reads the 32 fixed bytes (no cross-check against the fields).
Result<DbfHeader> parse_dbf_header(std::string_view bytes);
// The 32 fixed bytes of `header`.
std::string serialise_dbf_header(const DbfHeader& header);

// Parses the whole header (`bytes` holds at least header_length bytes from
// the start of the file) and checks descriptors, terminator and record
// length against each other.
Result<DbfSchema> parse_dbf_schema(std::string_view bytes);
// Reads and parses the header of an open table file.
Result<DbfSchema> read_dbf_schema(const OsFile& file);

// Checks a field list for a new table: names (1 to 10 characters, letters,
// digits and '_', starting with a letter, no duplicates), types C, N, D, L,
// and the widths each type allows.
Status validate_new_fields(const std::vector<FieldDef>& fields);

// The complete header of a new or rewritten table: fixed bytes, descriptors,
// terminator and the 0x00 after it.
std::string serialise_dbf_schema(const std::vector<FieldDef>& fields, std::uint32_t record_count,
                                 const rt::Ymd& last_update);

// The header date of a write made today.
rt::Ymd dbf_today();

}  // namespace xb
