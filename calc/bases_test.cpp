// The tax bases of F_REDCALRE: the other work expenses, the scheme
// reductions and their limits, the compensation in the savings base, the
// withholdings, the obligation to declare and the pages with content.
// Every figure in the comments is worked out by hand from the sums of the
// records.
#include <gtest/gtest.h>

#include <set>

#include "calc/testing/calc_test_support.h"

namespace calc {
namespace {

using testing::calculate;
using testing::ElementSpec;
using testing::FamilySpec;
using testing::PersonSpec;
using testing::single;

ElementSpec work(double amount, bool mobility = false, char type = ' ') {
  return {.apartado = "A ", .valor = {{4, amount}, {15, mobility ? 1.0 : 0.0}}, .type = type};
}

// ---- Net work income and the other expenses --------------------------------

TEST(TaxBases, OtherWorkExpensesGoGeneralThenMobilityThenDisability) {
  struct Case {
    const char* name;
    std::vector<ElementSpec> records;
    char dis;
    double net, general, mobility, disability;
  } cases[] = {
      {"net 1500 with mobility and disability: all taken by the general 1500", {work(1500, true)}, '3', 0, 1500, 0, 0},
      {"net 3000, mobility 2500 capped to 2000, then cut to 3000 - 2000", {work(500), work(2500, true)}, ' ', 0, 2000,
       1000, 0},
      {"net 5000, mobility 2000, disability cut to 5000 - 4000", {work(5000, true)}, '1', 0, 2000, 2000, 1000},
      {"net 20000: 2000 + 2000 + 3500 all applied", {work(20000, true)}, '1', 12500, 2000, 2000, 3500},
      {"net 20000, code 4: disability up to 7750", {work(20000, true)}, '4', 8250, 2000, 2000, 7750},
      {"net exactly 2000: general 2000, the rest 0", {work(2000, true)}, '2', 0, 2000, 0, 0},
      {"negative net: no other expenses at all",
       {{.apartado = "A ", .valor = {{4, 100}, {10, 300}, {15, 1}}}}, '2', -200, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CalcState s = calculate(single(c.records, c.dis), "1");
    EXPECT_DOUBLE_EQ(s.A_LIQUI[TRANETO], c.net);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[OTROSGAS], c.general);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[TRAMOVIL], c.mobility);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[TRADISCAP], c.disability);
    EXPECT_EQ(s.A_LIQUI[TRAREDUC], 0);
  }
}

TEST(TaxBases, GeneralBaseAddsTheIncomeAndTheGainsBalance) {
  // Work 10000 - 2000 = 8000; C2 net 500; B imputed 100 + net let 900;
  // D1 1000; E3 50. Gains: F2 300 + 20 other - D6 losses 1500 = -1180.
  const CalcState s = calculate(single({work(10000), {.apartado = "C2", .valor = {{8, 500}}},
                                        {.apartado = "B ", .valor = {{1, 100}, {19, 900}}},
                                        {.apartado = "D1", .valor = {{30, 1000}}}, {.apartado = "E3", .valor = {{3, 50}}},
                                        {.apartado = "F2", .valor = {{24, 300}, {6, 20}}},
                                        {.apartado = "D6", .valor = {{17, 1500}}}}),
                                "1");
  EXPECT_DOUBLE_EQ(s.A_LIQUI[BASGENREN], 8000 + 500 + 100 + 900 + 1000 + 50);
  EXPECT_DOUBLE_EQ(s.A_LIQUI[SALGANGEN], -1180);
  EXPECT_DOUBLE_EQ(s.A_LIQUI[BASIMPGEN], 10550 - 1180);
}

// ---- Scheme reductions -----------------------------------------------------

ElementSpec schemes(std::map<int, double> valor) { return {.apartado = "J1", .valor = std::move(valor)}; }

