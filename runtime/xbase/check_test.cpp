// The checker passes every sample written by another program and fails
// copies damaged in one place each, naming what is wrong.
#include "testing/temp_dir.h"
#include "xbase/check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace xb {
namespace {

namespace fs = std::filesystem;
const std::string kSamples = std::string(VELDRANO_SHARED_DIR) + "/formats/samples/";

std::string describe(const CheckReport& r) {
  std::string s = r.subject + ":";
  for (const auto& p : r.problems) s += "\n  " + p;
  return s;
}

TEST(Check, EverySamplePasses) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> sets = {
      {"tiny.dbf", {"tiny.ntx", "tinyn.ntx", "tinyd.ntx", "tinys.ntx", "tinyu.ntx"}},
      {"many.dbf", {"many.ntx"}},
      {"forx.dbf", {"forx.ntx"}},
      {"bench.dbf", {"bench1.ntx", "bench2.ntx"}},
      {"benchs.dbf", {"benchs1.ntx", "benchs2.ntx"}},
  };
  for (const auto& [table, indexes] : sets) {
    auto t = check_table(kSamples + table);
    EXPECT_TRUE(t.ok()) << describe(t);
    for (const auto& index : indexes) {
      auto r = check_index(kSamples + table, kSamples + index);
      EXPECT_TRUE(r.ok()) << describe(r);
      EXPECT_GT(r.items, 0u) << index;
    }
  }
  for (int i = 1; i <= 16; ++i) {
    for (const char* kind : {"kx_b", "kx_l"}) {
      auto r = check_index(kSamples + "kx.dbf", kSamples + kind + std::to_string(i) + ".ntx");
      EXPECT_TRUE(r.ok()) << describe(r);
      EXPECT_EQ(r.items, 2000u);
    }
  }
}

class DamagedCopy : public ::testing::Test {
 protected:
  testing_support::TempDir folder_{"veldrano-check"};
  std::string dir_ = folder_.str();

  std::string copy(const std::string& name) {
    std::string to = dir_ + "/" + name;
    fs::copy_file(kSamples + name, to);
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write);
    return to;
  }
  static void patch(const std::string& path, std::uint64_t at, const std::string& bytes) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string le32(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
  }
};

bool mentions(const CheckReport& r, const std::string& text) {
  for (const auto& p : r.problems)
    if (p.find(text) != std::string::npos) return true;
  return false;
}

// The leaf of tiny.ntx is at 1024: count at 1024, offset table from 1026
// (item 0 at 0x88, item 1 at 0x95, item 2 at 0xA2); its keys are records
// 2 "Apple", 3 "fig  ", 1 "pear ".
TEST_F(DamagedCopy, IndexFaultsAreNamed) {
  struct Case {
    const char* what;
    std::uint64_t at;
    std::string bytes;
    const char* expected;
  };
  const Case cases[] = {
      {"swapped keys", 1026, std::string("\x95\x00\x88\x00", 4), "out of order"},
      {"a missing key", 1024, std::string("\x02\x00", 2), "record 1 is missing"},
      {"a count above the page's capacity", 1024, std::string("\xC8\x00", 2), "above the page's capacity"},
      {"a key that its record does not give", 0x488 + 8, "Apply", "stored key \"Apply\""},
      {"a record beyond the table", 0x488 + 4, le32(9), "record 9 beyond"},
      {"a record twice", 0x495 + 4, le32(2), "record 2 appears more than once"},
      {"a root outside the file", 4, le32(8192), "root page 8192"},
      {"a broken offset table", 1026, std::string("\x95\x00", 2), "not a permutation"},
  };
  for (const auto& c : cases) {
    std::string table = copy("tiny.dbf");
    std::string index = copy("tiny.ntx");
    patch(index, c.at, c.bytes);
    auto r = check_index(table, index);
    EXPECT_TRUE(mentions(r, c.expected)) << c.what << "\n" << describe(r);
    fs::remove(table);
    fs::remove(index);
  }
}

TEST_F(DamagedCopy, TreeAndFreeChainFaultsAreNamed) {
  // many.ntx: root at 3072, its item 1 (at 0xC60) links page 2048.
  std::string table = copy("many.dbf");
  std::string index = copy("many.ntx");
  patch(index, 0xC60, le32(5120));
  auto r = check_index(table, index);
  EXPECT_TRUE(mentions(r, "page 5120 is reached twice")) << describe(r);
  EXPECT_TRUE(mentions(r, "is missing from the index")) << describe(r);

  // forx.ntx: root 0x800, free chain from 0xC00 whose link is at 0xC44.
  table = copy("forx.dbf");
  index = copy("forx.ntx");
  patch(index, 0xC44, le32(0xC00));
  r = check_index(table, index);
  EXPECT_TRUE(mentions(r, "loops back to page 3072")) << describe(r);
  patch(index, 8, le32(0x800));
  r = check_index(table, index);
  EXPECT_TRUE(mentions(r, "free page 2048 is also part of the tree")) << describe(r);
}

TEST_F(DamagedCopy, TableFaultsAreNamed) {
  std::string table = copy("tiny.dbf");
  EXPECT_TRUE(check_table(table).ok());
  patch(table, 0xB7, "X");  // deletion byte of record 2
  auto r = check_table(table);
  EXPECT_TRUE(mentions(r, "record 2: deletion byte 88")) << describe(r);

  patch(table, 0xB7, "*");
  fs::resize_file(table, 0xE1 - 5);  // record 3 cut short, no end-of-file byte
  r = check_table(table);
  EXPECT_TRUE(mentions(r, "file size 220 does not match")) << describe(r);

  fs::resize_file(table, 0xE1);  // complete again, without the end-of-file byte
  EXPECT_TRUE(check_table(table).ok()) << describe(check_table(table));
  patch(table, 0xE1, "\x1b");
  r = check_table(table);
  EXPECT_TRUE(mentions(r, "not the end-of-file byte")) << describe(r);

  patch(table, 0xA0, " ");  // the field terminator
  r = check_table(table);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(mentions(r, "terminator")) << describe(r);

  r = check_table(dir_ + "/absent.dbf");
  EXPECT_FALSE(r.ok());
}

TEST_F(DamagedCopy, ManyProblemsAreCountedNotAllListed) {
  std::string table = copy("kx.dbf");
  std::string index = copy("kx_b1.ntx");
  for (int r = 1; r <= 40; ++r) patch(table, 226 + (r - 1) * 43 + 1, "zzzz");
  auto r = check_index(table, index);
  EXPECT_EQ(r.problems.size() + r.unlisted, 40u) << describe(r);
  EXPECT_LT(r.problems.size(), 40u);
}

}  // namespace
}  // namespace xb
