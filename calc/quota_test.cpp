// The quota stage up to the scales: personal and family minimums with their
// shares and ranks, the reduction for obtaining work income, the
// compensation of negative balances in the general base and the base
// reductions. Each case is a small family; the figures in the comments are
// worked out by hand.
#include <gtest/gtest.h>

#include "calc/quota_test_support.h"

namespace calc {
namespace {

using testing::ElementSpec;
using testing::FamilySpec;
using testing::individual;
using testing::joint;
using testing::PersonSpec;

ElementSpec work(double amount, int declarant = 1) {
  return {.declarant = declarant, .apartado = "A ", .valor = {{4, amount}}};
}
ElementSpec real_estate(double net, int declarant = 1) {
  return {.declarant = declarant, .apartado = "B ", .valor = {{19, net}}};
}

// A child row of the family record that does not declare.
void child(FamilySpec& f, int row, const std::string& born, char con = '0', char fam = '0',
           const std::string& died = "") {
  const std::string p = "HIJO" + std::to_string(row);
  f.family_fields[p + "CLA"] = "-";
  f.family_fields[p + "NAC"] = born;
  f.family_fields[p + "CON"] = std::string(1, con);
  f.family_fields[p + "FAM"] = std::string(1, fam);
  if (!died.empty()) f.family_fields[p + "FAL"] = died;
}

FamilySpec couple(std::vector<ElementSpec> elements = {work(30000)}) {
  return {.persons = {PersonSpec{.digit = 1}, PersonSpec{.digit = 2}}, .elements = std::move(elements)};
}

// ---- Personal minimum ---------------------------------------------------------

TEST(Minimums, PersonalMinimumByAgeDisabilityAndCommunity) {
  struct Case {
    const char* how;
    std::string born;
    char dis;
    int community;
    double state, autonomous, disability_state, disability_autonomous;
  } cases[] = {
      {"born 1952, 66 at the end of 2018, Balears: 5550 + 1150; 6700 x 1.10", "19520310", ' ', 4, 6700, 7370, 0, 0},
      {"born 1940, over 75: 5550 + 1150 + 1400", "19401231", ' ', 12, 8100, 8100, 0, 0},
      {"born 1953 is 65 in 2018", "19531231", ' ', 12, 6700, 6700, 0, 0},
      {"born 1954 is not", "19540101", ' ', 12, 5550, 5550, 0, 0},
      {"no birth date recorded: no age increase", "", ' ', 12, 5550, 5550, 0, 0},
      {"disability code 1: 3000", "19700101", '1', 12, 5550, 5550, 3000, 3000},
      {"code 2: 3000 + 3000 for assistance", "19700101", '2', 12, 5550, 5550, 6000, 6000},
      {"code 3 in Balears: 9000 + 3000; 9900 + 3300", "19700101", '3', 4, 5550, 5550, 12000, 13200},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.how);
    FamilySpec f{.persons = {PersonSpec{.digit = 1, .DECLANAC = k.born, .DECLADIS = k.dis}},
                 .elements = {work(40000)},
                 .COMUNIDAD = k.community};
    const CalcState s = individual(f, '1');
    EXPECT_DOUBLE_EQ(s.A_LIQUI[MINPEREST], k.state);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[MINPERAUT], k.autonomous);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[MINDISEST], k.disability_state);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[MINDISAUT], k.disability_autonomous);
    EXPECT_EQ(s.A_LIQUI[REDCONJUN], 0);  // an individual return has no joint reduction
  }
}

// Illes Balears raises only the minimum of a taxpayer over 65 and over 75:
// the state amounts 5550 + 1150 = 6700 and 6700 + 1400 = 8100 raised by
// 10 % give 7370 and 8910; under 65 the autonomous minimum is the state's.
TEST(Minimums, BalearicPersonalMinimumIsRaisedOnlyOver65) {
  struct Case {
    const char* how;
    std::string born;
    double state, autonomous;
  } cases[] = {
      {"40 at the end of 2018: 5550 both", "19780615", 5550, 5550},
      {"64 (born 1954): still 5550 both", "19540101", 5550, 5550},
      {"65 (born 1953): 6700; 6700 x 1.10 = 7370", "19531231", 6700, 7370},
      {"75 (born 1943): 8100; 8100 x 1.10 = 8910", "19431231", 8100, 8910},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.how);
    FamilySpec f{.persons = {PersonSpec{.digit = 1, .DECLANAC = k.born}}, .elements = {work(40000)}, .COMUNIDAD = 4};
    const CalcState s = individual(f, '1');
    EXPECT_DOUBLE_EQ(s.A_LIQUI[MINPEREST], k.state);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[MINPERAUT], k.autonomous);
  }
}

