// NtxIndex as the table uses it: created in one pass from records through a
// key expression, reopened over the table's layout, kept up to date.
#include "xbase/ntx_index.h"

#include "xbase/ntx_test_support.h"

namespace xb {
namespace {

using namespace xb::ntx::testing;

// Rebuilds the table's field list as a RecordLayout, so expressions compile against the same
// names, types, widths and decimals that the sample file declares.
RecordLayout layout_of(const RawTable& raw) {
  std::vector<FieldDef> fields;
  for (const auto& f : raw.fields)
    fields.push_back({f.name, f.type, static_cast<std::uint16_t>(f.length), static_cast<std::uint8_t>(f.decimals)});
  return RecordLayout(fields);
}

TEST(NtxIndex, CreatedFromRecordsPassesTheCheckerAndReopens) {
  TempDir dir;
  std::string table = dir.copy_sample("bench.dbf");
  RawTable raw(table);
  RecordLayout layout = layout_of(raw);
  // Records sit back to back after the header, so record r starts at header_length + (r - 1) *
  // record_length; the pointer stays valid while raw lives.
  auto records = [&](std::uint32_t r) { return raw.bytes.data() + raw.header_length + (r - 1) * raw.record_length; };

  // The three cases cover default options, descending and unique, each on a different expression.
  struct Case {
    const char* file;
    const char* expr;
    IndexOptions options;
  } cases[] = {
      {"a.ndx", "str(RENTANUM,3)+str(DECLANUM,1)+APARTADO", {}},
      {"b.ndx", "str(RENTANUM,3)+APARTADO+str(DECLANUM,1)", {false, true}},
      {"c.ndx", "CLAVE", {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto expr = KeyExpr::compile(c.expr, layout);
    ASSERT_TRUE(expr) << expr.status().message();
    auto index = NtxIndex::create(dir.file(c.file), *expr, raw.count, records, OpenMode::shared, c.options);
    ASSERT_TRUE(index) << index.status().message();
    EXPECT_EQ((*index)->options().unique, c.options.unique);
    EXPECT_EQ((*index)->options().descending, c.options.descending);
    std::string report;
    EXPECT_EQ(run_verify("--recno-order " + table + " " + dir.file(c.file), &report), 0) << report;
    // Destroys the index that was created in shared mode before the same file is opened
    // exclusively.
    index->reset();

    auto reopened = NtxIndex::open(dir.file(c.file), layout, OpenMode::exclusive);
    ASSERT_TRUE(reopened) << reopened.status().message();
    EXPECT_EQ((*reopened)->expr().text(), c.expr);
    EXPECT_EQ((*reopened)->options().descending, c.options.descending);
    std::string key;
    (*reopened)->expr().evaluate(records(1234), key);
    // Seeking the full key of record 1234 must land on an entry with exactly that key, so the
    // reopened expression evaluates the same way as the one used to build.
    auto e = (*reopened)->seek(key);
    ASSERT_TRUE(e && *e);
    EXPECT_EQ((*e)->key, key);
  }
}

TEST(NtxIndex, OpenRefusesAnExpressionThatDisagreesWithTheFile) {
  TempDir dir;
  // tiny.ntx holds keys of 5 bytes on NAME; a layout where NAME is 7 wide disagrees.
  RecordLayout wider({{"NAME", 'C', 7, 0}});
  // The expression still compiles but gives 7-byte keys, so the size check fails with damaged.
  auto index = NtxIndex::open(dir.copy_sample("tiny.ntx"), wider, OpenMode::shared);
  ASSERT_FALSE(index);
  EXPECT_EQ(index.status().code(), Errc::damaged);
  RecordLayout unrelated({{"OTHER", 'C', 5, 0}});
  // A layout without NAME fails the open; only the failure is checked, not its code.
  EXPECT_FALSE(NtxIndex::open(dir.file("tiny.ntx"), unrelated, OpenMode::shared));
  // A missing file fails in the tree open, before any expression is compiled.
  EXPECT_EQ(NtxIndex::open(dir.file("missing.ntx"), unrelated, OpenMode::shared).status().code(), Errc::not_found);
}

}  // namespace
}  // namespace xb
