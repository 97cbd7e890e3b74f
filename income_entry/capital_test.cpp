// Movable-capital income (DATOSC1, DATOSC2) and the wealth line: a bank
// account typed key by key with its wealth link, the 19 % withholding aid,
// removing a link, the general-base screen and the wealth-key tables.
#include "income_entry/income_test_support.h"
#include "store/wealth_keys.h"

namespace income::testing {
namespace {

std::string enters(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{Enter}";
  return keys;
}

// Fields of a "C1" element after VALOR1 (VALOR8 … VALOR21) and in its
// last group (VALOR23, VALOR15).
constexpr int kSavingsFieldsAfterFirst = 20, kSavingsLastGroup = 2;

TEST(MovableCapital, BankAccountWithWealthLinkTypedKeyByKey) {
  Office office;
  fill_office(office);
  IncomeStation st(office, "7{Enter}B11+"                               // section B1, declarant 1, new
                           "E{Enter}"                                   // wealth key E: accounts
                           "BANCO DEL NORTE{Enter}ES762077002400310257"  // entity, account (fills its 20)
                           "15000{Enter} "                              // value, confirmed
                           "{Ins}1234.56{Enter}" +                      // 19 % of the row-7 income
                               enters(1 + kSavingsFieldsAfterFirst + kSavingsLastGroup) + " ---");
  ASSERT_TRUE(st.run_menu()) << st.dump();

  EXPECT_TRUE(st.saw(5, 11, " ELEMENTO :   1/ E.- CUENTAS CORRIENTES, AHORRO Y PLAZO "));
  EXPECT_TRUE(st.saw(10, 70, "x19.0% ="));
  EXPECT_TRUE(st.saw(5, 11, " RESUMEN DE TODOS"));
  EXPECT_TRUE(st.saw(16, 51, "     234.57"));
  EXPECT_TRUE(st.saw(16, 67, "   1,234.56"));

  RentaReader r(office);
  ASSERT_EQ(r.count(), 1u);
  ASSERT_TRUE(r.at(1));
  EXPECT_EQ(r.number("RENTANUM"), 7);
  EXPECT_EQ(r.number("DECLANUM"), 1);
  EXPECT_EQ(r.text("APARTADO"), "C1");
  EXPECT_EQ(r.number("ELEMENTO"), 1);
  EXPECT_EQ(r.text("CLAVE"), "D ");  // display key E, stored D
  EXPECT_EQ(r.text("TEXTO"), padded(padded("BANCO DEL NORTE", 38) + "ES762077002400310257", 70));
  EXPECT_EQ(r.number("VALOR"), 15000);
  EXPECT_EQ(r.valor(1), 234.57);
  EXPECT_EQ(r.valor(8), 1234.56);
  for (int n : {2, 3, 9, 15, 18, 23, 25}) EXPECT_EQ(r.valor(n), 0) << n;
  // A wealth item activates the wealth return.
  EXPECT_EQ(office.text(store::kLista, 1, "PATIMPRES"), "  ");
  EXPECT_EQ(office.text(store::kLista, 1, "ELEDECLAR"), " ");
  EXPECT_EQ(verify_files(office), "");
}

TEST(MovableCapital, InsertOnAFieldWithoutTheAidOnlyRecomputes) {
  Office office;
  fill_office(office);
  element(office, 7, 1, "C1", 1, "CUENTA", {{"VALOR19", "100"}});
  // Revise element 1: wealth line left blank, description kept, then down
  // to VALOR18 (row 14) and Insert there.
  IncomeStation st(office, "7{Enter}B111{Enter}+{Enter}{Enter}" + enters(17) + "{Ins}");
  st.run_menu();
  EXPECT_FALSE(st.saw(6, 63, "╔"));  // no income window
  EXPECT_SCREEN(st, 16, 67, "     100.00");
  EXPECT_SCREEN(st, 14, 51, "       0.00");
}

TEST(MovableCapital, EmptyingTheWealthLayoutRemovesTheLink) {
  Office office;
  fill_office(office);
  element(office, 7, 1, "C1", 1, padded("BANCO VIEJO", 38) + "ES0000000000000000001",
          {{"CLAVE", "D "}, {"VALOR", "900"}, {"VALOR8", "10"}});
  // Revise; key E kept; the entity emptied erases the item; confirmed; a
  // description typed for the element; on through the fields; saved.
  IncomeStation st(office, "7{Enter}B111{Enter}+{Enter}{Ctrl+Y}{Enter} CUENTA SIN PATRIMONIO{Enter}" +
                               enters(1 + kSavingsFieldsAfterFirst + kSavingsLastGroup) + " ");
  st.run_menu();
  RentaReader r(office);
  ASSERT_TRUE(r.at(1));
  EXPECT_EQ(r.text("CLAVE"), "  ");
  EXPECT_EQ(r.text("TEXTO"), padded("CUENTA SIN PATRIMONIO", 70));
  EXPECT_EQ(r.number("VALOR"), 0);
  EXPECT_EQ(r.valor(8), 10);
}

TEST(MovableCapital, GeneralBaseTotalsAndAdvanceCheck) {
  Office office;
  fill_office(office);
  // New element: description, VALOR1 100, VALOR8 1000, VALOR2 —, VALOR9
  // 500, advance 5 refused then 1, … VALOR23 200, VALOR15 50.
  IncomeStation st(office, "7{Enter}B21+{Enter}PATENTE{Enter}100{Enter}1000{Enter}{Enter}500{Enter}5{Home}1" +
                               enters(6) + "200{Enter}50{Enter} ---");
  st.run_menu();
  EXPECT_TRUE(st.saw(12, 51, "     100.00"));
  EXPECT_TRUE(st.saw(12, 67, "   1,500.00"));
  EXPECT_TRUE(st.saw(15, 67, "   1,300.00"));
  EXPECT_TRUE(st.saw(17, 67, "   1,250.00"));
  RentaReader r(office);
  ASSERT_TRUE(r.at(1)) << st.dump();
  EXPECT_EQ(r.text("APARTADO"), "C2");
  EXPECT_EQ(r.valor(26), 1);
  EXPECT_EQ(r.valor(23), 200);
  EXPECT_EQ(r.valor(15), 50);
}

TEST(WealthKeys, ConversionsAndTitles) {
  const struct {
    std::string display, stored, code;
  } cases[] = {{"A ", "A ", "01"}, {"D ", "C3", "04"}, {"E ", "D ", "05"}, {"H1", "F6", "12"},
               {"H2", "F5", "13"}, {"M ", "K ", "18"}, {"Q ", "O ", "22"}, {"DE", "DE", "24"}};
  for (const auto& c : cases) {
    EXPECT_EQ(store::F_ADAPPA(c.display), c.stored) << c.display;
    EXPECT_EQ(store::F_DEVUPA(c.stored), c.display) << c.stored;
    EXPECT_EQ(store::F_TITULPAT(c.stored, "3"), c.code) << c.stored;
  }
  EXPECT_EQ(store::F_TITULPAT("G ", "2"), "ENTIDAD ASEGURADORA");
  EXPECT_EQ(store::F_TITULPAT("ZZ", "1"), "");
  EXPECT_EQ(store::F_TITULPAT("A ", "9"), "T");
}

}  // namespace
}  // namespace income::testing