TEST(Minimums, JointReturnAddsTheSpousesAgeAndDisabilityAndTheReduction) {
  FamilySpec f = couple();
  f.persons[1].DECLANAC = "19500101";  // spouse of 68
  f.persons[1].DECLADIS = '1';
  const CalcState s = joint(f);
  EXPECT_DOUBLE_EQ(s.A_LIQUI[MINPEREST], 6700);  // 5550 + the spouse's 1150
  EXPECT_DOUBLE_EQ(s.A_LIQUI[MINDISEST], 3000);
  EXPECT_DOUBLE_EQ(s.A_LIQUI[REDCONJUN], 3400);
  EXPECT_DOUBLE_EQ(s.A_LIQUI[REDCONJAP], 3400);
}

// ---- Descendants and ascendants ----------------------------------------------

TEST(Minimums, SingleParentWithAChildOfUnmarriedParentsLosesTheJointReduction) {
  struct Case {
    char fam;
    double reduction, descendants;
    const char* how;
  } cases[] = {
      {'0', 2150, 2400, "a minor child: 2150 and the child whole"},
      {'3', 0, 1200, "relationship 3: no 2150, and the child at one half (base 0, not above 1800)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.how);
    FamilySpec f{.elements = {work(30000)}};
    child(f, 1, "20100101", '1', k.fam);
    const CalcState s = joint(f);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[REDCONJUN], k.reduction);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[MINDESEST], k.descendants);
  }
}

TEST(Minimums, DescendantsRankedOldestFirstWithHigherThirdInMadrid) {
  // Children of 2, 10 and 5 entered in that order. Ranked 10, 5, 2:
  // state 2400 + 2700 + 4000, Madrid 2400 + 2700 + 4400, plus 2800 for the
  // one under three in both.
  FamilySpec f = couple();
  child(f, 1, "20160501");
  child(f, 2, "20080501");
  child(f, 3, "20130501");
  const CalcState s = joint(f);
  EXPECT_DOUBLE_EQ(s.A_LIQUI[MINDESEST], 11900);
  EXPECT_DOUBLE_EQ(s.A_LIQUI[MINDESAUT], 12300);
}

TEST(Minimums, ShareAndRankOfEachDescendant) {
  struct Case {
    const char* how;
    char set;
    char con;
    std::string died;
    double state;
  } cases[] = {
      {"individual return, child of the couple (cohabitation 0): one half of 2400", '1', '0', "", 1200 + 1350},
      {"spouse's return, the same", '2', '0', "", 1200 + 1350},
      {"child living with the holder, holder's return: whole", '1', '1', "", 2400 + 2700},
      {"child living with the holder, spouse's return: not counted", '2', '1', "", 0},
      {"first child died in the year: 2400 x 1/2 unranked, the other takes rank 1", '1', '0', "20180601",
       1200 + 1200},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.how);
    FamilySpec f = couple();
    child(f, 1, "20050101", k.con, '0', k.died);
    child(f, 2, "20100101", k.con);
    const CalcState s = individual(f, k.set);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[MINDESEST], k.state);
  }
}

TEST(Minimums, ChildWhoDeclaresCountsOnlyWithinTheIncomeLimit) {
  // A child of 20 who declares, living with the couple. With a base of 7000
  // (not obliged) the joint return counts it; with 9000 it does not.
  for (double income : {7000.0, 9000.0}) {
    SCOPED_TRACE(income);
    FamilySpec f = couple({work(30000), real_estate(income, 3)});
    f.persons.push_back(PersonSpec{.digit = 3, .DECLANAC = "19980101"});
    f.family_fields["HIJO1CON"] = "0";
    f.family_fields["HIJO1FAM"] = "0";
    const CalcState s = joint(f);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[MINDESEST], income <= 8000 ? 2400 : 0);
  }
}

TEST(Minimums, AscendantOfEightyLivingWithTheHolderAndAnotherTaxpayer) {
  // Share 1 / (1 + 1): 1150 / 2 + 1400 / 2 = 1275.
  FamilySpec f = couple();
  f.family_fields = {{"OTRO1DNI", "12345678Z"}, {"OTRO1FAM", "5"}, {"OTRO1NAC", "19380101"},
                     {"OTRO1CON", "1"},        {"OTRO1RED", "1"}};
  const CalcState s = individual(f, '1');
  EXPECT_DOUBLE_EQ(s.A_LIQUI[MINASCEST], 1275);
  EXPECT_DOUBLE_EQ(s.A_LIQUI[MINASCAUT], 1275);
}

// ---- Reduction for obtaining work income -------------------------------------

