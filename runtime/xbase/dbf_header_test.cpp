// Header parsing and writing against the shared sample tables and damaged
// copies of them.
#include "xbase/dbf_header.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace xb {
namespace {

std::string sample(const std::string& name) {
  std::ifstream in(std::string(VELDRANO_SHARED_DIR) + "/formats/samples/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DbfHeader, ParsesTinySample) {
  auto schema = parse_dbf_schema(sample("tiny.dbf"));
  ASSERT_TRUE(schema) << schema.status().message();
  EXPECT_EQ(schema->header.record_count, 3u);
  EXPECT_EQ(schema->header.header_length, 162);
  EXPECT_EQ(schema->header.record_length, 21);
  EXPECT_EQ(schema->header.last_update.year, 2026);
  const auto& f = schema->layout.fields();
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0].name, "NAME");
  EXPECT_EQ(f[1].type, 'N');
  EXPECT_EQ(f[1].length, 6);
  EXPECT_EQ(f[1].decimals, 2);
  EXPECT_EQ(f[2].type, 'D');
  EXPECT_EQ(f[3].type, 'L');
}

TEST(DbfHeader, WritesTinyHeaderByteForByte) {
  std::string file = sample("tiny.dbf");
  auto schema = parse_dbf_schema(file);
  ASSERT_TRUE(schema);
  std::string ours = serialise_dbf_schema(schema->layout.fields(), 3, schema->header.last_update);
  EXPECT_EQ(ours, file.substr(0, 162));
}

TEST(DbfHeader, LongCharFieldAndManyFieldsRoundTrip) {
  std::vector<FieldDef> fields;
  fields.push_back({"WIDE", 'C', 300, 0});
  for (int i = 0; i < 299; ++i) fields.push_back({"F" + std::to_string(i), 'N', 5, 1});
  ASSERT_TRUE(validate_new_fields(fields));
  std::string bytes = serialise_dbf_schema(fields, 0, {2026, 1, 2});
  EXPECT_EQ(bytes[32 + 16], 0x2C);  // 300 = 0x012C: low byte in the length...
  EXPECT_EQ(bytes[32 + 17], 0x01);  // ...high byte in the decimals byte
  auto back = parse_dbf_schema(bytes);
  ASSERT_TRUE(back) << back.status().message();
  EXPECT_EQ(back->layout.field_count(), 300u);
  EXPECT_EQ(back->layout.field(1).length, 300);
  EXPECT_EQ(back->layout.field(300).decimals, 1);
  EXPECT_EQ(back->header.header_length, 32 + 32 * 300 + 2);
}

TEST(DbfHeader, DamagedHeadersAreReported) {
  std::string good = sample("tiny.dbf");
  struct Case {
    const char* what;
    std::size_t at;
    char value;
    Errc code;
  } cases[] = {
      {"record length disagrees", 10, 0x16, Errc::damaged},
      {"terminator missing", 0xA0, 'X', Errc::damaged},
      {"numeric width 0", 0x50, 0, Errc::damaged},
      {"date width 7", 0x70, 7, Errc::damaged},
      {"unknown type", 0x4B, 'Q', Errc::unsupported},
      {"not a dBASE III table", 0, 0x30, Errc::unsupported},
      {"decimals too many", 0x51, 5, Errc::damaged},
  };
  for (const auto& c : cases) {
    std::string bad = good;
    bad[c.at] = c.value;
    auto r = parse_dbf_schema(bad);
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.status().code(), c.code) << c.what << ": " << r.status().message();
  }
  EXPECT_FALSE(parse_dbf_schema(good.substr(0, 100)));
}

TEST(DbfHeader, NewFieldListsAreChecked) {
  struct Case {
    std::vector<FieldDef> fields;
    bool ok;
  } cases[] = {
      {{{"A", 'C', 254, 0}, {"B", 'N', 19, 17}, {"C", 'D', 8, 0}, {"D", 'L', 1, 0}}, true},
      {{}, false},
      {{{"A", 'N', 20, 0}}, false},
      {{{"A", 'N', 5, 4}}, false},
      {{{"A", 'D', 10, 0}}, false},
      {{{"A", 'M', 10, 0}}, false},
      {{{"A", 'C', 1, 0}, {"a", 'C', 1, 0}}, false},
      {{{"TOOLONGNAME", 'C', 1, 0}}, false},
      {{{"1A", 'C', 1, 0}}, false},
      {{{"A", 'C', 65535, 0}}, false},  // record length 65536
  };
  for (const auto& c : cases) EXPECT_EQ(bool(validate_new_fields(c.fields)), c.ok) << c.fields.size();
}

}  // namespace
}  // namespace xb