namespace income::testing {
namespace {

TEST(MovableCapital, FreeWealthItemBecomesTheNewElement) {
  Office office;
  fill_office(office);
  office.append(store::kRenta, {{"RENTANUM", "7"}, {"DECLANUM", "1"}, {"APARTADO", "  "}, {"CLAVE", "D "},
                                {"TEXTO", padded("CAJA RURAL", 38) + "ES1111111111111111111"},
                                {"VALOR", "700"}, {"VALORANT", "650"}});
  // "+" on the wealth line lists the free items; 9 is no free item; record
  // 1 is taken; its key E comes back to the line and its window is
  // confirmed as it stands; then the element goes through and is saved.
  IncomeStation st(office, "7{Enter}B11++9{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter} " +
                               enters(1 + kSavingsFieldsAfterFirst + kSavingsLastGroup) + " ---");
  ASSERT_TRUE(st.run_menu()) << st.dump();
  EXPECT_TRUE(st.saw(9, 7, "CAJA RURAL"));
  EXPECT_TRUE(st.saw(21, 24, "(.) Buscar /(-) Salir ¡ NO VALIDO !"));
  RentaReader r(office);
  ASSERT_EQ(r.count(), 1u);  // the free record itself became the element
  ASSERT_TRUE(r.at(1));
  EXPECT_EQ(r.text("APARTADO"), "C1");
  EXPECT_EQ(r.number("ELEMENTO"), 1);
  EXPECT_EQ(r.text("CLAVE"), "D ");
  EXPECT_EQ(r.number("VALOR"), 700);
  EXPECT_EQ(r.number("VALORANT"), 650);
  EXPECT_EQ(office.text(store::kLista, 1, "PATIMPRES"), "  ");
  EXPECT_EQ(verify_files(office), "");
}

// Paging from a full page of free items to the last two leaves nothing of
// the first page on the rows below them, the amounts' last column included.
TEST(MovableCapital, PagingTheFreeItemsClearsWholeRows) {
  Office office;
  fill_office(office);
  for (int n = 1; n <= 12; ++n) {
    office.append(store::kRenta, {{"RENTANUM", "7"}, {"DECLANUM", "1"}, {"APARTADO", "  "}, {"CLAVE", "D "},
                                  {"TEXTO", "CUENTA " + std::to_string(n)}, {"VALOR", "700"}});
  }
  IncomeStation st(office, "7{Enter}B11++.");
  st.run_menu();
  EXPECT_TRUE(st.saw(18, 67, "      700.00"));  // the first page reached column 78
  EXPECT_SCREEN(st, 9, 1, "   11 CUENTA 11");
  EXPECT_SCREEN(st, 10, 1, "   12 CUENTA 12");
  for (int row = 11; row <= 18; ++row) EXPECT_EQ(st.now(row, 1, 78), std::string(78, ' ')) << row;
}

}  // namespace
}  // namespace income::testing
