// One-pass build: the shape of the levels, equal keys in record order,
// unique and descending files, and the checker's verdict on what we write.
#include "xbase/ntx_build.h"

#include <algorithm>
#include <tuple>

#include "xbase/ntx_test_support.h"
#include "xbase/ntx_tree.h"

namespace xb::ntx {
namespace {

using namespace xb::ntx::testing;

// Reads the little-endian 16-bit key count at the start of page number page_number; page 0 is the
// header, so page 1 is the first page the build writes.
std::uint16_t count_of_page(const std::string& bytes, std::size_t page_number) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data()) + page_number * kPageSize;
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Keys of `n` records: six digits of a scrambled number, with repeats.
std::string scrambled_keys(std::uint32_t n) {
  // The product wraps modulo 2^32 before the modulo 40000, so every key lies between 000000 and
  // 039999 and 100000 records must repeat values, which puts equal keys across many pages.
  std::string keys;
  for (std::uint32_t r = 0; r < n; ++r) {
    char k[8];
    // snprintf writes the six digits and a terminator into the 8-byte buffer; only the six digits
    // are appended, so keys sit back to back with no separator.
    std::snprintf(k, sizeof k, "%06u", (r * 2654435761u) % 40000u);
    keys.append(k, 6);
  }
  return keys;
}

// With 6-byte keys a page holds 62 keys, and each full page uses 63 (62 plus one going up). So
// 1587 full pages leave 19, too few for half a page, and the last two share 62 + 19 = 81 as 40 and
// 41. The 1587 keys going up fill 24 pages and leave 75 - 63 = 12, so the last two share 74 as 37
// and 37 over 26 inner pages. Their 25 separators fit one root, at page 1615.
TEST(NtxBuild, LevelsAreFullPagesWithTheLastTwoSharingTheRest) {
  TempDir dir;
  const std::string path = dir.file("b.ndx");
  const std::uint32_t n = 100000;
  std::string keys = scrambled_keys(n);
  ASSERT_TRUE(write_index_file(path, make_header(6, 0, "NAME", false, false), keys.data(), n));
  std::string bytes = read_file(path);
  // 1588 leaves (1586 of 62, then 40 and 41), 26 inner pages, the root last.
  ASSERT_EQ(bytes.size(), (1 + 1588 + 26 + 1) * kPageSize);
  EXPECT_EQ(count_of_page(bytes, 1), 62);
  EXPECT_EQ(count_of_page(bytes, 1586), 62);
  EXPECT_EQ(count_of_page(bytes, 1587), 40);
  EXPECT_EQ(count_of_page(bytes, 1588), 41);
  EXPECT_EQ(decode_header_top(reinterpret_cast<const std::uint8_t*>(bytes.data())).root, 1615u * kPageSize);

  std::vector<std::string> names;
  // The table holds the same six-byte values as NAME fields, so the checker can recompute each
  // record's key and compare it with the file; a non-zero exit fails the test and prints its
  // report.
  for (std::uint32_t r = 0; r < n; ++r) names.push_back(keys.substr(r * 6, 6));
  write_name_table(dir.file("b.dbf"), 6, names);
  std::string report;
  EXPECT_EQ(run_verify("--recno-order " + dir.file("b.dbf") + " " + path, &report), 0) << report;
}

TEST(NtxBuild, SortKeepsRecordOrderAmongEqualKeysForEveryKeyLength) {
  // Sizes 1 to 8 take the one-word radix sort, 9 to 16 the two-word one, and 17 and 40 the
  // comparison sort, so each boundary is crossed from both sides.
  for (std::uint16_t ks : {1, 3, 8, 9, 16, 17, 40}) {
    const std::uint32_t n = 3000;
    std::string keys;
    for (std::uint32_t r = 0; r < n; ++r) {
      std::string k(ks, 'a');
      // Only 13 last-byte values and two first-byte values occur, so each of the 3000 keys shares
      // its value with many others; for size 1 the first byte is the last byte and is left alone.
      k[ks - 1] = static_cast<char>('a' + (r * 7) % 13);  // last byte decides, many equal keys
      if (ks > 1) k[0] = static_cast<char>(r % 3 == 0 ? 'b' : 'a');
      keys += k;
    }
    for (bool descending : {false, true}) {
      auto order = sort_keys(keys.data(), n, ks, descending);
      ASSERT_EQ(order.size(), n);
      for (std::uint32_t i = 1; i < n; ++i) {
        // Neighbours must be strictly ordered, or equal with the lower record index first;
        // descending flips the key comparison but never the record order among equal keys.
        int c = keys.compare(order[i - 1] * ks, ks, keys, order[i] * ks, ks);
        if (descending) c = -c;
        ASSERT_TRUE(c < 0 || (c == 0 && order[i - 1] < order[i])) << "key size " << ks << " at " << i;
      }
    }
  }
}

TEST(NtxBuild, UniqueDescendingAndEmptyFilesPassTheChecker) {
  TempDir dir;
  std::vector<std::string> names;
  // Names cycle through N0 to N699, so 2500 records hold 700 distinct values and a unique index
  // keeps 700 entries.
  for (int r = 0; r < 2500; ++r) names.push_back("N" + std::to_string(r % 700));
  std::string keys;
  for (auto name : names) keys += (name + "     ").substr(0, 5);
  write_name_table(dir.file("t.dbf"), 5, names);
  write_name_table(dir.file("empty.dbf"), 5, {});

  struct Case {
    const char* file;
    bool unique, descending;
    std::uint32_t count;
    const char* table;
    std::size_t expect_entries;
  } cases[] = {
      {"u.ndx", true, false, 2500, "t.dbf", 700},
      {"d.ndx", false, true, 2500, "t.dbf", 2500},
      {"ud.ndx", true, true, 2500, "t.dbf", 700},
      {"e.ndx", false, false, 0, "empty.dbf", 0},
  };
  for (const Case& c : cases) {
    // The empty case passes a count of 0 with the same key buffer, which the build then never
    // reads; it still writes one root page with no keys.
    ASSERT_TRUE(write_index_file(dir.file(c.file), make_header(5, 0, "NAME", c.unique, c.descending), keys.data(),
                                 c.count));
    std::string report;
    EXPECT_EQ(run_verify("--recno-order " + dir.file(c.table) + " " + dir.file(c.file), &report), 0)
        << c.file << ": " << report;
    auto tree = Tree::open(dir.file(c.file), OpenMode::exclusive);
    ASSERT_TRUE(tree);
    auto all = walk(**tree);
    EXPECT_EQ(all.size(), c.expect_entries) << c.file;
    // Record numbers are record index plus 1. Descending, N99 comes first because its second byte
    // 9 beats every other first digit, and the space padding after N9 sorts below any digit.
    if (c.unique && !all.empty()) {  // the first record of each key: "N0" is record 1, "N99" record 100
      EXPECT_EQ(all.front().recno, c.descending ? 100u : 1u) << c.file;
    }
  }
}

// The samples built in one pass by another program, rebuilt here from the
// table's bytes: the same keys in the same pages.
TEST(NtxBuild, RebuildOfTheBenchSamplesMatchesThemPageForPage) {
  // Each header is decoded from the sample and reused unchanged, so key size, options and page
  // capacity match the sample's.
  TempDir dir;
  RawTable table(sample("bench.dbf"));
  RawTable kx(sample("kx.dbf"));
  const std::tuple<const RawTable*, const char*, std::vector<const char*>> cases[] = {
      {&table, "bench1.ntx", {"RENTANUM", "DECLANUM", "APARTADO"}},
      {&table, "bench2.ntx", {"RENTANUM", "APARTADO", "DECLANUM"}},
      {&kx, "kx_b1.ntx", {"NAME"}},
      {&kx, "kx_b11.ntx", {"DAY"}},
  };
  for (const auto& [source, file, fields] : cases) {
    std::string keys;
    for (std::uint32_t r = 1; r <= source->count; ++r)
      for (const char* f : fields) keys += source->value(r, f);  // str(N field, its width) is the field's text
    std::string original = read_file(sample(file));
    auto h = decode_header(reinterpret_cast<const std::uint8_t*>(original.data()));
    ASSERT_TRUE(h);
    ASSERT_TRUE(write_index_file(dir.file(file), *h, keys.data(), source->count));
    std::string ours = read_file(dir.file(file));
    ASSERT_EQ(ours.size(), original.size()) << file;
    Geometry g = Geometry::of(*h);
    // Pages after the header are compared as decoded keys, record numbers and children, so two
    // offset tables that list the slots in a different order still count as equal.
    for (std::size_t at = kPageSize; at < ours.size(); at += kPageSize) {
      Page a, b;
      ASSERT_TRUE(decode_page(reinterpret_cast<const std::uint8_t*>(ours.data()) + at, g, 0, a));
      ASSERT_TRUE(decode_page(reinterpret_cast<const std::uint8_t*>(original.data()) + at, g, 0, b));
      ASSERT_EQ(a.keys, b.keys) << file << " page at " << at;
      ASSERT_EQ(a.recno, b.recno) << file << " page at " << at;
      ASSERT_EQ(a.child, b.child) << file << " page at " << at;
    }
  }
}

}  // namespace
}  // namespace xb::ntx
