// Tables with open indexes: order, seek, the updates that appends and key
// changes make, rebuilding, and indexes shared by several station processes.
// Every index written here is read back by the independent checker.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>

#include "common/decimal.h"
#include "xbase/record_lock.h"
#include "xbase/table.h"
#include "xbase/table_test_util.h"

namespace xb {
namespace {

using testing::ScratchDir;
using testing::independent_check;
using testing::must_open;

const std::vector<FieldDef> kFields = {{"NAME", 'C', 6, 0}, {"NUM", 'N', 6, 2}, {"DAY", 'D', 8, 0}};

struct Row {
  const char* name;
  double num;
  int day;  // day of January 2018, 0 for none
  bool deleted;
};
// Record numbers 1..8.
const Row kRows[] = {
    {"pear", 3, 5, false},  {"apple", -2.5, 0, false}, {"fig", 10, 1, true},   {"pear", 1, 9, false},
    {"peach", 0, 2, false}, {"kiwi", 7.25, 3, false},  {"plum", -9, 7, true}, {"apple", 4, 4, false},
};

std::string fruit_table(const ScratchDir& dir) {
  std::string path = dir.file("FRUIT.DBF");
  EXPECT_TRUE(Table::create(path, kFields).is_ok());
  auto t = must_open(path, Access::exclusive);
  for (const Row& r : kRows) {
    EXPECT_TRUE(t->append_blank().is_ok());
    EXPECT_TRUE(t->set_text("NAME", r.name).is_ok());
    EXPECT_TRUE(t->set_number("NUM", r.num).is_ok());
    if (r.day) {
      EXPECT_TRUE(t->set_date("DAY", *rt::make_date(2018, 1, r.day)).is_ok());
    }
    if (r.deleted) {
      EXPECT_TRUE(t->delete_record().is_ok());
    }
  }
  return path;
}

// Record numbers from the top to the end of file in the current order.
std::vector<std::uint32_t> walk(Table& t) {
  std::vector<std::uint32_t> seen;
  EXPECT_TRUE(t.go_top().is_ok());
  while (!t.eof()) {
    seen.push_back(t.recno());
    EXPECT_TRUE(t.skip(1).is_ok());
  }
  return seen;
}

std::vector<std::uint32_t> walk_back(Table& t) {
  std::vector<std::uint32_t> seen;
  EXPECT_TRUE(t.go_bottom().is_ok());
  while (!t.bof() && !t.eof()) {
    seen.push_back(t.recno());
    EXPECT_TRUE(t.skip(-1).is_ok());
  }
  return seen;
}

using Recnos = std::vector<std::uint32_t>;

TEST(TableIndex, OrderSkipsDeletedRecordsBothWays) {
  ScratchDir dir;
  auto t = must_open(fruit_table(dir), Access::shared);
  ASSERT_OK(t->create_index(dir.file("NAME.NDX"), "NAME"));
  EXPECT_EQ(walk(*t), (Recnos{2, 8, 6, 5, 1, 4}));  // equal keys in record order
  EXPECT_EQ(walk_back(*t), (Recnos{4, 1, 5, 6, 8, 2}));
  EXPECT_EQ(t->recno(), 2u);
  EXPECT_TRUE(t->bof());
  t->set_show_deleted(true);
  EXPECT_EQ(walk(*t), (Recnos{2, 8, 3, 6, 5, 1, 4, 7}));
  ASSERT_OK(t->set_order(0));
  EXPECT_EQ(walk(*t), (Recnos{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(t->set_order(2).code(), Errc::bad_argument);
  EXPECT_TRUE(independent_check(t->path() + " " + dir.file("NAME.NDX")));
}

TEST(TableIndex, SeekExactPrefixSoftAndMissing) {
  ScratchDir dir;
  auto t = must_open(fruit_table(dir), Access::shared);
  ASSERT_OK(t->create_index(dir.file("NAME.NDX"), "upper(NAME)"));
  struct Case {
    std::string value;
    bool soft;
    bool found;
    std::uint32_t recno;  // 9 = end of file
  } cases[] = {
      {"PEAR  ", false, true, 1},  {"PEA", false, true, 5},   {"PEAR", false, true, 1},
      {"FIG", false, false, 9},    {"FIG", true, false, 6},   // deleted fig: the next visible key
      {"ZZZ", true, false, 9},     {"B", false, false, 9},    {"B", true, false, 6},
      {"APPLE  TOO LONG", false, true, 2},                        // cut to the key size
  };
  for (const auto& c : cases) {
    auto found = t->seek(c.value, c.soft);
    ASSERT_TRUE(found) << found.status().message();
    EXPECT_EQ(*found, c.found) << c.value;
    EXPECT_EQ(t->recno(), c.recno) << c.value;
    EXPECT_EQ(t->eof(), c.recno == 9) << c.value;
  }
  ASSERT_OK(t->seek("PEAR"));
  ASSERT_OK(t->skip(1));
  EXPECT_EQ(t->recno(), 4u);  // the next equal key
  ASSERT_OK(t->set_order(0));
  EXPECT_EQ(t->seek("PEAR").status().code(), Errc::bad_argument);
}

TEST(TableIndex, NumericAndDateSeeks) {
  ScratchDir dir;
  auto t = must_open(fruit_table(dir), Access::shared);
  ASSERT_OK(t->create_index(dir.file("NUM.NDX"), "NUM"));
  ASSERT_OK(t->create_index(dir.file("DAY.NDX"), "DAY"));
  ASSERT_OK(t->set_order(1));
  EXPECT_EQ(walk(*t), (Recnos{2, 5, 4, 1, 8, 6}));  // negative numbers first
  EXPECT_TRUE(*t->seek_number(-2.5));
  EXPECT_EQ(t->recno(), 2u);
  EXPECT_FALSE(*t->seek_number(5, true));
  EXPECT_EQ(t->recno(), 6u);
  EXPECT_FALSE(*t->seek_number(-9));  // deleted
  EXPECT_TRUE(t->eof());
  EXPECT_EQ(t->seek_date(1).status().code(), Errc::bad_argument);
  ASSERT_OK(t->set_order(2));
  EXPECT_EQ(walk(*t), (Recnos{2, 5, 6, 8, 1, 4}));  // the empty date first
  EXPECT_TRUE(*t->seek_date(*rt::make_date(2018, 1, 4)));
  EXPECT_EQ(t->recno(), 8u);
  EXPECT_TRUE(*t->seek_date(rt::kEmptyDate));
  EXPECT_EQ(t->recno(), 2u);
  EXPECT_TRUE(independent_check(t->path() + " " + dir.file("NUM.NDX") + " " + dir.file("DAY.NDX")));
}

TEST(TableIndex, AppendsAndKeyChangesUpdateEveryOpenIndex) {
  ScratchDir dir;
  std::string path = fruit_table(dir);
  {
    auto t = must_open(path, Access::exclusive);
    ASSERT_OK(t->create_index(dir.file("NAME.NDX"), "NAME"));
    ASSERT_OK(t->create_index(dir.file("MIX.NDX"), "str(NUM,6,2)+NAME"));
  }
  auto t = must_open(path, Access::shared);
  ASSERT_OK(t->open_index(dir.file("NAME.NDX")));
  ASSERT_OK(t->open_index(dir.file("MIX.NDX")));
  EXPECT_EQ(t->order(), 1u);  // the first opened controls

  ASSERT_OK(t->append_blank());
  ASSERT_OK(t->set_text("NAME", "banana"));
  ASSERT_OK(t->set_number("NUM", 2));
  ASSERT_OK(t->unlock_all());  // commits: keys go in now
  ASSERT_OK(t->seek("pear"));
  ASSERT_OK(t->rlock());
  ASSERT_OK(t->set_text("NAME", "quince"));  // record 1 changes its key
  ASSERT_OK(t->skip(1));                      // a move commits too
  ASSERT_OK(t->unlock_all());

  EXPECT_EQ(walk(*t), (Recnos{2, 8, 9, 6, 5, 4, 1}));
  ASSERT_OK(t->set_order(2));
  EXPECT_EQ(walk(*t), (Recnos{5, 4, 9, 1, 8, 6, 2}));  // str() text: " -" sorts after "  "
  std::string verdict;
  EXPECT_TRUE(independent_check("--recno-order " + path + " " + dir.file("NAME.NDX") + " " + dir.file("MIX.NDX"),
                                &verdict))
      << verdict;
}

TEST(TableIndex, ReindexAndZapRebuildOpenIndexes) {
  ScratchDir dir;
  std::string path = fruit_table(dir);
  auto t = must_open(path, Access::exclusive);
  ASSERT_OK(t->create_index(dir.file("NAME.NDX"), "NAME"));
  ASSERT_OK(t->create_index(dir.file("NUM.NDX"), "NUM", {.unique = false, .descending = true}));
  ASSERT_OK(t->reindex());
  EXPECT_EQ(t->order(), 2u);
  EXPECT_EQ(walk(*t), (Recnos{6, 8, 1, 4, 5, 2}));
  EXPECT_TRUE(independent_check(path + " " + dir.file("NAME.NDX") + " " + dir.file("NUM.NDX")));
  ASSERT_OK(t->zap());
  ASSERT_OK(t->append_blank());
  ASSERT_OK(t->set_text("NAME", "lime"));
  ASSERT_OK(t->close());
  std::string verdict;
  EXPECT_TRUE(independent_check("--strict " + path + " " + dir.file("NAME.NDX") + " " + dir.file("NUM.NDX"), &verdict))
      << verdict;
}

TEST(TableIndex, ReadsAndBuildsTheBenchSample) {
  ScratchDir dir;
  std::string path = dir.file("BENCH.DBF");
  testing::copy_file(testing::sample_path("bench.dbf"), path);
  testing::copy_file(testing::sample_path("bench2.ntx"), dir.file("BENCH2.NDX"));
  auto t = must_open(path, Access::shared);
  ASSERT_OK(t->open_index(dir.file("BENCH2.NDX")));  // written by another engine
  auto found = t->seek(" 17");
  ASSERT_TRUE(found);
  EXPECT_TRUE(*found);
  EXPECT_EQ(*t->number("RENTANUM"), 17);
  ASSERT_OK(t->skip(-1));
  EXPECT_EQ(*t->number("RENTANUM"), 16);
  std::uint32_t visible = static_cast<std::uint32_t>(walk(*t).size());
  EXPECT_EQ(visible, 2000u - 2000u / 7);
  ASSERT_OK(t->create_index(dir.file("BENCH1.NDX"), "str(RENTANUM,3)+str(DECLANUM,1)+APARTADO"));
  EXPECT_EQ(walk(*t).size(), visible);
  std::string verdict;
  EXPECT_TRUE(independent_check("--recno-order " + path + " " + dir.file("BENCH1.NDX"), &verdict)) << verdict;
}

TEST(TableIndex, StationsShareIndexesWithoutLosingKeys) {
  constexpr int kStations = 3, kEach = 120;
  ScratchDir dir;
  std::string path = dir.file("S.DBF");
  ASSERT_OK(Table::create(path, {{"STATION", 'N', 1, 0}, {"SEQ", 'N', 4, 0}, {"TAG", 'C', 3, 0}}));
  {
    auto t = must_open(path, Access::exclusive);
    ASSERT_OK(t->create_index(dir.file("S1.NDX"), "str(STATION,1)+str(SEQ,4)"));
    ASSERT_OK(t->create_index(dir.file("S2.NDX"), "TAG+str(SEQ,4)"));
  }
  std::vector<pid_t> children;
  for (int s = 1; s <= kStations; ++s) {
    pid_t pid = ::fork();
    if (pid == 0) {
      auto run = [&]() -> int {
        auto t = Table::open(path, Access::shared);
        if (!t || !(*t)->open_index(dir.file("S1.NDX")) || !(*t)->open_index(dir.file("S2.NDX"))) return 1;
        Table& table = **t;
        for (int i = 1; i <= kEach; ++i) {
          if (!ADDREC(table, 0)) return 2;
          if (!table.set_number("STATION", s) || !table.set_number("SEQ", i) || !table.set_text("TAG", "new"))
            return 3;
          if (!table.unlock_all()) return 4;
          if (i % 3 == 0) {  // change a key of one of our earlier records
            auto found = table.seek(std::to_string(s) + rt::str(i - 1, 4, 0));
            if (!found || !*found || !RECLOCK(table, 0)) return 5;
            if (!table.set_text("TAG", "chg") || !table.unlock_all()) return 6;
          }
        }
        return table.close() ? 0 : 7;
      };
      ::_exit(run());
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  auto t = must_open(path, Access::shared);
  ASSERT_OK(t->open_index(dir.file("S2.NDX")));
  ASSERT_EQ(*t->reccount(), static_cast<std::uint32_t>(kStations * kEach));
  std::map<std::string, int> tags;
  for (std::uint32_t r : walk(*t)) {
    ASSERT_OK(t->go_to(r));
    ++tags[*t->text("TAG")];
  }
  EXPECT_EQ(tags["chg"], kStations * kEach / 3);
  EXPECT_EQ(tags["new"], kStations * kEach * 2 / 3);
  std::string verdict;
  EXPECT_TRUE(independent_check(path + " " + dir.file("S1.NDX") + " " + dir.file("S2.NDX"), &verdict)) << verdict;
}


// A record whose bytes no longer give its index entry's key (a damaged index,
// or a key changed behind the index's back) must not make a walk go round in
// circles: each step goes on from the entry the index gave.
TEST(TableIndex, AWalkEndsWhenRecordsDisagreeWithTheirEntries) {
  ScratchDir dir;
  std::string path = dir.file("MANY.DBF");
  testing::copy_file(testing::sample_path("many.dbf"), path);
  testing::copy_file(testing::sample_path("many.ntx"), dir.file("MANY.NDX"));
  std::uint32_t count = 0;
  std::uint64_t name_at = 0;
  {
    auto t = must_open(path, Access::read_only);
    count = *t->reccount();
    const RecordLayout& layout = t->layout();
    name_at = t->header_length() + std::uint64_t{104} * layout.record_length() + layout.offset(*layout.find("NAME"));
  }
  // Record 105's name "K885" gets a control byte after its last letter, so
  // its key now sorts just before its own entry.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(name_at + 8));
  f.put('\x1A');
  f.close();
  auto t = must_open(path, Access::shared);
  ASSERT_OK(t->open_index(dir.file("MANY.NDX")));
  for (int direction : {+1, -1}) {
    ASSERT_OK(direction > 0 ? t->go_top() : t->go_bottom());
    std::set<std::uint32_t> seen;
    std::uint32_t steps = 0;
    while (!t->eof() && !t->bof() && steps <= count) {
      seen.insert(t->recno());
      ++steps;
      ASSERT_OK(t->skip(direction));
    }
    EXPECT_LE(steps, count) << "direction " << direction;
    EXPECT_EQ(seen.size(), steps) << "a record came twice, direction " << direction;
  }
}

}  // namespace
}  // namespace xb

namespace xb {
namespace {

TEST(TableIndex, AnIndexOnAnotherKeyIsRefusedNamingTheFileAndBothKeys) {
  ScratchDir dir;
  std::string path = fruit_table(dir);
  const std::string index = dir.file("NAME.NDX");
  {
    auto t = must_open(path, Access::exclusive);
    ASSERT_OK(t->create_index(index, "str(NUM,6,2)+NAME"));  // a stale file under the name's index
  }
  auto t = must_open(path, Access::shared);
  const Status wrong = t->open_index(index, "NAME");
  EXPECT_EQ(wrong.code(), Errc::wrong_key);
  EXPECT_NE(wrong.message().find(index), std::string::npos) << wrong.message();
  EXPECT_NE(wrong.message().find("str(NUM,6,2)+NAME"), std::string::npos) << wrong.message();
  EXPECT_NE(wrong.message().find(" NAME"), std::string::npos) << wrong.message();
  EXPECT_EQ(t->index_count(), 0u);
  EXPECT_EQ(t->order(), 0u);

  // The same expression written with other blanks and case is the same key.
  ASSERT_OK(t->open_index(index, "STR( num , 6, 2 ) + name"));
  EXPECT_EQ(t->index_count(), 1u);
  ASSERT_OK(t->close_indexes());
  ASSERT_OK(t->open_index(index));  // no expectation: any key
}

}  // namespace
}  // namespace xb
