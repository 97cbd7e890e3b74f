// Whole returns, each a family of the office calculated as the office does
// it (every individual and the joint return first, their results stored,
// then the return asked for), with the bases, minimums, quotas and result
// asserted. Madrid throughout unless said; every figure is worked out by
// hand in the comment above it. The data files of one case are read back
// by the independent checker.
#include <gtest/gtest.h>

#include <cstdio>

#include "testing/xbase_verify.h"
#include "calc/list_records.h"
#include "calc/quota_test_support.h"

namespace calc {
namespace {

using testing::ElementSpec;
using testing::FamilySpec;
using testing::individual;
using testing::joint;
using testing::PersonSpec;

struct Expected {
  int cell;
  double value;
};

void expect_cells(const CalcState& s, std::initializer_list<Expected> cells) {
  for (const Expected& e : cells) EXPECT_DOUBLE_EQ(s.A_LIQUI[e.cell], e.value) << cell_name(e.cell);
}

TEST(WholeReturn, SingleEmployee) {
  // Work 30000, social security 1900, withheld 4500. Net 28100 - 2000 =
  // 26100; above 14450 no work reduction (the July raise is negative).
  // State: 2112.75 + 5900 x 15 % = 2997.75, minimum 5550 x 9.5 % = 527.25.
  // Madrid: 1709.31 + 8392.80 x 13.3 % (1116.2424) = 2825.55, minimum 499.50.
  // Integral 2470.50 + 2326.05 = 4796.55; differential 4796.55 - 4500 = 296.55.
  FamilySpec f{.elements = {{.apartado = "A ", .valor = {{2, 4500}, {4, 30000}, {10, 1900}}}}};
  const CalcState s = individual(f, '1');
  expect_cells(s, {{TRANETO, 26100}, {TRAREDUC, 0}, {BASIMPGEN, 26100}, {BASLIQGEN, 26100}, {BASLIQGRA, 26100},
                   {MINPEREST, 5550}, {MINAPLGEN, 5550}, {MINAPLGAU, 5550}, {CUOGENEST, 2997.75},
                   {CUOMINEST, 527.25}, {CUOGENAUT, 2825.55}, {CUOMINAUT, 499.50}, {CUOINTEGR, 4796.55},
                   {CUOLIQEST, 2470.50}, {CUOLIQAUT, 2326.05}, {CUOLIQUI, 4796.55}, {CUORESUL, 4796.55},
                   {RETENTOT, 4500}, {CUODIFER, 296.55}, {RESULTADO, 296.55}});
  // 2470.50 / 26100 = 9.465 %, 2326.05 / 26100 = 8.912 %, 4796.55 / 26100 = 18.377 %: truncated.
  EXPECT_DOUBLE_EQ(s.MTIPMEDA, 9.46);
  EXPECT_DOUBLE_EQ(s.MTIPMEDB, 8.91);
  EXPECT_DOUBLE_EQ(s.MTIPMEDC, 18.37);
}

FamilySpec married_couple() {
  // Holder works for 24000, spouse for 8000; a let flat of the couple nets
  // 2000, half to each spouse.
  return {.persons = {PersonSpec{.digit = 1}, PersonSpec{.digit = 2}},
          .elements = {{.declarant = 1, .apartado = "A ", .valor = {{4, 24000}}},
                       {.declarant = 2, .apartado = "A ", .valor = {{4, 8000}}},
                       {.declarant = 0, .apartado = "B ", .valor = {{19, 2000}}}}};
}

TEST(WholeReturn, MarriedCoupleHolderAlone) {
  // 24000 - 2000 = 22000 of work, + 1000 of the flat = 23000; no work
  // reduction. State 2112.75 + 2800 x 15 % = 2532.75 - 527.25 = 2005.50.
  // Madrid 1709.31 + 5292.80 x 13.3 % (703.9424) = 2413.25 - 499.50 = 1913.75.
  const CalcState s = individual(married_couple(), '1');
  expect_cells(s, {{BASGENREN, 23000}, {INMNETO, 1000}, {BASIMPGEN, 23000}, {BASLIQGEN, 23000},
                   {CUOGENEST, 2532.75}, {CUOGENAUT, 2413.25}, {CUOINTEGR, 3919.25}, {RESULTADO, 3919.25}});
}

TEST(WholeReturn, MarriedCoupleSpouseAlone) {
  // Work 8000 - 2000 = 6000; other income 1000 (the half flat) is under
  // 6500, so the reduction is 3700 raised by ROUND(1865 / 2) = 932.50:
  // 4632.50, within 6000. Work net 1367.50, general income 2367.50, wholly
  // covered by the minimum: both quotas 224.91 (2367.50 x 9.5 %) cancel.
  const CalcState s = individual(married_couple(), '2');
  expect_cells(s, {{TRAREDUC, 4632.50}, {TRANETO, 1367.50}, {BASGENREN, 2367.50}, {BASLIQGEN, 2367.50},
                   {MINAPLGEN, 2367.50}, {CUOGENEST, 224.91}, {CUOMINEST, 224.91}, {CUOINTEGR, 0}, {RESULTADO, 0}});
}

TEST(WholeReturn, MarriedCoupleJoint) {
  // Work 32000 - 2000 = 30000 (one general 2000 for the set), the flat in
  // full: 32000. Joint reduction 3400: liquidable 28600. Minimum 5550.
  // State 2112.75 + 8400 x 15 % = 3372.75 - 527.25 = 2845.50.
  // Madrid 1709.31 + 10892.80 x 13.3 % (1448.7424) = 3158.05 - 499.50 = 2658.55.
  const CalcState s = joint(married_couple());
  expect_cells(s, {{INMNETO, 2000}, {BASIMPGEN, 32000}, {REDCONJUN, 3400}, {REDCONJAP, 3400}, {BASLIQGEN, 28600},
                   {CUOGENEST, 3372.75}, {CUOGENAUT, 3158.05}, {CUOINTEGR, 5504.05}, {RESULTADO, 5504.05}});
}

TEST(WholeReturn, FamilyWithChildrenUnderThree) {
  // Couple, holder works for 30000 with 3500 withheld and claims the
  // maternity deduction of 1200; children born 2012 and 2017 live with both.
  // Net 28000, joint reduction 3400: liquidable 24600.
  // Minimums: 5550 + 2400 (first child) + 2700 (second) + 2800 (under three) = 13450.
  // State: 24600 -> 2112.75 + 4400 x 15 % = 2772.75; 13450 -> 1182.75 + 1000 x 12 % = 1302.75.
  // Madrid: 24600 -> 1709.31 + 6892.80 x 13.3 % (916.7424) = 2626.05; 13450 -> 1120.50 + 1000 x 11.2 % = 1232.50.
  // Integral 1470.00 + 1393.55 = 2863.55; differential -636.45; result -636.45 - 1200 = -1836.45.
  FamilySpec f{.persons = {PersonSpec{.digit = 1}, PersonSpec{.digit = 2}},
               .elements = {{.apartado = "A ", .valor = {{2, 3500}, {4, 30000}}},
                            {.apartado = "J4", .valor = {{1, 1200}}, .type = '1'}},
               .family_fields = {{"HIJO1CLA", "-"}, {"HIJO1NAC", "20170301"}, {"HIJO1CON", "0"}, {"HIJO1FAM", "0"},
                                 {"HIJO2CLA", "-"}, {"HIJO2NAC", "20120301"}, {"HIJO2CON", "0"}, {"HIJO2FAM", "0"}}};
  const CalcState s = joint(f);
  expect_cells(s, {{BASIMPGEN, 28000}, {BASLIQGEN, 24600}, {MINPEREST, 5550}, {MINDESEST, 7900}, {MINDESAUT, 7900},
                   {MINAPLGEN, 13450}, {CUOGENEST, 2772.75}, {CUOMINEST, 1302.75}, {CUOGENAUT, 2626.05},
                   {CUOMINAUT, 1232.50}, {CUOINTEGR, 2863.55}, {CUODIFER, -636.45}, {DEDMATERN, 1200},
                   {RESULTADO, -1836.45}});
}

TEST(WholeReturn, PensionerOverSixtyFiveWithDisability) {
  // Born 1950, disability of 65 % or more (code 3), a pension of 30000 with
  // 1500 withheld. The pension is no active work: no disabled-worker
  // increase. Net 28000, no reduction.
  // Minimums: 5550 + 1150 = 6700; disability 9000 + 3000 = 12000; total 18700.
  // State: 28000 -> 2112.75 + 7800 x 15 % = 3282.75; 18700 -> 1182.75 + 6250 x 12 % = 1932.75.
  // Madrid: 28000 -> 1709.31 + 10292.80 x 13.3 % (1368.9424) = 3078.25;
  //         18700 -> 1709.31 + 992.80 x 13.3 % (132.0424) = 1841.35.
  // Integral 1350.00 + 1236.90 = 2586.90; result 2586.90 - 1500 = 1086.90.
  FamilySpec f{.persons = {PersonSpec{.digit = 1, .DECLANAC = "19500420", .DECLADIS = '3'}},
               .elements = {{.apartado = "A ", .valor = {{2, 1500}, {4, 30000}}, .type = '2'}}};
  const CalcState s = individual(f, '1');
  expect_cells(s, {{TRADISCAP, 0}, {BASLIQGEN, 28000}, {MINPEREST, 6700}, {MINDISEST, 12000}, {MINDISAUT, 12000},
                   {MINAPLGEN, 18700}, {CUOGENEST, 3282.75}, {CUOMINEST, 1932.75}, {CUOGENAUT, 3078.25},
                   {CUOMINAUT, 1841.35}, {CUOINTEGR, 2586.90}, {RESULTADO, 1086.90}});
}

TEST(WholeReturn, SavingsIncomeAcrossTheSavingsBrackets) {
  // Interest of 60000 with 11400 withheld, nothing else. No general base:
  // the minimum 5550 goes to the savings base.
  // Each half: 5190 + 10000 x 11.5 % = 6340.00; minimum 5550 x 9.5 % = 527.25.
  // Integral 2 x 5812.75 = 11625.50; result 11625.50 - 11400 = 225.50.
  FamilySpec f{.elements = {{.apartado = "C1", .valor = {{1, 11400}, {8, 60000}}}}};
  const CalcState s = individual(f, '1');
  expect_cells(s, {{BASIMPAHO, 60000}, {BASLIQAHO, 60000}, {BASLIQGEN, 0}, {MINAPLGEN, 0}, {MINAPLAHO, 5550},
                   {MINAPLAAU, 5550}, {CUOAHOEST, 6340}, {CUOAHOAUT, 6340}, {CUOMINAHE, 527.25},
                   {CUOMINAHA, 527.25}, {CUOINTEGR, 11625.50}, {RESULTADO, 225.50}});
  EXPECT_EQ(s.MTIPMEDC, 0);  // no general base
}

TEST(WholeReturn, NegativeBalancesOfPreviousYearsCompensated) {
  // Real estate 20000, gains 3000 of the general base, 6000 of negative
  // balances pending from earlier years. The gains absorb 3000 of them, the
  // income another 3000 (within 25 % of 20000 = 5000): taxable 17000.
  // State 1182.75 + 4550 x 12 % = 1728.75 - 527.25 = 1201.50.
  // Madrid 1120.50 + 4550 x 11.2 % = 1630.10 - 499.50 = 1130.60. Integral 2332.10.
  FamilySpec f{.elements = {{.apartado = "B ", .valor = {{19, 20000}}},
                            {.apartado = "F2", .valor = {{24, 3000}}},
                            {.apartado = "F4", .valor = {{23, 6000}}}}};
  const CalcState s = individual(f, '1');
  expect_cells(s, {{SALGANGEN, 3000}, {COMPGENGA, 3000}, {COMPGENRE, 3000}, {PENDGENER, 0}, {PENDGENI, 6000},
                   {BASIMPGEN, 17000}, {CUOGENEST, 1728.75}, {CUOGENAUT, 1630.10}, {CUOINTEGR, 2332.10},
                   {RESULTADO, 2332.10}});
}

TEST(WholeReturn, StoredFirstPassReadBackByTheIndependentChecker) {
  // The first pass written into the family list as the choice of
  // declaration writes it: the checker must find a sound table holding
  // the joint base 32000 in the family record.
  testing::FixtureDir dir;
  testing::prepare_first_pass(dir, married_couple());
  dir.build_indexes();
  const testing_support::VerifyResult checked = testing_support::xbase_verify("--strict " + dir.file(std::string(store::kLista)));
  EXPECT_TRUE(checked.ok()) << checked.output;
  auto tables = dir.open();
  ASSERT_TRUE(tables);
  auto list = read_family_list(tables->context(1));
  ASSERT_TRUE(list.is_ok());
  EXPECT_DOUBLE_EQ(list->persons[0].BASEGEN, 32000);  // the joint return
  EXPECT_DOUBLE_EQ(list->persons[2].BASEGEN, 7000);   // the spouse's
}

}  // namespace
}  // namespace calc

