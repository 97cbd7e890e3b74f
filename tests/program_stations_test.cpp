// Two stations as two processes on one working directory: the first runs
// the program and reserves a family; the second is refused while the
// reservation lasts and gets the family once the first has left it.
#include <gtest/gtest.h>

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "shell/data_setup.h"
#include "shell/program_test_support.h"

namespace shell::testing {
namespace {

// A scripted console that runs a hook once, when its keys have run out and
// the program waits for the next one; the hook may feed more keys.
class PausingBackend : public con::ScriptedBackend {
 public:
  using Hook = std::function<void(PausingBackend&)>;
  PausingBackend(std::string_view script, Hook hook) : ScriptedBackend(script), hook_(std::move(hook)) {}
  std::optional<con::Key> read_key(int timeout_ms) override {
    if (timeout_ms < 0 && keys_left() == 0 && hook_) {
      Hook hook = std::move(hook_);
      hook_ = nullptr;
      hook(*this);
    }
    return ScriptedBackend::read_key(timeout_ms);
  }

 private:
  Hook hook_;
};

void send(int fd, char c) { ASSERT_EQ(::write(fd, &c, 1), 1); }
char receive(int fd) {
  char c = 0;
  return ::read(fd, &c, 1) == 1 ? c : 0;
}

// Station A: the whole program. It chooses family 7, tells B, waits until
// B has been refused, then leaves the family and ends the program.
[[noreturn]] void station_a(const Office& office, int to_b, int from_b) {
  PausingBackend backend("x17{Enter}", [&](PausingBackend& b) {
    send(to_b, 'R');
    receive(from_b);
    b.feed("---+");  // leave the family, the family loop, the main menu; confirm
  });
  con::Console console(backend);
  Session s(console);
  s.areas.dir = office.dir.string();
  xb::Status result;
  try {
    result = RED(s);
  } catch (const con::ScriptEnded&) {
    ::_exit(2);
  }
  ::_exit(result.is_ok() ? 0 : 1);
}

TEST(Stations, ASecondStationIsRefusedUntilTheFirstLeavesTheFamily) {
  Office office;
  office.settle();
  office.person(7, 0, "GARCIA LOPEZ JUAN", {{"CONYUCLA", "+"}});
  office.person(7, 1, "GARCIA LOPEZ JUAN");
  office.person(7, 2, "MARTIN RUIZ ANA");

  int a_to_b[2], b_to_a[2];
  ASSERT_EQ(::pipe(a_to_b), 0);
  ASSERT_EQ(::pipe(b_to_a), 0);
  const pid_t a = ::fork();
  ASSERT_GE(a, 0);
  if (a == 0) station_a(office, a_to_b[1], b_to_a[0]);

  ASSERT_EQ(receive(a_to_b[0]), 'R');
  EXPECT_EQ(office.text("LISTA18.DBF", 1, "CARACTER"), "R ");

  std::string while_reserved;
  int a_status = -1;
  PausingBackend backend("7{Enter}", [&](PausingBackend& b) {
    while_reserved = con::screen_lines(b.shown())[23];
    send(b_to_a[1], 'G');
    ::waitpid(a, &a_status, 0);
    b.feed("{Enter}");  // the prompt still offers 7
  });
  con::Console console(backend);
  Session s(console);
  s.areas.dir = office.dir.string();
  ASSERT_TRUE(open_work_areas(s.areas));
  std::string answer;
  try {
    answer = F_RENTA(s);
  } catch (const con::ScriptEnded&) {
    ADD_FAILURE() << "station B was still refused";
  }
  EXPECT_NE(while_reserved.find("(.) Buscar / (-) Salir /  ¡ DECLARACION RESERVADA !"), std::string::npos)
      << while_reserved;
  ASSERT_TRUE(WIFEXITED(a_status));
  EXPECT_EQ(WEXITSTATUS(a_status), 0);
  EXPECT_EQ(s.MNUMERO, 7);
  EXPECT_EQ(s.MMENUDECLA, "012");
  EXPECT_EQ(office.text("LISTA18.DBF", 1, "CARACTER"), "R ");
  EXPECT_TRUE(s.areas.close_all());
}

}  // namespace
}  // namespace shell::testing
