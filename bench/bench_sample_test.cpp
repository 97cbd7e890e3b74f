// The generator and our table engine against the bench tables another
// program wrote from the same sequence: the same records byte for byte
// (header date aside), and our indexes on them accepted by the independent
// checker.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "renta_records.h"
#include "xbase/check.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"

namespace bench {
namespace {

namespace fs = std::filesystem;
const std::string kShared = VELDRANO_SHARED_DIR;
const std::string kSamples = kShared + "/formats/samples/";
constexpr std::uint32_t kSampleRecords = 2000;
const char* const kExpr1 = "str(RENTANUM,3)+str(DECLANUM,1)+APARTADO";
const char* const kExpr2 = "str(RENTANUM,3)+APARTADO+str(DECLANUM,1)";

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Equal apart from the header's date of last update (bytes 1..3).
void expect_same_table(const std::string& ours_path, const std::string& sample_path) {
  std::string ours = read_file(ours_path), sample = read_file(sample_path);
  ASSERT_EQ(ours.size(), sample.size()) << ours_path;
  ours.replace(1, 3, sample.substr(1, 3));
  if (ours == sample) return;
  auto diff = std::mismatch(ours.begin(), ours.end(), sample.begin());
  std::size_t at = static_cast<std::size_t>(diff.first - ours.begin());
  ADD_FAILURE() << ours_path << " first differs at byte " << at << ": ours [" << ours.substr(at, 40) << "] sample ["
                << sample.substr(at, 40) << "]";
}

bool independent_checker_accepts(const std::string& table, const std::string& index1, const std::string& index2) {
  std::string cmd = "perl " + kShared + "/tools/xbase-verify --fields '" + table + "' '" + index1 + "' '" + index2 + "'";
  return std::system(cmd.c_str()) == 0;
}

void expect_our_checker_accepts(const std::string& table, const std::string& index) {
  auto r = xb::check_index(table, index);
  EXPECT_TRUE(r.ok()) << index << ": " << (r.problems.empty() ? "" : r.problems.front());
  EXPECT_EQ(r.items, kSampleRecords);
}

void fill(xb::Table& t, const RentaRecord& r) {
  ASSERT_TRUE(t.set_number("RENTANUM", r.rentanum));
  ASSERT_TRUE(t.set_number("DECLANUM", r.declanum));
  ASSERT_TRUE(t.set_text("APARTADO", r.apartado));
  ASSERT_TRUE(t.set_number("ELEMENTO", r.elemento));
  ASSERT_TRUE(t.set_text("CLAVE", r.clave));
  ASSERT_TRUE(t.set_text("TEXTO", r.texto));
  for (int v = 0; v < kRentaValues; ++v) {
    std::string name = v == 0 ? "VALOR" : "VALOR" + std::to_string(v);
    ASSERT_TRUE(t.set_number(name, static_cast<double>(r.cents[v]) / 100.0)) << name;
  }
  if (r.deleted) {
    ASSERT_TRUE(t.delete_record());
  }
}

class BenchSample : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/veldrano-bench-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

TEST_F(BenchSample, GeneratorWritesTheSampleTable) {
  std::string path = dir_ + "/RENTA.DBF";
  ASSERT_TRUE(write_renta_table(path, kSampleRecords));
  expect_same_table(path, kSamples + "bench.dbf");
}

// Appended in an exclusive open, indexes built afterwards in one pass.
TEST_F(BenchSample, EngineAppendsTheSampleRecordsExclusively) {
  std::string path = dir_ + "/RENTA.DBF";
  ASSERT_TRUE(xb::Table::create(path, renta_fields()));
  {
    auto t = xb::Table::open(path, xb::Access::exclusive);
    ASSERT_TRUE(t) << t.status().message();
    RentaGenerator gen;
    for (std::uint32_t i = 0; i < kSampleRecords; ++i) {
      ASSERT_TRUE((*t)->append_blank());
      fill(**t, gen.next());
      ASSERT_TRUE((*t)->commit());
    }
    ASSERT_TRUE((*t)->create_index(dir_ + "/RENTA1.NDX", kExpr1));
    ASSERT_TRUE((*t)->create_index(dir_ + "/RENTA2.NDX", kExpr2));
    ASSERT_TRUE((*t)->close());
  }
  expect_same_table(path, kSamples + "bench.dbf");
  EXPECT_TRUE(independent_checker_accepts(path, dir_ + "/RENTA1.NDX", dir_ + "/RENTA2.NDX"));
  expect_our_checker_accepts(path, dir_ + "/RENTA1.NDX");
  expect_our_checker_accepts(path, dir_ + "/RENTA2.NDX");
}

// Appended in a shared open with both indexes open, a lock per record.
TEST_F(BenchSample, EngineAppendsTheSampleRecordsShared) {
  std::string path = dir_ + "/RENTA.DBF";
  ASSERT_TRUE(xb::Table::create(path, renta_fields()));
  {
    auto t = xb::Table::open(path, xb::Access::exclusive);
    ASSERT_TRUE(t) << t.status().message();
    ASSERT_TRUE((*t)->create_index(dir_ + "/RENTA1.NDX", kExpr1));
    ASSERT_TRUE((*t)->create_index(dir_ + "/RENTA2.NDX", kExpr2));
    ASSERT_TRUE((*t)->close());
  }
  {
    auto t = xb::Table::open(path, xb::Access::shared);
    ASSERT_TRUE(t) << t.status().message();
    ASSERT_TRUE((*t)->open_index(dir_ + "/RENTA1.NDX"));
    ASSERT_TRUE((*t)->open_index(dir_ + "/RENTA2.NDX"));
    RentaGenerator gen;
    for (std::uint32_t i = 0; i < kSampleRecords; ++i) {
      ASSERT_TRUE(xb::ADDREC(**t, 0));
      fill(**t, gen.next());
      ASSERT_TRUE((*t)->commit());
      ASSERT_TRUE((*t)->unlock((*t)->recno()));
    }
    ASSERT_TRUE((*t)->close());
  }
  expect_same_table(path, kSamples + "benchs.dbf");
  EXPECT_TRUE(independent_checker_accepts(path, dir_ + "/RENTA1.NDX", dir_ + "/RENTA2.NDX"));
  expect_our_checker_accepts(path, dir_ + "/RENTA1.NDX");
  expect_our_checker_accepts(path, dir_ + "/RENTA2.NDX");
}

}  // namespace
}  // namespace bench
