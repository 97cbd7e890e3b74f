// New family numbers: typed or consecutive, taken numbers refused (deleted
// families too), the counter kept; and two stations as two processes asking
// at the same moment get different numbers.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "cover/cover_test_support.h"
#include "cover/family_number.h"

namespace cover {
namespace {

using testing::Office;

struct Areas {
  explicit Areas(const Office& office) {
    areas.dir = office.dir.string();
    EXPECT_TRUE(store::open_work_areas(areas));
  }
  ~Areas() { xb::ignore_status(areas.close_all(), "a test closes whatever it left open"); }
  xb::Result<NewFamily> take(double requested) {
    return take_family_number(*areas.get(store::kAreaTexto), *areas.get(store::kAreaLista), requested,
                              xb::wait_half_second);
  }
  store::WorkAreas areas;
};

TEST(FamilyNumber, ConsecutiveAndTypedNumbers) {
  struct Case {
    const char* what;
    int families;    // families 1..n in the list
    int counter;
    double requested;
    NumberOutcome outcome;
    double number;
    const char* counter_after;
  };
  const Case cases[] = {
      {"empty list", 0, 0, kConsecutive, NumberOutcome::assigned, 1, "  1"},
      {"counter at the last family", 10, 10, kConsecutive, NumberOutcome::assigned, 11, " 11"},
      {"counter behind the list", 10, 5, kConsecutive, NumberOutcome::assigned, 11, " 11"},
      {"counter at the top", 3, 998, kConsecutive, NumberOutcome::too_high, 0, "998"},
      {"typed, free, above the counter", 3, 3, 500, NumberOutcome::assigned, 500, "500"},
      {"typed, free, below the counter", 3, 600, 7, NumberOutcome::assigned, 7, "600"},
      {"typed, taken", 3, 3, 2, NumberOutcome::taken, 0, "  3"},
  };
  for (const Case& c : cases) {
    Office office;
    for (int n = 1; n <= c.families; ++n) office.family(n, "FAMILIA " + std::to_string(n));
    office.set_counter(c.counter);
    {
      Areas a(office);
      auto got = a.take(c.requested);
      ASSERT_TRUE(got) << c.what << ": " << got.status().message();
      EXPECT_EQ(got->outcome, c.outcome) << c.what;
      EXPECT_EQ(got->number, c.number) << c.what;
    }
    EXPECT_EQ(office.counter(), c.counter_after) << c.what;
  }
}

TEST(FamilyNumber, DeletedFamiliesKeepTheirNumbers) {
  Office office;
  office.family(1, "UNO");
  office.family(2, "BORRADA", {}, true);
  office.set_counter(1);
  Areas a(office);
  auto typed = a.take(2);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->outcome, NumberOutcome::taken);
  auto next = a.take(kConsecutive);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->number, 3);  // counter 1 + 1 = 2 is taken by the deleted family
}

TEST(FamilyNumber, TheNewFamilyRecordIsReservedAndIndexed) {
  Office office;
  office.family(4, "CUATRO");
  office.set_counter(4);
  {
    Areas a(office);
    auto got = a.take(kConsecutive);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->record, 2u);
  }
  auto list = office.list();
  ASSERT_TRUE(list->go_to(2));
  EXPECT_EQ(*list->number("RENTANUM"), 5);
  EXPECT_EQ(*list->number("DECLANUM"), 0);
  EXPECT_EQ(*list->text("CARACTER"), "R ");
  EXPECT_TRUE(office.verified());
}

// Each child process opens the directory as a station, waits until the
// parent lets both go, asks for the next number and writes it to a pipe.
TEST(FamilyNumber, TwoStationsAtTheSameMomentGetDifferentNumbers) {
  Office office;
  office.set_counter(0);
  { Areas prepare(office); }  // the index exists before the stations start
  int go[2], results[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(results), 0);
  pid_t children[2];
  for (pid_t& child : children) {
    child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(go[1]);
      ::close(results[0]);
      int number = -1;
      {
        Areas a(office);
        char byte;
        [[maybe_unused]] auto n = ::read(go[0], &byte, 1);  // returns when the parent closes the pipe
        auto got = a.take(kConsecutive);
        if (got && got->outcome == NumberOutcome::assigned) number = static_cast<int>(got->number);
      }
      [[maybe_unused]] auto w = ::write(results[1], &number, sizeof number);
      ::_exit(0);
    }
  }
  ::close(go[0]);
  ::close(results[1]);
  ::usleep(200'000);  // both stations are open and waiting
  ::close(go[1]);
  int numbers[2] = {0, 0};
  for (int& n : numbers) ASSERT_EQ(::read(results[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
  for (pid_t child : children) ::waitpid(child, nullptr, 0);
  ::close(results[0]);

  EXPECT_NE(numbers[0], numbers[1]);
  EXPECT_EQ(std::min(numbers[0], numbers[1]), 1);
  EXPECT_EQ(std::max(numbers[0], numbers[1]), 2);
  EXPECT_EQ(office.counter(), "  2");
  EXPECT_TRUE(office.verified());
}

}  // namespace
}  // namespace cover
