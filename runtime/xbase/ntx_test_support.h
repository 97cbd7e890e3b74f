// Helpers of the index tests: a scratch folder, a minimal table reader and
// writer of their own (so that tests do not lean on the engine under test),
// the independent checker, and a full walk of an index tree.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testing/temp_dir.h"
#include "testing/xbase_verify.h"
#include "xbase/ntx_tree.h"

namespace xb::ntx::testing {

inline std::string shared_dir() { return testing_support::shared_dir(); }
inline std::string sample(const std::string& name) { return testing_support::sample_file(name); }

class TempDir : public testing_support::TempDir {
 public:
  TempDir() : testing_support::TempDir("ntxtest") {}
  // A writable copy of a sample file.
  std::string copy_sample(const std::string& name) const {
    std::filesystem::copy_file(sample(name), file(name));
    std::filesystem::permissions(file(name), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    return file(name);
  }
};

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A table read straight from its bytes.
struct RawTable {
  struct Field {
    std::string name;
    char type;
    int length, decimals, offset;
  };
  std::string bytes;
  std::uint32_t count = 0, header_length = 0, record_length = 0;
  std::vector<Field> fields;

  explicit RawTable(const std::string& path) : bytes(read_file(path)) {
    auto u16 = [&](std::size_t at) { return std::uint8_t(bytes[at]) | (std::uint8_t(bytes[at + 1]) << 8); };
    header_length = u16(8);
    record_length = u16(10);
    count = (static_cast<std::uint32_t>(bytes.size()) - header_length) / record_length;
    int offset = 1;
    for (std::size_t at = 32; bytes[at] != 0x0D; at += 32) {
      Field f{std::string(bytes.c_str() + at), bytes[at + 11], std::uint8_t(bytes[at + 16]),
              std::uint8_t(bytes[at + 17]), offset};
      offset += f.length;
      fields.push_back(f);
    }
  }
  const Field& field(const std::string& name) const {
    for (const auto& f : fields)
      if (f.name == name) return f;
    throw std::runtime_error("no field " + name);
  }
  std::string value(std::uint32_t recno, const std::string& name) const {
    const Field& f = field(name);
    return bytes.substr(header_length + (recno - 1) * record_length + f.offset, f.length);
  }
};

// Writes a table of one character field NAME C(width) holding the values.
inline void write_name_table(const std::string& path, int width, const std::vector<std::string>& names) {
  std::string b(32, '\0');
  b[0] = 0x03;
  b[1] = 126, b[2] = 12, b[3] = 13;
  std::uint32_t n = static_cast<std::uint32_t>(names.size());
  std::memcpy(&b[4], &n, 4);
  std::uint16_t header = 32 + 32 + 2, record = static_cast<std::uint16_t>(1 + width);
  std::memcpy(&b[8], &header, 2);
  std::memcpy(&b[10], &record, 2);
  std::string field(32, '\0');
  std::memcpy(&field[0], "NAME", 4);
  field[11] = 'C';
  field[16] = static_cast<char>(width);
  b += field;
  b += std::string("\x0D\x00", 2);
  for (const auto& name : names) {
    std::string v = name;
    v.resize(width, ' ');
    b += ' ' + v;
  }
  b += '\x1A';
  std::ofstream(path, std::ios::binary) << b;
}

// Runs the independent checker; returns its exit code (its report on failure
// goes into `output`).
inline int run_verify(const std::string& args, std::string* output = nullptr) {
  const testing_support::VerifyResult run = testing_support::xbase_verify(args);
  if (output) *output = run.output;
  return run.status;
}

// Every entry in index order, first to last through next().
inline std::vector<IndexEntry> walk(Tree& tree) {
  std::vector<IndexEntry> out;
  auto e = tree.first();
  while (e && *e) {
    out.push_back(**e);
    e = tree.next(**e);
  }
  EXPECT_TRUE(e) << e.status().message();
  return out;
}

// The same, last to first through prev().
inline std::vector<IndexEntry> walk_back(Tree& tree) {
  std::vector<IndexEntry> out;
  auto e = tree.last();
  while (e && *e) {
    out.push_back(**e);
    e = tree.prev(**e);
  }
  EXPECT_TRUE(e) << e.status().message();
  return out;
}

// Entries as comparable (key, record) pairs.
inline std::vector<std::pair<std::string, std::uint32_t>> pairs(const std::vector<IndexEntry>& entries) {
  std::vector<std::pair<std::string, std::uint32_t>> out;
  for (const auto& e : entries) out.emplace_back(e.key, e.recno);
  return out;
}

}  // namespace xb::ntx::testing
