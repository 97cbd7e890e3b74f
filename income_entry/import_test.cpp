// F_IMPORTAR: an activity element loaded from the import table of its
// section, and the missing-file and unknown-number paths.
#include <filesystem>

#include "common/decimal.h"
#include "income_entry/frame.h"
#include "income_entry/income_test_support.h"
#include "income_entry/screens.h"
#include "income_entry/sections.h"

namespace income::testing {
namespace {

std::string amounts(int first, int count) {
  std::string out;
  for (int k = first; k < first + count; ++k) out += rt::str(k * 100 + 0.25, 13, 2);
  return out;
}

struct ImportRig {
  explicit ImportRig(const Office& office, std::string_view script) : rig(script), e(rig.s) {
    rig.s.areas.dir = office.dir.string();
    EXPECT_TRUE(store::open_work_areas(rig.s.areas));
    rig.s.MNUMERO = 7;
    e.section = section_for_menu_key("E1");
    e.MAPARTADO = "D1";
    e.MNUEVOELE = 4;
    e.A_ELEMENTO.assign(34, 0.0);
  }
  ~ImportRig() { xb::ignore_status(rig.s.areas.close_all(), "a test closes whatever it left open"); }
  bool import(bool& result) {
    try {
      result = F_IMPORTAR(e);
      return true;
    } catch (const con::ScriptEnded&) {
      return false;
    }
  }
  ui::testing::Rig rig;
  EntryState e;
};

TEST(Import, ElementLoadedByTheOtherProgramsNumber) {
  Office office;
  fill_office(office);
  office.append("EMPDN18.DBF", {{"NUMERO", "    12"},
                                {"TEXTO", "TALLER MECANICO GARCIA       6911ABCDEFG"},
                                {"VALOR1", amounts(1, 10)},
                                {"VALOR2", amounts(11, 10)},
                                {"VALOR3", amounts(21, 13)}});
  ImportRig r(office, "5{Enter}12{Enter}");
  bool loaded = false;
  ASSERT_TRUE(r.import(loaded));
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(std::any_of(r.rig.backend.snapshots().begin(), r.rig.backend.snapshots().end(),
                          [](const con::Snapshot& shot) { return shot.text(13, 29, 13) == "¡ NO EXISTE !"; }));
  EXPECT_EQ(r.e.MELEMENTO, 5);
  EXPECT_EQ(r.e.MCLAVE, "  ");
  // The epigraph left-aligned in positions 28-33 and written with its point.
  EXPECT_EQ(r.e.MTEXTO, padded("TALLER MECANICO GARCIA     691.1 DEFG", 70));
  for (int k : {1, 10, 11, 20, 21, 33}) EXPECT_EQ(r.e.A_ELEMENTO[k], k * 100 + 0.25) << k;
  EXPECT_EQ(r.e.A_ELEANTE, std::vector<double>(34, 0.0));  // the summary takes all of it once saved
  EXPECT_EQ(r.rig.s.areas.get(store::kAreaImport), nullptr);  // table closed
  EXPECT_TRUE(r.rig.s.A_VENTANA.empty());                     // window closed
}

TEST(Import, MissingFileOrLeavingLoadsNothing) {
  Office office;
  fill_office(office);
  ImportRig leave(office, "-");
  bool loaded = true;
  ASSERT_TRUE(leave.import(loaded));
  EXPECT_FALSE(loaded);

  std::filesystem::remove(office.file("EMPDN18.DBF"));
  ImportRig missing(office, "x");
  ASSERT_TRUE(missing.import(loaded));
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(missing.rig.before_key(0).text(9, 29, 20) == "NO EXISTE EL FICHERO");
  EXPECT_EQ(missing.rig.before_key(0).text(12, 29, 15), "Pulse una tecla");
}

}  // namespace
}  // namespace income::testing
