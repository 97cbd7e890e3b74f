// The scales and F_CUOTAGEN: bracket boundaries (a base exactly at an upper
// limit stays in the lower bracket, one cent more moves to the next), the
// published floor quotas against the brackets below them, the savings
// scale, the annuities for children, the merge of communities 20 and 21, the
// exempt income with progressivity and the average rates. Every expected
// figure is worked out by hand in the comment beside it.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/general_quota.h"

namespace calc {
namespace {

using namespace law;  // the scales under test

struct BoundaryCase {
  const Scale* scale;
  double base;
  double quota, floor, floor_quota, rate;
  const char* how;
};

TEST(Scales, BracketBoundaries) {
  const BoundaryCase cases[] = {
      {&F_CUO00, 12450.00, 1182.75, 0, 0, 0.095, "12450 x 9.5 % = 1182.75, all in the first bracket"},
      {&F_CUO00, 12450.01, 1182.75, 12450, 1182.75, 0.12, "1182.75 + ROUND(0.01 x 12 %) = 1182.75 + 0.00"},
      {&F_CUO00, 12450.05, 1182.76, 12450, 1182.75, 0.12, "0.05 x 12 % = 0.006 rounds up to 0.01"},
      {&F_CUO00, 20200.00, 2112.75, 12450, 1182.75, 0.12, "1182.75 + 7750 x 12 % = 1182.75 + 930"},
      {&F_CUO00, 20200.01, 2112.75, 20200, 2112.75, 0.15, "one cent into the 15 % bracket"},
      {&F_CUO00, 20200.10, 2112.77, 20200, 2112.75, 0.15, "0.10 x 15 % = 0.015, half away: 0.02"},
      {&F_CUO00, 35200.00, 4362.75, 20200, 2112.75, 0.15, "2112.75 + 15000 x 15 %"},
      {&F_CUO00, 35200.01, 4362.75, 35200, 4362.75, 0.185, "one cent into 18.5 %"},
      {&F_CUO00, 60000.00, 8950.75, 35200, 4362.75, 0.185, "4362.75 + 24800 x 18.5 % = 4362.75 + 4588"},
      {&F_CUO00, 60000.01, 8950.75, 60000, 8950.75, 0.225, "one cent into the last bracket"},
      {&F_CUO00, 60100.00, 8973.25, 60000, 8950.75, 0.225, "8950.75 + 100 x 22.5 %"},
      {&F_CUO05, 12450.01, 1182.75, 0, 0, 0.095, "Canarias: 12450.01 x 9.5 % = 1182.75095, still first bracket"},
      {&F_CUO05, 12450.02, 1182.75, 12450.01, 1182.75, 0.12, "Canarias: one cent over its 12450.01 limit"},
      {&F_CUO05, 90000.01, 16328.92, 53407.21, 7729.61, 0.235, "7729.61 + 36592.80 x 23.5 % (8599.308)"},
      {&F_CUO05, 90000.02, 16328.92, 90000.01, 16328.92, 0.24, "Canarias: into 24 %"},
      {&F_CUO12, 53407.20, 7395.81, 33007.20, 3744.21, 0.179, "Madrid: 3744.21 + 20400 x 17.9 %"},
      {&F_CUO12, 53407.21, 7395.81, 53407.20, 7395.81, 0.21, "Madrid: into 21 %"},
      {&F_CUO09, 17707.20, 2124.86, 0, 0, 0.12, "Cataluña: 17707.20 x 12 % = 2124.864"},
      {&F_CUO09, 17707.21, 2124.86, 17707.20, 2124.86, 0.14, "Cataluña: into 14 %"},
      {&F_CUO09, 120000.20, 22358.36, 53407.20, 8040.86, 0.215, "8040.86 + 66593 x 21.5 % (14317.495 -> .50)"},
      {&F_CUO04, 10000.00, 950.00, 0, 0, 0.095, "Balears: first limit 10000"},
      {&F_CUO04, 10000.01, 950.00, 10000, 950, 0.1175, "Balears: into 11.75 %"},
      {&F_CUO21, 600000.00, 144000.00, 0, 0, 0.24, "change of residence: 600000 x 24 %"},
      {&F_CUO21, 600100.00, 144045.00, 600000, 144000, 0.45, "144000 + 100 x 45 %"},
      {&F_CUO00, 0, 0, 0, 0, 0, "a zero base has no quota and no bracket"},
      {&F_CUO00, -500, 0, 0, 0, 0, "nor has a negative one"},
  };
  for (const BoundaryCase& c : cases) {
    SCOPED_TRACE(std::string(c.scale->name) + " " + c.how);
    Numbered<kLiquiCells> cells;
    apply_scale(cells, *c.scale, c.base, {CUOGENEST, ESCGENCUE, ESCGENLIM, ESCGENTIE});
    EXPECT_DOUBLE_EQ(cells[CUOGENEST], c.quota);
    EXPECT_DOUBLE_EQ(cells[ESCGENLIM], c.floor);
    EXPECT_DOUBLE_EQ(cells[ESCGENCUE], c.floor_quota);
    EXPECT_DOUBLE_EQ(cells[ESCGENTIE], c.rate);
    EXPECT_NEAR(scale_quota(*c.scale, c.base), c.quota, 1e-9);
  }
}

// Every published floor quota is the quota of the bracket below taken at its
// upper limit, within the cent by which a published figure may differ (the
// Asturias quota at 70000 is published as 11359.32 where the bracket below
// gives 11359.31), and the floors chain: a typing error in a table shows here.
TEST(Scales, PublishedFloorQuotasAgreeWithTheBracketsBelow) {
  for (const Scale* scale : {&F_CUO00, &F_CUO01, &F_CUO02, &F_CUO03, &F_CUO04, &F_CUO05, &F_CUO06, &F_CUO07, &F_CUO08,
                             &F_CUO09, &F_CUO10, &F_CUO11, &F_CUO12, &F_CUO13, &F_CUO16, &F_CUO17, &F_CUO20, &F_CUO21,
                             &kSavingsHalfScale, &kSavingsWholeScale}) {
    SCOPED_TRACE(scale->name);
    const auto& b = scale->brackets;
    EXPECT_EQ(b.front().floor, 0);
    EXPECT_TRUE(std::isinf(b.back().upper));
    for (std::size_t i = 1; i < b.size(); ++i) {
      EXPECT_EQ(b[i].floor, b[i - 1].upper) << "bracket " << i;
      EXPECT_NEAR(scale_quota(*scale, b[i - 1].upper), b[i].floor_quota, 0.0101) << "bracket " << i;
    }
  }
}

TEST(Scales, CommunitiesSelectTheirScale) {
  EXPECT_EQ(autonomous_scale(1), &F_CUO01);
  EXPECT_EQ(autonomous_scale(17), &F_CUO17);
  EXPECT_EQ(autonomous_scale(18), &F_CUO20);  // Ceuta
  EXPECT_EQ(autonomous_scale(19), &F_CUO20);  // Melilla
  EXPECT_EQ(autonomous_scale(21), &F_CUO21);
  for (int none : {0, 14, 15, 22, 99}) EXPECT_EQ(autonomous_scale(none), nullptr) << none;
}

// A community added to the list without its scale shows here.
TEST(Scales, EveryCommunityOfTheListHasAScale) {
  for (const CommunityName& c : kCommunities) EXPECT_NE(autonomous_scale(code_of(c.community)), nullptr) << c.name;
}

// ---- F_CUOTAGEN ---------------------------------------------------------------

struct Bases {
  double BASLIQGRA = 0, ANUALHIJ = 0, RENEXEPRO = 0, MINAPLGEN = 0, MINAPLGAU = 0;
  double BASLIQAHO = 0, MINAPLAHO = 0, MINAPLAAU = 0;
  int MCOMUNIDAD = 12;
};

CalcState quotas_of(const Bases& b) {
  CalcState s;
  auto& c = s.A_LIQUI;
  c[BASLIQGRA] = b.BASLIQGRA;
  c[ANUALHIJ] = b.ANUALHIJ;
  c[RENEXEPRO] = b.RENEXEPRO;
  c[MINAPLGEN] = b.MINAPLGEN;
  c[MINAPLGAU] = b.MINAPLGAU;
  c[BASLIQAHO] = b.BASLIQAHO;
  c[MINAPLAHO] = b.MINAPLAHO;
  c[MINAPLAAU] = b.MINAPLAAU;
  s.MCOMUNIDAD = b.MCOMUNIDAD;
  F_CUOTAGEN(s);
  return s;
}

TEST(Cuotagen, AnnuitiesForChildrenTaxedApartRaiseTheMinimumBases) {
  // Base 30000 with 5000 of annuities, Madrid, minimum 5550.
  const CalcState s = quotas_of({.BASLIQGRA = 30000, .ANUALHIJ = 5000, .MINAPLGEN = 5550, .MINAPLGAU = 5550});
  const auto& c = s.A_LIQUI;
  EXPECT_DOUBLE_EQ(c[CUOANUEST], 475.00);   // 5000 x 9.5 %
  EXPECT_DOUBLE_EQ(c[ESCANUTIE], 0.095);
  EXPECT_DOUBLE_EQ(c[CUOGENEST], 2832.75);  // rest 25000: 2112.75 + 4800 x 15 %
  EXPECT_DOUBLE_EQ(c[ESCGENLIM], 20200);
  EXPECT_DOUBLE_EQ(c[ESCGENCUE], 2112.75);
  EXPECT_DOUBLE_EQ(c[CUOMINEST], 715.35);   // (5550 + 1980) x 9.5 %
  EXPECT_DOUBLE_EQ(c[CUOANUAUT], 450.00);   // 5000 x 9 %
  EXPECT_DOUBLE_EQ(c[CUOGENAUT], 2679.25);  // 1709.31 + 7292.80 x 13.3 % (969.9424)
  EXPECT_DOUBLE_EQ(c[ESCGENLIA], 17707.20);
  EXPECT_DOUBLE_EQ(c[ESCGENTIA], 0.133);
  EXPECT_DOUBLE_EQ(c[CUOMINAUT], 677.70);   // 7530 x 9 %
  // (475 + 2832.75 - 715.35) x 10000 / 30000 = 864.13 -> 8.64; 2451.55 -> 8.17; 5043.95 -> 16.81
  EXPECT_DOUBLE_EQ(s.MTIPMEDA, 8.64);
  EXPECT_DOUBLE_EQ(s.MTIPMEDB, 8.17);
  EXPECT_DOUBLE_EQ(s.MTIPMEDC, 16.81);
}

TEST(Cuotagen, AnnuitiesNotBelowTheBaseAreNotSplitAndTheMinimumQuotaIsCapped) {
  // Annuities 6000 >= base 5000: the whole base is the rest, no 1980; the
  // minimum's quota 5550 x 9.5 % = 527.25 is capped to the base's 475.00.
  const CalcState s = quotas_of({.BASLIQGRA = 5000, .ANUALHIJ = 6000, .MINAPLGEN = 5550, .MINAPLGAU = 5550});
  const auto& c = s.A_LIQUI;
  EXPECT_EQ(c[CUOANUEST], 0);
  EXPECT_DOUBLE_EQ(c[CUOGENEST], 475.00);
  EXPECT_DOUBLE_EQ(c[CUOMINEST], 475.00);
  EXPECT_DOUBLE_EQ(c[CUOGENAUT], 450.00);  // 5000 x 9 %
  EXPECT_DOUBLE_EQ(c[CUOMINAUT], 450.00);  // 499.50 capped
  EXPECT_EQ(s.MTIPMEDC, 0);
}

TEST(Cuotagen, SpecialCommunitiesMergeIntoTheStatePart) {
  struct Case {
    int community;
    double general, minimum;
    const char* how;
  } cases[] = {
      {20, 4177.50, 1054.50, "twice the state scale: 2 x (1182.75 + 7550 x 12 %), 2 x 527.25"},
      {21, 6888.75, 1859.25, "2088.75 + 20000 x 24 %; 527.25 + 5550 x 24 %"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.how);
    const CalcState s = quotas_of({.BASLIQGRA = 20000, .MINAPLGEN = 5550, .MINAPLGAU = 5550, .MCOMUNIDAD = k.community});
    const auto& c = s.A_LIQUI;
    EXPECT_DOUBLE_EQ(c[CUOGENEST], k.general);
    EXPECT_DOUBLE_EQ(c[CUOMINEST], k.minimum);
    EXPECT_EQ(c[CUOGENAUT], 0);
    EXPECT_EQ(c[CUOMINAUT], 0);
    EXPECT_EQ(s.MTIPMEDB, 0);
  }
}

TEST(Cuotagen, UnknownCommunityKeepsOnlyTheStatePart) {
  const CalcState s = quotas_of({.BASLIQGRA = 20000, .MINAPLGEN = 5550, .MINAPLGAU = 5550, .MCOMUNIDAD = 15});
  EXPECT_DOUBLE_EQ(s.A_LIQUI[CUOGENEST], 2088.75);
  EXPECT_EQ(s.A_LIQUI[CUOGENAUT], 0);
  EXPECT_EQ(s.A_LIQUI[CUOMINAUT], 0);
  EXPECT_DOUBLE_EQ(s.MTIPMEDA, 7.80);  // (2088.75 - 527.25) x 10000 / 20000 = 780.75 -> 7.80
  EXPECT_EQ(s.MTIPMEDB, 0);
}

TEST(Cuotagen, ExemptIncomeWithProgressivityBringsTheQuotaDownByATruncatedRate) {
  // Base 30000 + exempt 10000 = 40000, Madrid, minimum 5550.
  // State: 4362.75 + 4800 x 18.5 % = 5250.75, less 527.25 = 4723.50;
  //   INT(4723.50 x 10000 / 40000) = INT(1180.875) = 1180; 30000 x 0.1180 = 3540.00.
  // Madrid: 3744.21 + 6992.80 x 17.9 % = 4995.92, less 499.50 = 4496.42;
  //   INT(1124.105) = 1124; 30000 x 0.1124 = 3372.00.
  const CalcState s = quotas_of({.BASLIQGRA = 30000, .RENEXEPRO = 10000, .MINAPLGEN = 5550, .MINAPLGAU = 5550});
  const auto& c = s.A_LIQUI;
  EXPECT_DOUBLE_EQ(c[CUOGENEST], 3540.00);
  EXPECT_DOUBLE_EQ(c[CUOGENAUT], 3372.00);
  for (int cleared : {CUOANUEST, CUOANUAUT, CUOMINEST, CUOMINAUT}) EXPECT_EQ(c[cleared], 0) << cell_name(cleared);
  EXPECT_DOUBLE_EQ(s.MTIPMEDA, 11.80);
  EXPECT_DOUBLE_EQ(s.MTIPMEDB, 11.24);
  EXPECT_DOUBLE_EQ(s.MTIPMEDC, 23.04);
}

TEST(Cuotagen, ZeroBaseGivesZeroQuotasAndRates) {
  const CalcState s = quotas_of({.BASLIQGRA = 0, .MINAPLGEN = 0});
  EXPECT_EQ(s.A_LIQUI[CUOGENEST], 0);
  EXPECT_EQ(s.A_LIQUI[CUOMINEST], 0);
  EXPECT_EQ(s.MTIPMEDA, 0);
  EXPECT_EQ(s.MTIPMEDC, 0);
}

TEST(Cuotagen, SavingsScale) {
  struct Case {
    double base;
    int community;
    double state, autonomous;
    const char* how;
  } cases[] = {
      {6000.00, 12, 570.00, 570.00, "6000 x 9.5 % in each half"},
      {6000.01, 12, 570.00, 570.00, "570 + ROUND(0.01 x 10.5 %)"},
      {50000.00, 12, 5190.00, 5190.00, "570 + 44000 x 10.5 %"},
      {60000.00, 12, 6340.00, 6340.00, "5190 + 10000 x 11.5 %"},
      {6000.00, 20, 1140.00, 0, "non-resident: 6000 x 19 %, all in the state part"},
      {50000.00, 20, 10380.00, 0, "1140 + 44000 x 21 %"},
      {60000.00, 20, 12680.00, 0, "10380 + 10000 x 23 %"},
      {0, 12, 0, 0, "no savings base"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.how);
    const CalcState s = quotas_of({.BASLIQAHO = k.base, .MINAPLAHO = 1000, .MINAPLAAU = 1000, .MCOMUNIDAD = k.community});
    EXPECT_DOUBLE_EQ(s.A_LIQUI[CUOAHOEST], k.state);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[CUOAHOAUT], k.autonomous);
    // The minimum applied to the savings base: 1000 x 9.5 % per half, 19 % merged.
    EXPECT_DOUBLE_EQ(s.A_LIQUI[CUOMINAHE], k.community == 20 ? 190.00 : 95.00);
    EXPECT_DOUBLE_EQ(s.A_LIQUI[CUOMINAHA], k.community == 20 ? 0 : 95.00);
  }
}

}  // namespace
}  // namespace calc
