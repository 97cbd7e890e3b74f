// Parsing and serialising DBF headers; see dbf_header.h for the rules kept.
#include "xbase/dbf_header.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace xb {
namespace {

constexpr std::size_t kMaxHeaderLength = 0xFFFF;
constexpr std::size_t kMaxRecordLength = 0xFFFF;

std::uint16_t le16(const char* p) {
  auto b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t le32(const char* p) {
  auto b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

void put16(std::string& s, std::size_t at, std::uint32_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& s, std::size_t at, std::uint32_t v) {
  put16(s, at, v & 0xFFFF);
  put16(s, at + 2, v >> 16);
}

Status damaged(const std::string& what) { return Status(Errc::damaged, "damaged table header: " + what); }

// Widths a field of each type may have, as read from a file.
struct TypeRule {
  char type;
  std::uint32_t min_length;
  std::uint32_t max_length;
};
constexpr TypeRule kReadRules[] = {
    {'C', 1, 65535}, {'N', 1, 20}, {'D', 8, 8}, {'L', 1, 1}, {'M', 10, 10},
};
// Widths this engine creates (no memo fields, numbers up to 19 digits).
constexpr TypeRule kCreateRules[] = {
    {'C', 1, 65535}, {'N', 1, 19}, {'D', 8, 8}, {'L', 1, 1},
};

template <std::size_t N>
const TypeRule* rule_for(const TypeRule (&rules)[N], char type) {
  for (const auto& r : rules)
    if (r.type == type) return &r;
  return nullptr;
}

Status check_width(const FieldDef& f, const TypeRule* rule) {
  if (!rule) return Status(Errc::unsupported, "field " + f.name + " has unknown type '" + std::string(1, f.type) + "'");
  if (f.length < rule->min_length || f.length > rule->max_length)
    return Status(Errc::bad_argument, "field " + f.name + " of type " + std::string(1, f.type) + " cannot be " +
                                          std::to_string(f.length) + " wide");
  bool decimals_ok = f.type == 'N' ? (f.decimals == 0 || f.decimals + 2 <= f.length) : f.decimals == 0;
  if (!decimals_ok)
    return Status(Errc::bad_argument,
                  "field " + f.name + " cannot have " + std::to_string(f.decimals) + " decimals");
  return {};
}

Result<FieldDef> parse_descriptor(const char* d, std::size_t index) {
  FieldDef f;
  std::size_t n = 0;
  while (n <= kMaxFieldNameLength && d[n] != '\0') ++n;
  f.name.assign(d, n);
  std::string where = "field " + std::to_string(index + 1);
  if (f.name.empty() || n > kMaxFieldNameLength) return damaged(where + " has no valid name");
  for (char c : f.name)
    if (!std::isprint(static_cast<unsigned char>(c)) || c == ' ') return damaged(where + " has a bad name");
  f.type = d[11];
  auto len = static_cast<std::uint8_t>(d[16]);
  auto dec = static_cast<std::uint8_t>(d[17]);
  if (f.type == 'C') {
    f.length = static_cast<std::uint16_t>(len | (dec << 8));
  } else {
    f.length = len;
    f.decimals = dec;
  }
  Status s = check_width(f, rule_for(kReadRules, f.type));
  if (s.code() == Errc::bad_argument) return damaged(s.message());
  if (!s) return s;
  return f;
}

}  // namespace

std::size_t dbf_header_length(std::size_t field_count) {
  return kDbfHeaderSize + kFieldDescriptorSize * field_count + 2;
}

rt::Ymd dbf_today() { return rt::to_ymd(rt::today()); }

Result<DbfHeader> parse_dbf_header(std::string_view bytes) {
  if (bytes.size() < kDbfHeaderSize) return damaged("shorter than 32 bytes");
  DbfHeader h;
  h.version = static_cast<std::uint8_t>(bytes[0]);
  if (h.version != kDbfVersion && h.version != kDbfVersionWithMemo)
    return Status(Errc::unsupported, "not a dBASE III table (version byte " + std::to_string(h.version) + ")");
  h.last_update = {1900 + static_cast<std::uint8_t>(bytes[1]), static_cast<std::uint8_t>(bytes[2]),
                   static_cast<std::uint8_t>(bytes[3])};
  h.record_count = le32(bytes.data() + 4);
  h.header_length = le16(bytes.data() + 8);
  h.record_length = le16(bytes.data() + 10);
  if (h.header_length < kDbfHeaderSize + kFieldDescriptorSize + 1)
    return damaged("header length " + std::to_string(h.header_length) + " leaves no room for a field");
  if (h.record_length < 2) return damaged("record length " + std::to_string(h.record_length) + " is too small");
  return h;
}

std::string serialise_dbf_header(const DbfHeader& h) {
  std::string s(kDbfHeaderSize, '\0');
  s[0] = static_cast<char>(h.version);
  s[1] = static_cast<char>(std::clamp(h.last_update.year - 1900, 0, 255));
  s[2] = static_cast<char>(h.last_update.month);
  s[3] = static_cast<char>(h.last_update.day);
  put32(s, 4, h.record_count);
  put16(s, 8, h.header_length);
  put16(s, 10, h.record_length);
  return s;
}

Result<DbfSchema> parse_dbf_schema(std::string_view bytes) {
  auto header = parse_dbf_header(bytes);
  if (!header) return header.status();
  const DbfHeader& h = *header;
  if (bytes.size() < h.header_length) return damaged("file shorter than its header length");
  std::vector<FieldDef> fields;
  std::size_t at = kDbfHeaderSize;
  while (at < h.header_length && bytes[at] != kFieldTerminator) {
    if (at + kFieldDescriptorSize + 1 > h.header_length)
      return damaged("no field terminator within the header length " + std::to_string(h.header_length));
    auto f = parse_descriptor(bytes.data() + at, fields.size());
    if (!f) return f.status();
    fields.push_back(std::move(*f));
    at += kFieldDescriptorSize;
  }
  if (at >= h.header_length) return damaged("no field terminator within the header length");
  if (fields.empty()) return damaged("no fields");
  RecordLayout layout(std::move(fields));
  if (layout.record_length() != h.record_length)
    return damaged("record length " + std::to_string(h.record_length) + " differs from the fields' total " +
                   std::to_string(layout.record_length()));
  return DbfSchema{h, std::move(layout)};
}

Result<DbfSchema> read_dbf_schema(const OsFile& file) {
  std::string bytes(kDbfHeaderSize, '\0');
  auto got = file.read_some(0, bytes.data(), bytes.size());
  if (!got) return got.status();
  bytes.resize(*got);
  auto header = parse_dbf_header(bytes);
  if (!header) return header.status();
  bytes.resize(header->header_length);
  got = file.read_some(0, bytes.data(), bytes.size());
  if (!got) return got.status();
  if (*got < bytes.size()) return damaged("file shorter than its header length");
  return parse_dbf_schema(bytes);
}

Status validate_new_fields(const std::vector<FieldDef>& fields) {
  if (fields.empty()) return Status(Errc::bad_argument, "a table needs at least one field");
  if (dbf_header_length(fields.size()) > kMaxHeaderLength)
    return Status(Errc::bad_argument, "too many fields: " + std::to_string(fields.size()));
  std::set<std::string> seen;
  std::size_t record_length = 1;
  for (const auto& f : fields) {
    bool name_ok = !f.name.empty() && f.name.size() <= kMaxFieldNameLength &&
                   std::isalpha(static_cast<unsigned char>(f.name[0]));
    for (char c : f.name) name_ok = name_ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!name_ok) return Status(Errc::bad_argument, "bad field name \"" + f.name + "\"");
    std::string upper = f.name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!seen.insert(upper).second) return Status(Errc::bad_argument, "field " + upper + " appears twice");
    Status s = check_width(f, rule_for(kCreateRules, f.type));
    if (!s) return s.code() == Errc::unsupported ? Status(Errc::bad_argument, s.message()) : s;
    record_length += f.length;
  }
  if (record_length > kMaxRecordLength)
    return Status(Errc::bad_argument, "record length " + std::to_string(record_length) + " exceeds 65535");
  return {};
}

std::string serialise_dbf_schema(const std::vector<FieldDef>& fields, std::uint32_t record_count,
                                 const rt::Ymd& last_update) {
  RecordLayout layout(fields);
  DbfHeader h;
  h.last_update = last_update;
  h.record_count = record_count;
  h.header_length = static_cast<std::uint16_t>(dbf_header_length(fields.size()));
  h.record_length = static_cast<std::uint16_t>(layout.record_length());
  std::string s = serialise_dbf_header(h);
  for (const auto& f : fields) {
    std::string d(kFieldDescriptorSize, '\0');
    for (std::size_t i = 0; i < f.name.size() && i < kMaxFieldNameLength; ++i)
      d[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(f.name[i])));
    d[11] = f.type;
    d[16] = static_cast<char>(f.length & 0xFF);
    d[17] = static_cast<char>(f.type == 'C' ? (f.length >> 8) : f.decimals);
    s += d;
  }
  s += kFieldTerminator;
  s += '\0';
  return s;
}

}  // namespace xb