TEST(TaxBases, SchemeReductionsAndTheirLimits) {
  struct Case {
    const char* name;
    std::vector<ElementSpec> records;
    std::map<int, double> cells;
  } cases[] = {
      // Work 40000: I = 40000 - 2000 = 38000, 30 % = 11400.
      {"9000 own contributions: at most 8000", {work(40000), schemes({{1, 9000}})}, {{REDPLANES, 8000}}},
      // Work 20000: I = 18000, 30 % = 5400.
      {"9000 own contributions, low income: at most 30 %", {work(20000), schemes({{1, 9000}})}, {{REDPLANES, 5400}}},
      {"no income: nothing", {schemes({{1, 9000}})}, {{REDPLANES, 0}}},
      {"activity loss: nothing", {{.apartado = "D1", .valor = {{30, -1000}}}, schemes({{1, 9000}})}, {{REDPLANES, 0}}},
      // Dependency 6000 -> 5000; employer's V18 1000 -> 5000 - 5000 = 0;
      // I = 41000 - 2000 = 39000.
      {"dependency insurance at most 5000 with the employer's part",
       {{.apartado = "A ", .valor = {{4, 40000}, {18, 1000}}}, schemes({{7, 6000}})},
       {{REDPLANES, 5000}}},
      // Disabled 30000 -> the joint limit 24250 leaves PLAN2 at -5750 and the
      // ordinary reduction at most 24250 - 30000 + 5750 = 0.
      {"disabled persons' schemes fill the joint limit",
       {work(40000), schemes({{1, 1000}, {14, 30000}, {13, 1000}})},
       {{REDPLANES, 0}, {REDPLDISC, 24250}}},
      {"spouse's scheme at most 2500", {work(40000), schemes({{12, 3000}})}, {{REDPLCONY, 2500}}},
      // PLANP 8000, PLAN3 5000 -> 2000: 10000; PLAN0 12000 -> 10000, PLAN8 -> 0.
      {"protected assets at most 10000 per group",
       {work(40000), schemes({{20, 8000}, {19, 5000}, {26, 12000}, {25, 500}})},
       {{REDPLDISC, 10000}, {REDPATPRO, 10000}}},
      // I = 5000 - 2000 = 3000: PLANM 5000 -> 3000, PLAN6 -> 0.
      {"groups M and 6 at most the net income", {work(5000), schemes({{31, 5000}, {30, 1000}})}, {{REDPLDEPO, 3000}}},
      {"groups M and 6 at most 24250", {work(90000), schemes({{31, 20000}, {30, 9000}})}, {{REDPLDEPO, 24250}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CalcState s = calculate(single(c.records), "1");
    for (const auto& [cell, value] : c.cells) EXPECT_DOUBLE_EQ(s.A_LIQUI[cell], value) << cell_name(cell);
  }
}

// The 30 % limit is taken on the net work income, in which the employer's
// dependency-insurance contribution (VALOR18) and VALOR17 are income once.
TEST(TaxBases, SchemeIncomeLimitCountsTheEmployersContributionsOnce) {
  struct Case {
    const char* how;
    std::map<int, double> work;
    double own, income, reduction;
  } cases[] = {
      // Own 5000 + employer's dependency 1000 = 6000 > 30 % of
      // (10000 + 1000 - 2000) = 9000 -> 2700 (counted twice: 10000 -> 3000).
      {"employer's dependency contribution", {{4, 10000}, {18, 1000}}, 5000, 9000, 2700},
      // Gross 10000 + 500 + 1000 = 11500, net 9500 -> 2850 (twice: 11000 -> 3300).
      {"with VALOR17 as well", {{4, 10000}, {17, 500}, {18, 1000}}, 5000, 9500, 2850},
      // Own 1000 + 1000 = 2000 below 30 % of 9000: the limit does not bite.
      {"below the limit", {{4, 10000}, {18, 1000}}, 1000, 9000, 2000},
      // No VALOR18: 10000 - 2000 = 8000 -> 2400, as before.
      {"no employer's contribution", {{4, 10000}}, 5000, 8000, 2400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const CalcState s = calculate(single({{.apartado = "A ", .valor = c.work}, schemes({{1, c.own}})}), "1");
    EXPECT_DOUBLE_EQ(s.declarants[0].A_TRA_REG, c.income);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[REDPLANES], c.reduction);
  }
}

TEST(TaxBases, SchemeLimitsApplyPerDeclarantOfTheJointSet) {
  // Each spouse: work 40000 and 9000 own contributions, limited to 8000.
  FamilySpec f;
  f.persons = {PersonSpec{.digit = 1}, PersonSpec{.digit = 2}};
  f.elements = {{.declarant = 1, .apartado = "A ", .valor = {{4, 40000}}}, {.declarant = 1, .apartado = "J1", .valor = {{1, 9000}}},
                {.declarant = 2, .apartado = "A ", .valor = {{4, 40000}}}, {.declarant = 2, .apartado = "J1", .valor = {{1, 9000}}}};
  const CalcState s = calculate(f, "12");
  EXPECT_EQ(s.A_LIQUI[REDPLANES], 16000);
  EXPECT_EQ(s.declarants[0].A_DEDU, 8000);
  EXPECT_EQ(s.declarants[1].A_DEDU, 8000);
}

// ---- Savings base ----------------------------------------------------------

ElementSpec capital(double gross, double expenses = 0) {
  return {.apartado = "C1", .valor = {{8, gross}, {15, expenses}}};
}
ElementSpec transfer(double gain, double loss) { return {.apartado = "F3", .valor = {{15, gain}, {5, loss}}, .type = '1'}; }

TEST(TaxBases, SavingsBaseCompensatesUpToAQuarterOfTheOtherBalance) {
  struct Case {
    const char* name;
    std::vector<ElementSpec> records;
    std::map<int, double> cells;
  } cases[] = {
      // Capital -1000 against gains 2000: at most 25 % of 2000.
      {"negative capital balance", {capital(0, 1000), transfer(2000, 0)},
       {{SALGANAHO, 2000}, {COMPMOBGA, 500}, {COMPGANMO, 0}, {BASIMPAHO, 1500}}},
      // Gains -800 against capital 2000: at most 25 % of 2000.
      {"negative gains balance", {capital(2000), transfer(0, 800)},
       {{SALGANAHO, 0}, {COMPMOBGA, 0}, {COMPGANMO, 500}, {BASIMPAHO, 1500}}},
      {"small negative gains balance fully compensated", {capital(2000), transfer(0, 100)},
       {{COMPGANMO, 100}, {BASIMPAHO, 1900}}},
      {"both negative: nothing to compensate", {capital(0, 300), transfer(0, 100)},
       {{COMPMOBGA, 0}, {COMPGANMO, 0}, {BASIMPAHO, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CalcState s = calculate(single(c.records), "1");
    for (const auto& [cell, value] : c.cells) EXPECT_DOUBLE_EQ(s.A_LIQUI[cell], value) << cell_name(cell);
  }
}

TEST(TaxBases, PendingBalancesOfEarlierYearsAreAppliedInOrder) {
  // G = 2000 (gains), M = 4000 (capital), G25 = 500.
  // Gains side: 147 applies 300 (G 1700), 146 applies 1000 (G 700).
  // Capital side: 174 applies 200 (R 3800), 152 applies 3800 (R 0, 1200 left).
  // Back to gains: 152 against G 700, at most G25 - 184 = 500 (700 left).
  // Base: 2000 - 300 - 1000 - 500 + (4000 - 200 - 3800) = 200.
  const CalcState s = calculate(
      single({capital(4000), transfer(2000, 0),
              {.apartado = "F4", .valor = {{11, 300}, {12, 1000}, {17, 200}, {18, 5000}}}}),
      "1");
  const std::map<int, double> expected = {
      {PENDAHO1I, 300}, {PENDMOB1I, 200}, {PENDAHO1, 300}, {APLAHO2G, 1000}, {PENDAHO2, 0},
      {PENDMOB1, 200},  {APLMOB2M, 3800}, {APLMOB2G, 500}, {PENDMOB2, 700},  {BASIMPAHO, 200}};
  for (const auto& [cell, value] : expected) EXPECT_DOUBLE_EQ(s.A_LIQUI[cell], value) << cell_name(cell);
}

TEST(TaxBases, GainsBalancesOfEarlierYearsAgainstCapitalAtMostAQuarter) {
  // No gains: 146 (1000) goes to the capital side, at most 25 % of 2000.
  const CalcState s = calculate(single({capital(2000), {.apartado = "F4", .valor = {{12, 1000}}}}), "1");
  EXPECT_EQ(s.A_LIQUI[APLAHO2G], 0);
  EXPECT_EQ(s.A_LIQUI[APLAHO2M], 500);
  EXPECT_EQ(s.A_LIQUI[PENDAHO2], 500);
  EXPECT_EQ(s.A_LIQUI[BASIMPAHO], 1500);
}

// ---- Withholdings -------------------------------------------------------------

TEST(TaxBases, WithholdingsAddEveryKind) {
  const CalcState s = calculate(
      single({{.apartado = "A ", .valor = {{2, 100}}}, {.apartado = "C1", .valor = {{1, 10}}},
              {.apartado = "B ", .valor = {{8, 20}}}, {.apartado = "D1", .valor = {{27, 30}, {28, 40}}},
              {.apartado = "F3", .valor = {{29, 50}}, .type = '1'}, {.apartado = "E2", .valor = {{7, 60}}},
              {.apartado = "E4", .valor = {{3, 70}}}, {.apartado = "DC", .valor = {{30, 80}, {19, 90}}},
              {.apartado = "D6", .valor = {{27, 100}}}}),
      "1");
  EXPECT_DOUBLE_EQ(s.A_LIQUI[RETENTOT], 100 + 10 + 20 + 30 + 40 + 50 + 60 + 70 + 80 + 90 + 100);
}

// ---- Obligation to declare -------------------------------------------------------

TEST(Obligation, FollowsTheIncomeLimits) {
  struct Case {
    const char* name;
    std::vector<ElementSpec> records;
    char expected;
  } cases[] = {
      {"20000 from two payers, the second 2000", {work(18000), work(2000)}, '+'},
      {"20000 from one payer", {work(20000)}, '-'},
      {"20000 from two payers, the second exactly 1500", {work(18500), work(1500)}, '-'},
      {"22000.01 from one payer", {work(22000.01)}, '+'},
      {"22000 from one payer", {work(22000)}, '-'},
      {"15000 of pension", {work(15000, false, '2')}, '+'},
      {"12643 of pension", {work(12643, false, '2')}, '-'},
      {"only scheme contributions", {schemes({{1, 100}})}, '+'},
      {"imputed 1000.01 with 1000.01 of capital", {{.apartado = "B ", .valor = {{1, 1000.01}}}, capital(1000.01)}, '+'},
      {"imputed 1000.01 alone is minor income", {{.apartado = "B ", .valor = {{1, 1000.01}}}}, '-'},
      {"capital 1600.01", {capital(1600.01)}, '+'},
      {"capital 1600", {capital(1600)}, '-'},
      {"letting income with more than 1000 of income", {{.apartado = "B ", .valor = {{9, 0.01}}}, capital(1000)}, '+'},
      {"gains section with losses 499.99 and no income", {{.apartado = "F2", .valor = {{9, 499.99}}}}, '-'},
      {"gains section with losses 500", {{.apartado = "F2", .valor = {{9, 500}}}}, '+'},
      {"imputed income section", {{.apartado = "E3", .valor = {{3, 1}}}}, '+'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(calculate(single(c.records), "1").MOBLDEC, c.expected);
  }
}

// The lower limit for several payers is 12643 for returns accruing on or
// after 5 July 2018 and 12000 before: a taxpayer who died earlier accrues at
// death (PERIODO). Work 12300 from two payers obliges under the old limit
// when the second paid more than 1500.
TEST(Obligation, SeveralPayersLimitFollowsTheAccrualDate) {
  struct Case {
    const char* how;
    std::string period;
    double first, second;
    char expected;
  } cases[] = {
      {"died 15-06: 12300 > 12000 and the second 2300 > 1500", "20180615", 10000, 2300, '+'},
      {"died 15-06: 12300 > 12000 but the second 1400 <= 1500", "20180615", 10900, 1400, '-'},
      {"died 04-07, the day before: the old limit", "20180704", 10000, 2300, '+'},
      {"died 05-07: 12300 <= 12643", "20180705", 10000, 2300, '-'},
      {"died 10-09: 12300 <= 12643", "20180910", 10000, 2300, '-'},
      {"whole year: 12300 <= 12643", "20181231", 10000, 2300, '-'},
      {"died 15-06 with 12000 exactly: not above the old limit", "20180615", 9700, 2300, '-'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    FamilySpec f = single({work(c.first), work(c.second)});
    f.family_fields["PERIODO"] = c.period;
    EXPECT_EQ(calculate(f, "1").MOBLDEC, c.expected);
  }
}

// ---- Pages with content ------------------------------------------------------

std::set<int> pages(const CalcState& s) {
  std::set<int> set;
  for (std::size_t p = 1; p <= kPaginaFlags; ++p)
    if (s.A_PAGINA[p] != 0) set.insert(static_cast<int>(p));
  return set;
}

TEST(Pages, FollowTheSectionsWithData) {
  const std::set<int> always = {1, 11, 12, 13, 14, 15, 16, 17};
  auto with = [&](std::set<int> more) {
    more.insert(always.begin(), always.end());
    return more;
  };
  struct Case {
    const char* name;
    std::vector<ElementSpec> records;
    std::set<int> expected;
  } cases[] = {
      {"nothing entered", {}, always},
      {"work", {work(100)}, with({2})},
      {"employer contributions", {{.apartado = "A ", .valor = {{6, 10}}}}, with({2, 23})},
      {"let real estate with expenses", {{.apartado = "B ", .valor = {{5, 1}, {11, 1}}}}, with({3, 22})},
      {"other deductions", {{.apartado = "OD", .valor = {{1, 1}}}}, with({18, 19})},
      {"M5 deductions", {{.apartado = "M5"}}, with({19, 20})},
      {"complementary item 16", {{.apartado = "DC", .valor = {{16, 1}}}}, with({19})},
      {"autonomous deductions", {{.apartado = "DA"}}, with({21})},
      {"negative bases of earlier years", {{.apartado = "F4", .valor = {{27, 1}}}}, with({24})},
      {"transfers of type 9", {transfer(1, 0), {.apartado = "F3", .type = '9'}}, with({10})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pages(calculate(single(c.records), "1")), c.expected);
  }
}

}  // namespace
}  // namespace calc
