// The stress run's verdict is only worth something if it catches a lost,
// doubled or foreign record and counts that disagree: a scratch table built
// by hand, held to right and to wrong counts.
#include "stress_verify.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vd::stress;

namespace {

struct Row {
  int station, seq, changes;
  bool deleted;
};

class StressVerifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vdverify-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<xb::Table> table_of(const std::vector<Row>& rows) {
    const std::string path = (dir_ / kTableName).string();
    EXPECT_TRUE(xb::Table::create(path, scratch_fields()));
    auto table = xb::Table::open(path, xb::Access::exclusive);
    EXPECT_TRUE(table);
    for (const Row& r : rows) {
      EXPECT_TRUE((*table)->append_blank());
      EXPECT_TRUE((*table)->set_number(kStation, r.station));
      EXPECT_TRUE((*table)->set_number(kSeq, r.seq));
      EXPECT_TRUE((*table)->set_number(kCambios, r.changes));
      if (r.deleted) {
        EXPECT_TRUE((*table)->delete_record());
      }
      EXPECT_TRUE((*table)->commit());
    }
    (*table)->set_show_deleted(true);
    return std::move(*table);
  }

  fs::path dir_;
};

const std::vector<Row> kRows = {{1, 1, 2, false}, {2, 1, 0, true}, {1, 2, 1, false}};

TEST_F(StressVerifyTest, RightCountsAreSound) {
  auto table = table_of(kRows);
  const Verification v = verify_records(*table, {{2, 3, 0}, {1, 0, 1}});
  EXPECT_TRUE(v.problems.empty()) << v.problems.front();
  EXPECT_EQ(v.totals.records, 3);
  EXPECT_EQ(v.totals.deleted, 1);
  EXPECT_EQ(v.totals.changes, 3);
}

TEST_F(StressVerifyTest, EachKindOfFaultIsFound) {
  struct Case {
    std::vector<Row> rows;
    std::vector<Counts> counts;
    std::string expected;
  };
  std::vector<Row> doubled = kRows;
  doubled.push_back({1, 2, 0, false});
  std::vector<Row> blank = kRows;
  blank.push_back({0, 0, 0, false});
  const Case cases[] = {
      {kRows, {{3, 3, 0}, {1, 0, 1}}, "station 1 sequence 3 lost"},
      {doubled, {{2, 3, 0}, {1, 0, 1}}, "station 1 sequence 2 doubled"},
      {blank, {{2, 3, 0}, {1, 0, 1}}, "sequence 0 was never appended"},
      {kRows, {{2, 4, 0}, {1, 0, 1}}, "a change was lost"},
      {kRows, {{2, 3, 0}, {1, 0, 0}}, "1 deleted records, 0 deletes counted"},
  };
  for (const Case& c : cases) {
    auto table = table_of(c.rows);
    const Verification v = verify_records(*table, c.counts);
    bool found = false;
    for (const std::string& p : v.problems) found = found || p.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.expected;
    table.reset();
  }
}

}  // namespace