namespace calc {
namespace {

TEST(WholeReturn, ListSnapshotCalculatesLikeTheTable) {
  // The family list read once (as a batch over a family does) gives every
  // return of the family the same cells as reading the table each time.
  FamilySpec f = married_couple();
  f.family_fields = {{"HIJO1CLA", "-"}, {"HIJO1NAC", "20170301"}, {"HIJO1CON", "0"}};
  testing::FixtureDir dir;
  testing::prepare_first_pass(dir, f);
  auto tables = dir.open();
  ASSERT_TRUE(tables);
  CalcContext ctx = tables->context(f.number);
  auto list = read_family_list(ctx);
  ASSERT_TRUE(list.is_ok());
  for (const auto& [set, kind] : {std::pair{"1", SetKind::individual}, std::pair{"2", SetKind::individual},
                                  std::pair{"12", SetKind::joint}}) {
    SCOPED_TRACE(set);
    CalcState by_table, by_snapshot;
    CalcContext snapshot = ctx;
    snapshot.list = &*list;
    ASSERT_TRUE(F_REDCALRE(by_table, ctx, set).is_ok());
    ASSERT_TRUE(F_CALCUDED(by_table, ctx, set, kind).is_ok());
    ASSERT_TRUE(F_REDCALRE(by_snapshot, snapshot, set).is_ok());
    ASSERT_TRUE(F_CALCUDED(by_snapshot, snapshot, set, kind).is_ok());
    for (int n = 1; n <= kLiquiCells; ++n) EXPECT_EQ(by_table.A_LIQUI[n], by_snapshot.A_LIQUI[n]) << n;
    EXPECT_GT(by_table.A_LIQUI[MINDESEST], 0);
  }
}

}  // namespace
}  // namespace calc