TEST(WorkReduction, LadderAndRaiseFromJuly) {
  struct Case {
    const char* how;
    double income, other;
    std::string period;
    double reduction;
  } cases[] = {
      {"net 11250: 3700, raised by ROUND((5565 - 3700) / 2) = 932.50", 11250, 0, "20181231", 4632.50},
      {"net 12000: 3700 - ROUND(750 x 1.15625) = 2832.81, + ROUND(2732.19 / 2) = 1366.10", 12000, 0, "20181231",
       4198.91},
      {"the same period ending in June: only the first reduction", 12000, 0, "20180630", 2832.81},
      {"period not recorded: the whole year", 12000, 0, "", 4198.91},
      {"net 16000: above 14450 the first is 0; (5565 - ROUND(2885 x 1.5)) / 2 = 618.75", 16000, 0, "20181231",
       618.75},
      {"net 30000: nothing", 30000, 0, "20181231", 0},
      {"other income of 7000 > 6500: nothing", 11250, 7000, "20181231", 0},
      {"net 2500: the reduction is cut to what is left after the 2000 (500)", 2500, 0, "20181231", 500},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.how);
    FamilySpec f{.elements = {work(k.income)}};
    if (k.other > 0) f.elements.push_back(real_estate(k.other));
    if (!k.period.empty()) f.family_fields["PERIODO"] = k.period;
    const CalcState s = individual(f, '1');
    EXPECT_DOUBLE_EQ(s.A_LIQUI[TRAREDUC], k.reduction);
    // Net work income after the 2000 and the reduction; the general income follows.
    EXPECT_DOUBLE_EQ(s.A_LIQUI[TRANETO], k.income - 2000 - k.reduction);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[BASGENREN], k.income - 2000 - k.reduction + k.other);
  }
}

// ---- Compensation in the general base ----------------------------------------

TEST(GeneralCompensation, NegativeGainsAndPendingBalancesShareTheQuarterOfTheIncome) {
  struct Case {
    const char* how;
    double losses;
    double gains_applied, pending_applied, pending_left, taxable;
  } cases[] = {
      {"losses 3000 on income 8000: 2000 (25 %), nothing left for the pending 1000", 3000, 2000, 0, 1000, 6000},
      {"losses 1000: 1000, then the pending 1000 takes the other 1000", 1000, 1000, 1000, 0, 6000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.how);
    FamilySpec f{.elements = {real_estate(8000),
                              {.apartado = "F2", .valor = {{9, k.losses}}},
                              {.apartado = "F4", .valor = {{23, 1000}}}}};
    const CalcState s = individual(f, '1');
    EXPECT_DOUBLE_EQ(s.A_LIQUI[COMPGANRE], k.gains_applied);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[COMPGENRE], k.pending_applied);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[PENDGENER], k.pending_left);
    EXPECT_EQ(s.A_LIQUI[SALGANGEN], 0);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[BASIMPGEN], k.taxable);
  }
}

// ---- Base reductions ------------------------------------------------------------

TEST(BaseReductions, ModesSIAndNOGiveTheSameLiquidableBase) {
  // Work 30000 and scheme contributions of 2000 (own) and 1000 to the
  // spouse's scheme: REDULIM = 3000 stored by the first pass.
  FamilySpec f = couple({work(30000), {.apartado = "J1", .valor = {{1, 2000}, {12, 1000}}}});
  const CalcState si = individual(f, '1', ReductionMode::SI);
  const CalcState no = individual(f, '1', ReductionMode::NO);
  EXPECT_DOUBLE_EQ(si.A_LIQUI[BASLIQGEN], 28000 - 3000);
  EXPECT_DOUBLE_EQ(no.A_LIQUI[BASLIQGEN], si.A_LIQUI[BASLIQGEN]);
  EXPECT_DOUBLE_EQ(si.A_LIQUI[REDPLANES], 2000);
  EXPECT_DOUBLE_EQ(si.A_LIQUI[REDPLCONY], 1000);
  EXPECT_DOUBLE_EQ(no.A_LIQUI[REDPLANES], 3000);  // the stored total
  EXPECT_EQ(no.A_LIQUI[REDPLCONY], 0);
  EXPECT_DOUBLE_EQ(no.A_LIQUI[RESULTADO], si.A_LIQUI[RESULTADO]);
}

TEST(BaseReductions, JointReductionBeyondTheGeneralBaseGoesToTheSavingsBase) {
  // General base 1000 (real estate), savings 5000 (interest): 3400 applies
  // 1000 to the general base and 2400 to the savings base, which is 2600.
  // The minimum 5550 finds no general base and takes 2600 of the savings
  // base: both halves of the savings quota are then 2600 x 9.5 % = 247.00
  // and cancel with the minimum's, so the integral quota is 0.
  FamilySpec f = couple({real_estate(1000), {.apartado = "C1", .valor = {{8, 5000}}}});
  const CalcState s = joint(f);
  const auto& c = s.A_LIQUI;
  EXPECT_DOUBLE_EQ(c[REDCONJAP], 1000);
  EXPECT_DOUBLE_EQ(c[REDCONJAH], 2400);
  EXPECT_EQ(c[BASLIQGEN], 0);
  EXPECT_DOUBLE_EQ(c[BASLIQAHO], 2600);
  EXPECT_EQ(c[MINAPLGEN], 0);
  EXPECT_DOUBLE_EQ(c[MINAPLAHO], 2600);
  EXPECT_DOUBLE_EQ(c[CUOAHOEST], 247.00);
  EXPECT_DOUBLE_EQ(c[CUOMINAHE], 247.00);
  EXPECT_EQ(c[CUOINTEGR], 0);
}

}  // namespace
}  // namespace calc
