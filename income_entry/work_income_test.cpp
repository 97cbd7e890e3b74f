// Work income (DATOSA) through the income-data menu: an element typed key by
// key and read back, the values worked out while typing, the limited
// expenses and the summary over several elements.
#include "income_entry/income_test_support.h"

namespace income::testing {
namespace {

// Family 7, menu "A", declarant 1, new element.
constexpr std::string_view kNewWorkElement = "7{Enter}A{Enter}1+";

TEST(WorkIncome, ElementTypedKeyByKeyIsStoredFieldByField) {
  Office office;
  fill_office(office);
  IncomeStation st(office, std::string(kNewWorkElement) +
                               "EMPRESA SA{Enter}1{Enter}{Enter}190{Enter}12000{Enter}"  // group 1
                               "BECA COMEDOR{Enter}1000{Enter}190{Enter}190{Enter}{Enter}"       // group 2
                               "{Enter}{Enter}{Enter}10000{Enter}30{Enter}"                      // group 3
                               "600{Enter}{Enter}501{Enter}{Home}{Ctrl+Y}400{Enter}{Enter}"
                               " ---");
  ASSERT_TRUE(st.run_menu()) << st.dump();

  RentaReader r(office);
  ASSERT_EQ(r.count(), 1u);
  ASSERT_TRUE(r.at(1));
  EXPECT_EQ(r.number("RENTANUM"), 7);
  EXPECT_EQ(r.number("DECLANUM"), 1);
  EXPECT_EQ(r.text("APARTADO"), "A ");
  EXPECT_EQ(r.number("ELEMENTO"), 1);
  EXPECT_EQ(r.text("CLAVE"), "  ");
  const std::string texto = r.text("TEXTO");
  EXPECT_EQ(texto.substr(0, 30), padded("EMPRESA SA", 30));
  EXPECT_EQ(texto.substr(30, 1), " ");                      // type of income: ordinary
  EXPECT_EQ(texto.substr(31, 20), padded("BECA COMEDOR", 20));
  EXPECT_EQ(texto.substr(51, 2), " 1");                     // no advance, mobility marker
  EXPECT_EQ(texto.size(), 70u);
  const std::pair<int, double> values[] = {{1, 1000}, {2, 190},  {3, 190},  {4, 12000}, {5, 1000},
                                           {7, 10000}, {8, 30},  {9, 3000}, {10, 600},  {12, 400},
                                           {13, 0},    {14, 190}, {15, 1},  {16, 0},    {17, 0}};
  for (auto [n, v] : values) EXPECT_EQ(r.valor(n), v) << "VALOR" << n;
  EXPECT_EQ(r.number("VALOR"), 0);
  // 501.00 kept the cursor in VALOR12: the corrected 400.00 went there, not
  // into VALOR13 (checked as 0 above).

  // The worked-out values on screen while typing, the summary afterwards.
  EXPECT_TRUE(st.saw(10, 67, "   1,000.00"));
  EXPECT_TRUE(st.saw(14, 67, "   3,000.00"));
  EXPECT_TRUE(st.saw(5, 12, "RESUMEN DE TODOS"));
  EXPECT_TRUE(st.saw(15, 67, "  10,000.00"));  // 12000 + 1000 - 3000
  EXPECT_TRUE(st.saw(20, 67, "   1,000.00"));
  EXPECT_TRUE(st.saw(21, 67, "   9,000.00"));

  // The family's income return is active; no wealth item, so the wealth
  // state stays "not activated".
  EXPECT_EQ(office.text(store::kLista, 1, "ELEDECLAR"), " ");
  EXPECT_EQ(office.text(store::kLista, 1, "PATIMPRES"), "0 ");
  EXPECT_EQ(verify_files(office), "");
}

TEST(WorkIncome, ChangingThePercentageRecomputesTheReduction) {
  Office office;
  fill_office(office);
  element(office, 7, 1, "A ", 1, "EMPRESA SA", {{"VALOR7", "10000"}, {"VALOR8", "30"}, {"VALOR9", "3000"}});
  // Existing element 1: view, "+" to revise, through the groups to the
  // percentage, 40, then on to the confirmation.
  IncomeStation st(office, "7{Enter}A{Enter}11{Enter}+"
                           "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}"
                           "{Enter}{Enter}{Enter}{Enter}{Enter}"
                           "{Enter}{Enter}{Enter}{Enter}40{Enter}"
                           "{Enter}{Enter}{Enter}{Enter} ---");
  ASSERT_TRUE(st.run_menu()) << st.dump();
  RentaReader r(office);
  ASSERT_TRUE(r.at(1));
  EXPECT_EQ(r.valor(8), 40);
  EXPECT_EQ(r.valor(9), 4000);
}

TEST(WorkIncome, SummaryCapsTheLimitedExpensesOverAllElements) {
  Office office;
  fill_office(office);
  element(office, 7, 1, "A ", 1, "UNO", {{"VALOR4", "5000"}, {"VALOR12", "450"}, {"VALOR13", "200"}});
  element(office, 7, 1, "A ", 2, "DOS", {{"VALOR4", "3000"}, {"VALOR12", "350"}, {"VALOR13", "200"}});
  IncomeStation st(office, "7{Enter}A{Enter}1");
  st.run_menu();
  EXPECT_SCREEN(st, 5, 12, "RESUMEN DE TODOS");
  EXPECT_SCREEN(st, 8, 67, "   8,000.00");
  EXPECT_SCREEN(st, 18, 55, "     500.00");  // 800.00 shown at its limit
  EXPECT_SCREEN(st, 19, 55, "     300.00");  // 400.00 shown at its limit
  EXPECT_SCREEN(st, 20, 67, "     800.00");
  EXPECT_SCREEN(st, 21, 67, "   7,200.00");
}

}  // namespace
}  // namespace income::testing
