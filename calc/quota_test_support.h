// Runs a complete calculation over a one-family fixture the way the office
// meets it: first every individual return and the joint return through
// F_REDCALRE, with the fields the choice of declaration keeps for later
// calculations written to the family list (BASEGEN, BASEESP, OBLDEC,
// REDULIM, REDULIQ, RETENCION, ANUHIJOS), then the asked set through
// F_REDCALRE and F_CALCUDED.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "calc/accumulation.h"
#include "calc/quota_stage.h"
#include "calc/testing/family_fixture.h"
#include "store/data_files.h"

namespace calc::testing {

struct FirstPass {
  int digit;  // 0: the joint return, stored in the family record
  CalcState s;
};

inline void store_first_pass(const std::string& lista_path, int family, const FirstPass& p) {
  auto t = xb::Table::open(lista_path, xb::Access::exclusive);
  ASSERT_TRUE(t.is_ok()) << t.status().message();
  xb::Table& lista = **t;
  ASSERT_TRUE(lista.go_top().is_ok());
  bool moved = true;
  for (; moved && !lista.eof(); moved = lista.skip(1).is_ok()) {
    if (*lista.number("RENTANUM") != family || *lista.number("DECLANUM") != p.digit) continue;
    const auto& c = p.s.A_LIQUI;
    ASSERT_TRUE(lista.set_text("OBLDEC", std::string(1, p.s.MOBLDEC)).is_ok());
    ASSERT_TRUE(lista.set_number("BASEGEN", c[BASIMPGEN]).is_ok());
    ASSERT_TRUE(lista.set_number("ANUHIJOS", c[ANUALHIJ]).is_ok());
    ASSERT_TRUE(lista.set_number("REDULIM", c[REDPATPRO] + c[REDPLANES] + c[REDPLCONY] + c[REDPLDISC]).is_ok());
    ASSERT_TRUE(lista.set_number("REDULIQ", c[REDPLDEPO]).is_ok());
    ASSERT_TRUE(lista.set_number("BASEESP", c[BASIMPAHO]).is_ok());
    ASSERT_TRUE(lista.set_number("RETENCION", c[RETENTOT]).is_ok());
    ASSERT_TRUE(lista.commit().is_ok());
    ASSERT_TRUE(lista.close().is_ok());
    return;
  }
  ASSERT_TRUE(moved) << "cannot move in " << lista_path;
  FAIL() << "no list record of declarant " << p.digit;
}

// The joint set of a family: its declarant list without the leading "0".
inline std::string joint_set(const FamilySpec& family) {
  std::string list = declarant_list(family);
  return list[0] == '0' ? list.substr(1) : list;
}

// Adds the family to `dir` and stores the first pass of its individual
// returns and of its joint return in the family list.
inline void prepare_first_pass(FixtureDir& dir, const FamilySpec& family) {
  dir.add(family);
  std::vector<FirstPass> passes;
  {
    auto tables = dir.open();
    if (!tables) return;
    CalcContext ctx = tables->context(family.number);
    const std::string joint = joint_set(family);
    for (char d : joint) passes.push_back({d - '0', {}});
    passes.push_back({0, {}});
    for (FirstPass& p : passes) {
      const std::string pass_set = p.digit == 0 ? joint : std::string(1, static_cast<char>('0' + p.digit));
      p.s.MOBLDEC = '-';
      xb::Status st = F_REDCALRE(p.s, ctx, pass_set);
      EXPECT_TRUE(st.is_ok()) << st.message();
    }
  }
  for (const FirstPass& p : passes) store_first_pass(dir.file(std::string(store::kLista)), family.number, p);
}

// The result of `set` (kind and mode as F_CALCUDED takes them) after the
// first pass of every return of the family has been stored.
inline CalcState calculate_return(const FamilySpec& family, const std::string& set, SetKind kind,
                                  ReductionMode mode = ReductionMode::NO) {
  FixtureDir dir;
  prepare_first_pass(dir, family);
  auto tables = dir.open();
  CalcState s;
  if (!tables) return s;
  CalcContext ctx = tables->context(family.number);
  xb::Status st = F_REDCALRE(s, ctx, set);
  EXPECT_TRUE(st.is_ok()) << st.message();
  st = F_CALCUDED(s, ctx, set, kind, mode);
  EXPECT_TRUE(st.is_ok()) << st.message();
  return s;
}

inline CalcState individual(const FamilySpec& family, char digit, ReductionMode mode = ReductionMode::NO) {
  return calculate_return(family, std::string(1, digit), SetKind::individual, mode);
}

inline CalcState joint(const FamilySpec& family, ReductionMode mode = ReductionMode::NO) {
  return calculate_return(family, joint_set(family), SetKind::joint, mode);
}

}  // namespace calc::testing
