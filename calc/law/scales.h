// The progressive scales of the income tax of the year: the state scale
// (art. 63 of Ley 35/2006), the scale of every autonomous community (art. 74
// and the community's own law), the scale of the change-of-residence regime
// (art. 93) and the savings scale (art. 66 and 76), each a table of
// brackets; which scale each community applies; and the increase of the
// minimum when the annuities for children are taxed apart (art. 64 and 75).
// Source: Ley 35/2006 as in force for 2018 and the autonomous scales of the
// communities' laws for 2018, as the tax agency's 2018 income-tax manual
// (Manual práctico de Renta 2018) publishes them.
//
// Invariants: brackets are in ascending order; each bracket's floor is the
// previous bracket's upper limit (0 for the first); the quotas at the floors
// are the published figures, never recomputed; the last bracket has no upper
// limit. Rates are fractions (0.095 for 9.5 %).
#pragma once

#include <limits>
#include <span>

#include "calc/law/communities.h"

namespace calc::law {

inline constexpr double kNoUpperLimit = std::numeric_limits<double>::infinity();

struct Bracket {
  double upper;        // inclusive upper limit of the bracket
  double floor;        // base over which the rate applies
  double floor_quota;  // quota accumulated at the floor
  double rate;         // marginal rate on the excess over the floor
};

struct Scale {
  const char* name;  // the routine that applies it: "F_CUO00" …
  std::span<const Bracket> brackets;
};

namespace scales {

// State scale of the general base (F_CUO00, art. 63.1); also the scale of Castilla-La
// Mancha (F_CUO07) and of Ceuta, Melilla and non-residents (F_CUO20).
inline constexpr Bracket kState[] = {
    {12450.00, 0.00, 0.00, 0.095},
    {20200.00, 12450.00, 1182.75, 0.12},
    {35200.00, 20200.00, 2112.75, 0.15},
    {60000.00, 35200.00, 4362.75, 0.185},
    {kNoUpperLimit, 60000.00, 8950.75, 0.225},
};

// Autonomous scale of Andalucía.
inline constexpr Bracket kAndalucia[] = {
    {12450.00, 0.00, 0.00, 0.10},
    {20200.00, 12450.00, 1245.00, 0.12},
    {28000.00, 20200.00, 2175.00, 0.15},
    {35200.00, 28000.00, 3345.00, 0.165},
    {50000.00, 35200.00, 4533.00, 0.19},
    {60000.00, 50000.00, 7345.00, 0.195},
    {120000.00, 60000.00, 9295.00, 0.235},
    {kNoUpperLimit, 120000.00, 23395.00, 0.255},
};

// Autonomous scale of Aragón.
inline constexpr Bracket kAragon[] = {
    {12450.00, 0.00, 0.00, 0.10},
    {20200.00, 12450.00, 1245.00, 0.125},
    {34000.00, 20200.00, 2213.75, 0.155},
    {50000.00, 34000.00, 4352.75, 0.19},
    {60000.00, 50000.00, 7392.75, 0.21},
    {70000.00, 60000.00, 9492.75, 0.22},
    {90000.00, 70000.00, 11692.75, 0.225},
    {130000.00, 90000.00, 16192.75, 0.235},
    {150000.00, 130000.00, 25592.75, 0.245},
    {kNoUpperLimit, 150000.00, 30492.75, 0.25},
};

// Autonomous scale of Asturias.
inline constexpr Bracket kAsturias[] = {
    {12450.00, 0.00, 0.00, 0.10},
    {17707.20, 12450.00, 1245.00, 0.12},
    {33007.20, 17707.20, 1875.86, 0.14},
    {53407.20, 33007.20, 4017.86, 0.185},
    {70000.00, 53407.20, 7791.86, 0.215},
    {90000.00, 70000.00, 11359.32, 0.225},
    {175000.00, 90000.00, 15859.32, 0.25},
    {kNoUpperLimit, 175000.00, 37109.32, 0.255},
};

// Autonomous scale of the Illes Balears.
inline constexpr Bracket kBaleares[] = {
    {10000.00, 0.00, 0.00, 0.095},
    {18000.00, 10000.00, 950.00, 0.1175},
    {30000.00, 18000.00, 1890.00, 0.1475},
    {48000.00, 30000.00, 3660.00, 0.1775},
    {70000.00, 48000.00, 6855.00, 0.1925},
    {90000.00, 70000.00, 11090.00, 0.22},
    {120000.00, 90000.00, 15490.00, 0.23},
    {175000.00, 120000.00, 22390.00, 0.24},
    {kNoUpperLimit, 175000.00, 35590.00, 0.25},
};

// Autonomous scale of Canarias (its limits carry one cent more).
inline constexpr Bracket kCanarias[] = {
    {12450.01, 0.00, 0.00, 0.095},
    {17707.21, 12450.01, 1182.75, 0.12},
    {33007.21, 17707.21, 1813.61, 0.14},
    {53407.21, 33007.21, 3955.61, 0.185},
    {90000.01, 53407.21, 7729.61, 0.235},
    {kNoUpperLimit, 90000.01, 16328.92, 0.24},
};

// Autonomous scale of Cantabria.
inline constexpr Bracket kCantabria[] = {
    {12450.00, 0.00, 0.00, 0.095},
    {20200.00, 12450.00, 1182.75, 0.12},
    {34000.00, 20200.00, 2112.75, 0.15},
    {46000.00, 34000.00, 4182.75, 0.185},
    {60000.00, 46000.00, 6402.75, 0.195},
    {90000.00, 60000.00, 9132.75, 0.245},
    {kNoUpperLimit, 90000.00, 16482.75, 0.255},
};

// Autonomous scale of Castilla y León.
inline constexpr Bracket kCastillaLeon[] = {
    {12450.00, 0.00, 0.00, 0.095},
    {20200.00, 12450.00, 1182.75, 0.12},
    {35200.00, 20200.00, 2112.75, 0.14},
    {53407.20, 35200.00, 4212.75, 0.185},
    {kNoUpperLimit, 53407.20, 7581.08, 0.215},
};

// Autonomous scale of Cataluña.
inline constexpr Bracket kCataluna[] = {
    {17707.20, 0.00, 0.00, 0.12},
    {33007.20, 17707.20, 2124.86, 0.14},
    {53407.20, 33007.20, 4266.86, 0.185},
    {120000.20, 53407.20, 8040.86, 0.215},
    {175000.20, 120000.20, 22358.36, 0.235},
    {kNoUpperLimit, 175000.20, 35283.36, 0.255},
};

// Autonomous scale of Extremadura.
inline constexpr Bracket kExtremadura[] = {
    {12450.00, 0.00, 0.00, 0.095},
    {20200.00, 12450.00, 1182.75, 0.125},
    {24200.00, 20200.00, 2151.50, 0.155},
    {35200.00, 24200.00, 2771.50, 0.165},
    {60000.00, 35200.00, 4586.50, 0.205},
    {80200.00, 60000.00, 9670.50, 0.235},
    {99200.00, 80200.00, 14417.50, 0.24},
    {120200.00, 99200.00, 18977.50, 0.245},
    {kNoUpperLimit, 120200.00, 24122.50, 0.25},
};

// Autonomous scale of Galicia.
inline constexpr Bracket kGalicia[] = {
    {12450.00, 0.00, 0.00, 0.095},
    {20200.00, 12450.00, 1182.75, 0.1175},
    {27700.00, 20200.00, 2093.38, 0.155},
    {35200.00, 27700.00, 3255.88, 0.17},
    {47600.00, 35200.00, 4530.88, 0.185},
    {60000.00, 47600.00, 6824.88, 0.205},
    {kNoUpperLimit, 60000.00, 9366.88, 0.225},
};

// Autonomous scale of Madrid.
inline constexpr Bracket kMadrid[] = {
    {12450.00, 0.00, 0.00, 0.09},
    {17707.20, 12450.00, 1120.50, 0.112},
    {33007.20, 17707.20, 1709.31, 0.133},
    {53407.20, 33007.20, 3744.21, 0.179},
    {kNoUpperLimit, 53407.20, 7395.81, 0.21},
};

// Autonomous scale of the Región de Murcia.
inline constexpr Bracket kMurcia[] = {
    {12450.00, 0.00, 0.00, 0.10},
    {20200.00, 12450.00, 1245.00, 0.125},
    {34000.00, 20200.00, 2213.75, 0.155},
    {60000.00, 34000.00, 4352.75, 0.195},
    {kNoUpperLimit, 60000.00, 9422.75, 0.235},
};

// Autonomous scale of La Rioja.
inline constexpr Bracket kRioja[] = {
    {12450.00, 0.00, 0.00, 0.095},
    {20200.00, 12450.00, 1182.75, 0.116},
    {35200.00, 20200.00, 2081.75, 0.146},
    {50000.00, 35200.00, 4271.75, 0.188},
    {60000.00, 50000.00, 7054.15, 0.195},
    {120000.00, 60000.00, 9004.15, 0.235},
    {kNoUpperLimit, 120000.00, 23104.15, 0.255},
};

// Autonomous scale of the Comunidad Valenciana.
inline constexpr Bracket kValenciana[] = {
    {12450.00, 0.00, 0.00, 0.10},
    {17000.00, 12450.00, 1245.00, 0.11},
    {30000.00, 17000.00, 1745.50, 0.139},
    {50000.00, 30000.00, 3552.50, 0.18},
    {65000.00, 50000.00, 7152.50, 0.235},
    {80000.00, 65000.00, 10677.50, 0.245},
    {120000.00, 80000.00, 14352.50, 0.25},
    {kNoUpperLimit, 120000.00, 24352.50, 0.255},
};

// Special regime of workers who move their residence to Spain (art. 93.2.c).
inline constexpr Bracket kChangeOfResidence[] = {
    {600000.00, 0.00, 0.00, 0.24},
    {kNoUpperLimit, 600000.00, 144000.00, 0.45},
};

// The savings scale: each half (state, art. 66; autonomous, art. 76) of the
// savings base.
inline constexpr Bracket kSavingsHalf[] = {
    {6000.00, 0.00, 0.00, 0.095},
    {50000.00, 6000.00, 570.00, 0.105},
    {kNoUpperLimit, 50000.00, 5190.00, 0.115},
};

// The savings scale in full, taken into the state part for non-residents and
// the change-of-residence regime.
inline constexpr Bracket kSavingsWhole[] = {
    {6000.00, 0.00, 0.00, 0.19},
    {50000.00, 6000.00, 1140.00, 0.21},
    {kNoUpperLimit, 50000.00, 10380.00, 0.23},
};

}  // namespace scales

// The eighteen scale routines of the general base.
inline constexpr Scale F_CUO00{"F_CUO00", scales::kState};
inline constexpr Scale F_CUO01{"F_CUO01", scales::kAndalucia};
inline constexpr Scale F_CUO02{"F_CUO02", scales::kAragon};
inline constexpr Scale F_CUO03{"F_CUO03", scales::kAsturias};
inline constexpr Scale F_CUO04{"F_CUO04", scales::kBaleares};
inline constexpr Scale F_CUO05{"F_CUO05", scales::kCanarias};
inline constexpr Scale F_CUO06{"F_CUO06", scales::kCantabria};
inline constexpr Scale F_CUO07{"F_CUO07", scales::kState};
inline constexpr Scale F_CUO08{"F_CUO08", scales::kCastillaLeon};
inline constexpr Scale F_CUO09{"F_CUO09", scales::kCataluna};
inline constexpr Scale F_CUO10{"F_CUO10", scales::kExtremadura};
inline constexpr Scale F_CUO11{"F_CUO11", scales::kGalicia};
inline constexpr Scale F_CUO12{"F_CUO12", scales::kMadrid};
inline constexpr Scale F_CUO13{"F_CUO13", scales::kMurcia};
inline constexpr Scale F_CUO16{"F_CUO16", scales::kRioja};
inline constexpr Scale F_CUO17{"F_CUO17", scales::kValenciana};
inline constexpr Scale F_CUO20{"F_CUO20", scales::kState};
inline constexpr Scale F_CUO21{"F_CUO21", scales::kChangeOfResidence};

inline constexpr Scale kSavingsHalfScale{"savings half", scales::kSavingsHalf};
inline constexpr Scale kSavingsWholeScale{"savings whole", scales::kSavingsWhole};

// The autonomous scale each community applies. Castilla-La Mancha applies
// the state scale as its own; Ceuta, Melilla and non-residents have no
// community and take the state scale a second time (art. 74.2 and 93); the
// last two also take the whole savings scale into the state part.
struct CommunityScale {
  Community community;
  const Scale* scale;
};
inline constexpr CommunityScale kCommunityScales[] = {
    {Community::andalucia, &F_CUO01},          {Community::aragon, &F_CUO02},
    {Community::asturias, &F_CUO03},           {Community::baleares, &F_CUO04},
    {Community::canarias, &F_CUO05},           {Community::cantabria, &F_CUO06},
    {Community::castilla_la_mancha, &F_CUO07}, {Community::castilla_leon, &F_CUO08},
    {Community::cataluna, &F_CUO09},           {Community::extremadura, &F_CUO10},
    {Community::galicia, &F_CUO11},            {Community::madrid, &F_CUO12},
    {Community::murcia, &F_CUO13},             {Community::rioja, &F_CUO16},
    {Community::valenciana, &F_CUO17},         {Community::ceuta, &F_CUO20},
    {Community::melilla, &F_CUO20},            {Community::non_resident, &F_CUO20},
    {Community::change_of_residence, &F_CUO21},
};

// Residents of no community whose autonomous part is merged into the state
// part: non-residents and the change-of-residence regime.
inline constexpr Community kMergedIntoState[] = {Community::non_resident, Community::change_of_residence};

// Added to both minimum bases when the annuities for children are taxed
// apart from the rest of the general base (art. 64 and 75).
inline constexpr double kAnnuitiesMinimumIncrease = 1980;

}  // namespace calc::law
