// RECLOCK and ADDREC through the console: another station (a child process)
// holds the lock; the wait gives up after its time, a key press cuts one
// half-second wait short and is consumed.
#include "ui/record_locking.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "ui/test_rig.h"
#include "xbase/table.h"

namespace ui {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A scripted console whose timed waits really take their time when no key
// is waiting, as a terminal's do.
class TimedBackend : public con::ScriptedBackend {
 public:
  using ScriptedBackend::ScriptedBackend;
  std::optional<con::Key> read_key(int timeout_ms) override {
    if (keys_left() == 0 && timeout_ms > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    }
    return ScriptedBackend::read_key(timeout_ms);
  }
};

struct LockRig {
  explicit LockRig(std::string_view script) : backend(script), console(backend), s(console) {}
  TimedBackend backend;
  con::Console console;
  Session s;
};

class OtherStation {
 public:
  // Forks a station that opens the table shared, locks `record` (0: the
  // whole file), says so through a pipe and keeps the lock for hold_ms.
  OtherStation(const std::string& path, std::uint32_t record, int hold_ms) {
    int ready[2];
    if (pipe(ready) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      auto table = xb::Table::open(path, xb::Access::shared);
      if (!table) _exit(2);
      xb::Status locked = record == 0 ? (*table)->flock() : (*table)->rlock(record);
      if (!locked) _exit(3);
      if (write(ready[1], "R", 1) != 1) _exit(4);
      std::this_thread::sleep_for(std::chrono::milliseconds(hold_ms));
      _exit(0);
    }
    close(ready[1]);
    char c = 0;
    ok_ = read(ready[0], &c, 1) == 1 && c == 'R';
    close(ready[0]);
  }
  ~OtherStation() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ready() const { return ok_; }

 private:
  pid_t pid_ = -1;
  bool ok_ = false;
};

class Locking : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("shell_lock_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    path_ = (dir_ / "FAMILIAS.DBF").string();
    ASSERT_TRUE(xb::Table::create(path_, {{"NOMBRE", 'C', 10, 0}}));
    auto table = xb::Table::open(path_, xb::Access::exclusive);
    ASSERT_TRUE(table);
    ASSERT_TRUE((*table)->append_blank());
    ASSERT_TRUE((*table)->close());
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<xb::Table> open_at_first() {
    auto table = xb::Table::open(path_, xb::Access::shared);
    EXPECT_TRUE(table);
    EXPECT_TRUE((*table)->go_to(1));
    return std::move(*table);
  }

  static double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(Locking, ReclockOfTwoSecondsGivesUpAgainstAnotherStation) {
  OtherStation other(path_, 1, 10000);
  ASSERT_TRUE(other.ready());
  LockRig rig("");
  auto table = open_at_first();
  auto start = Clock::now();
  EXPECT_FALSE(RECLOCK(rig.s, *table, 2));
  double took = seconds_since(start);
  EXPECT_GE(took, 1.9);  // four half-second waits
  EXPECT_LT(took, 3.0);
  EXPECT_FALSE(table->is_locked(1));
}

TEST_F(Locking, AKeyPressCutsOneWaitShortAndIsConsumed) {
  OtherStation other(path_, 1, 10000);
  ASSERT_TRUE(other.ready());
  LockRig rig("x");
  auto table = open_at_first();
  auto start = Clock::now();
  EXPECT_FALSE(RECLOCK(rig.s, *table, 2));
  double took = seconds_since(start);
  EXPECT_GE(took, 1.4);  // three full waits
  EXPECT_LT(took, 1.9);
  EXPECT_EQ(rig.backend.keys_left(), 0u);
  EXPECT_EQ(rig.console.last_key(), 'x');
}

TEST_F(Locking, ReclockZeroWaitsUntilTheOtherStationLetsGo) {
  OtherStation other(path_, 1, 1200);
  ASSERT_TRUE(other.ready());
  LockRig rig("");
  auto table = open_at_first();
  auto start = Clock::now();
  EXPECT_TRUE(RECLOCK(rig.s, *table, 0));
  EXPECT_GE(seconds_since(start), 0.9);
  EXPECT_TRUE(table->is_locked(1));
}

TEST_F(Locking, AddrecGivesUpWhileAnotherStationHoldsTheFile) {
  OtherStation other(path_, 0, 10000);
  ASSERT_TRUE(other.ready());
  LockRig rig("");
  auto table = open_at_first();
  EXPECT_FALSE(ADDREC(rig.s, *table, 1));
  EXPECT_EQ(*table->reccount(), 1u);
}

TEST_F(Locking, AddrecAppendsALockedRecordWhenFree) {
  LockRig rig("");
  auto table = open_at_first();
  EXPECT_TRUE(ADDREC(rig.s, *table));
  EXPECT_EQ(table->recno(), 2u);
  EXPECT_TRUE(table->is_locked(2));
}

}  // namespace
}  // namespace ui
