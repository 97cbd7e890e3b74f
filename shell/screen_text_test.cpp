// Every text the operator reads is code page 850 on the screen: the shipped
// screen texts of RENTEXTO as installed, and the prompts, hints and
// messages of the screens, walked as an operator walks them. A text that
// skipped the conversion shows a box-drawing character where a letter
// belongs ("v├¡a").
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cover/cover.h"
#include "income_entry/income_test_support.h"
#include "shell/program_test_support.h"
#include "testing/misencoded_text.h"
#include "ui/write_report.h"

namespace shell::testing {
namespace {

std::string enters(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{Enter}";
  return keys;
}

TEST(ScreenText, EveryShippedScreenTextIsCodePage850) {
  Office office;
  auto texto = xb::Table::open(office.file(store::kTexto), xb::Access::read_only);
  ASSERT_TRUE(texto);
  const std::uint32_t count = *(*texto)->reccount();
  ASSERT_GT(count, 100u);
  bool accented = false;
  for (std::uint32_t rec = 1; rec <= count; ++rec) {
    ASSERT_TRUE((*texto)->go_to(rec));
    const std::string text = *(*texto)->text("TEXTO");
    EXPECT_EQ(testing_support::misencoded_at(text), std::string::npos) << rec << ": " << rt::to_utf8(text);
    accented = accented || text.find(rt::cp850("ó")) != std::string::npos;
  }
  EXPECT_TRUE(accented);  // the accented letters are there, converted
}

// One walk through screens: the office it needs, the routine and the keys.
struct Walk {
  const char* name;
  std::function<void(Office&)> prepare;
  std::function<void(ui::Session&)> routine;
  std::string script;
  // A text (UTF-8) the walk must have shown at row 23, column 4: the proof
  // that it went where it was meant to.
  std::string reached;
};

const Walk kWalks[] = {
    {"start-up, the main menu and the family prompt", [](Office&) {},
     [](ui::Session& s) { xb::ignore_status(RED(s, subsystem_routines()), "the walk looks at screens only"); },
     "-x4-5-6-18{Enter}--+", "¿ SEGURO ?"},
    {"the cover screens of a new family, field by field", [](Office& o) { o.settle(); },
     [](ui::Session& s) {
       s.MNUMERO = 999;
       cover::ENTRACAR(s);
     },
     "{Enter}{Enter}12345678{Enter}{Enter}GARCIA LOPEZ JUAN{Enter}{Enter}{Enter}1412G101011970{Enter}{Enter}{Enter}"
     "CALLEMAYOR{Enter}12{Enter}{Enter}3{Enter}A{Enter}{Enter}28001MADRID{Enter}MADRID{Enter}{Enter}1"
     "+X1234567L{Enter}PEREZ MARTIN ANA{Enter}{Enter}{Enter}21202021972ESP{Enter}{Enter} +"
     "+{Enter}GARCIA PEREZ LUIS{Enter}0{Enter}0{Enter}103032005{Enter}{Enter}{Enter}{Enter}{Enter}"
     "-{Enter}GARCIA PEREZ ROSA{Enter}6{Enter}1{Enter}204042010{Enter}30122018{Enter}{Enter}{Enter}"
     "..{Enter}{Enter} ",
     "Tipo nuevo de vía / [.] Salto"},
    {"work income, element list and element", [](Office& o) { income::testing::fill_office(o); },
     [](ui::Session& s) {
       if (family::F_RENTA(s) != "-") income::ENTRAREN(s);
     },
     "7{Enter}A{Enter}1.+EMPRESA{Enter}" + enters(24) + "{Esc}--", "¿ ELEMENTO ?"},
    {"movable capital with its wealth line and free items", [](Office& o) { income::testing::fill_office(o); },
     [](ui::Session& s) {
       if (family::F_RENTA(s) != "-") income::ENTRAREN(s);
     },
     "7{Enter}B11++-{Enter}BANCO{Enter}" + enters(24) + "{Esc}--", "(+) Calculadora"},
};

TEST(ScreenText, EveryScreenOfTheWalksIsCodePage850) {
  for (const Walk& walk : kWalks) {
    SCOPED_TRACE(walk.name);
    Office office;
    walk.prepare(office);
    const bool whole_program = walk.script.starts_with("-x");
    std::unique_ptr<testing_support::Station> st =
        whole_program ? std::make_unique<testing_support::Station>(office, walk.script)
                      : std::make_unique<testing_support::StartedStation>(office, walk.script);
    std::string problem;
    int shown = 0;
    st->rig.backend.on_present = [&](const con::Screen& screen) {
      ++shown;
      if (problem.empty()) problem = testing_support::misencoded_on(screen);
    };
    st->run(walk.routine);
    if (problem.empty()) problem = testing_support::misencoded_on(st->rig.console.screen());
    EXPECT_EQ(problem, "");
    EXPECT_GT(shown, 10);
    std::string prompts;  // what row 23 showed, for a walk that went astray
    for (const con::Snapshot& shot : st->rig.backend.snapshots()) prompts += shot.text(23, 0, 80) + "\n";
    EXPECT_TRUE(st->saw(23, 4, walk.reached)) << prompts;
  }
}

// The reason of a failed write comes from the tables or the operating
// system as UTF-8; the screen shows it converted.
TEST(ScreenText, TheReasonOfAFailedWriteIsConverted) {
  Office office;
  office.settle();
  testing_support::StartedStation st(office, "x");
  st.run([](ui::Session& s) {
    ui::report_write(s, xb::Status(xb::Errc::io, "registro no añadido: sin espacio"));
  });
  EXPECT_TRUE(st.saw(23, 4, "¡ NO GRABADO ! registro no añadido: sin espacio"));
}

}  // namespace
}  // namespace shell::testing
