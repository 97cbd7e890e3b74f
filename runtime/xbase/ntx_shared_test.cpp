// Several stations on one index file, each a separate process: a reader sees
// the keys another station inserts (its cached pages are dropped when the
// header's version moves), and two writers never lose each other's keys.
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "xbase/io_path_test_support.h"
#include "xbase/ntx_build.h"
#include "xbase/ntx_test_support.h"
#include "xbase/ntx_tree.h"

namespace xb::ntx {
namespace {

using namespace xb::ntx::testing;

// Every test runs over shared mappings and with plain reads and writes.
class NtxShared : public ::xb::testing::BothIoPaths {};
RUN_WITH_BOTH_IO_PATHS(NtxShared);

std::string name_of(std::uint32_t r) {
  char k[16];
  std::snprintf(k, sizeof k, "K%05u", (r * 7919u) % 100000u);
  return k;
}

// Runs `station` in a child process; its exit code is its verdict (0 = good).
pid_t spawn(const std::function<int()>& station) {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(station());
  return pid;
}

int wait_for(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

void create_empty(const std::string& path) {
  ASSERT_TRUE(write_index_file(path, make_header(6, 0, "NAME", false, false), nullptr, 0));
}

TEST_P(NtxShared, ReaderSeesEachKeyAnotherStationInserts) {
  TempDir dir;
  const std::string index = dir.file("s.ndx");
  create_empty(index);
  const std::uint32_t n = 1500;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t writer = spawn([&] {
    ::close(ready[0]);
    auto tree = Tree::open(index, OpenMode::shared);
    if (!tree) return 1;
    for (std::uint32_t r = 1; r <= n; ++r) {
      if (!(*tree)->insert(name_of(r), r)) return 2;
      if (::write(ready[1], "x", 1) != 1) return 3;
    }
    return 0;
  });
  ::close(ready[1]);
  auto tree = Tree::open(index, OpenMode::shared);
  ASSERT_TRUE(tree) << tree.status().message();
  std::uint32_t misses = 0;
  char byte;
  for (std::uint32_t r = 1; r <= n && ::read(ready[0], &byte, 1) == 1; ++r) {
    auto e = (*tree)->seek(name_of(r));
    ASSERT_TRUE(e) << e.status().message();
    if (!*e || (*e)->key != name_of(r)) ++misses;
    if (r % 100 == 0) (void)walk(**tree);  // keeps the whole tree cached between changes
  }
  ::close(ready[0]);
  EXPECT_EQ(wait_for(writer), 0);
  EXPECT_EQ(misses, 0u);
  EXPECT_EQ(walk(**tree).size(), n);
}

TEST_P(NtxShared, TwoWritersAtOnceLoseNothing) {
  TempDir dir;
  const std::string index = dir.file("w.ndx"), table = dir.file("w.dbf");
  create_empty(index);
  const std::uint32_t per_station = 3000;
  auto station = [&](std::uint32_t first) {
    return [&, first] {
      auto tree = Tree::open(index, OpenMode::shared);
      if (!tree) return 1;
      for (std::uint32_t r = first; r < first + per_station; ++r) {
        if (!(*tree)->insert(name_of(r), r)) return 2;
        // Now and then take an older key out and put it back changed and back again.
        if (r % 5 == 0 && !(*tree)->replace(name_of(r - 2), "ZZZZZZ", r - 2)) return 3;
        if (r % 5 == 0 && !(*tree)->replace("ZZZZZZ", name_of(r - 2), r - 2)) return 4;
      }
      return 0;
    };
  };
  pid_t a = spawn(station(1)), b = spawn(station(1 + per_station));
  EXPECT_EQ(wait_for(a), 0);
  EXPECT_EQ(wait_for(b), 0);

  std::vector<std::string> names;
  for (std::uint32_t r = 1; r <= 2 * per_station; ++r) names.push_back(name_of(r));
  write_name_table(table, 6, names);
  std::string report;
  EXPECT_EQ(run_verify(table + " " + index, &report), 0) << report;
}

// Another station's lock of byte 1 000 000 000 holds our operations back:
// its read lock stops our change, its write lock stops our read. (Locks of
// two opens of one file exclude each other even inside one process.)
TEST_P(NtxShared, OperationsWaitForAnotherStationsIndexLock) {
  TempDir dir;
  const std::string index = dir.file("l.ndx");
  create_empty(index);
  auto tree = Tree::open(index, OpenMode::shared);
  ASSERT_TRUE(tree);
  auto other = OsFile::open(index, OpenMode::shared);
  ASSERT_TRUE(other);
  const std::pair<LockKind, std::function<bool()>> cases[] = {
      {LockKind::read, [&] { return bool((*tree)->insert("AAAAAA", 1)); }},
      {LockKind::write, [&] { return bool((*tree)->seek("AAAAAA")); }},
  };
  for (const auto& [kind, operation] : cases) {
    ASSERT_TRUE(other->lock(1'000'000'000, 1, kind, false));
    std::atomic<bool> done{false}, ok{false};
    std::thread station([&] {
      ok = operation();
      done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(done) << "the operation went ahead under another station's lock";
    ASSERT_TRUE(other->unlock(1'000'000'000, 1));
    station.join();
    EXPECT_TRUE(ok);
  }
}

TEST_P(NtxShared, ExclusiveOpenShutsOutOtherStations) {
  TempDir dir;
  const std::string index = dir.file("x.ndx");
  create_empty(index);
  auto mine = Tree::open(index, OpenMode::exclusive);
  ASSERT_TRUE(mine);
  pid_t other = spawn([&] {
    auto tree = Tree::open(index, OpenMode::shared);
    return !tree && tree.status().code() == Errc::locked ? 0 : 1;
  });
  EXPECT_EQ(wait_for(other), 0);
}

}  // namespace
}  // namespace xb::ntx
