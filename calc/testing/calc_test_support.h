// Runs a calculation over a one-family fixture: the whole F_REDCALRE, or
// only its accumulation stage when a test is about the raw sums.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "calc/accumulation.h"
#include "calc/testing/family_fixture.h"

namespace calc::testing {

enum class Stage { accumulation, whole };

// A family of one holder (declarant 1) with these elements.
inline FamilySpec single(std::vector<ElementSpec> elements, char dis = ' ') {
  FamilySpec f;
  f.persons = {PersonSpec{.digit = 1, .DECLADIS = dis}};
  f.elements = std::move(elements);
  return f;
}

inline CalcState calculate(const FamilySpec& family, std::string_view set, Stage stage = Stage::whole) {
  FixtureDir dir;
  dir.add(family);
  auto tables = dir.open();
  CalcState s;
  if (!tables) return s;
  CalcContext ctx = tables->context(family.number);
  if (stage == Stage::whole) {
    xb::Status st = F_REDCALRE(s, ctx, set);
    EXPECT_TRUE(st.is_ok()) << st.message();
  } else {
    reset_calculation(s, set.size());
    xb::Status st = accumulate_sections(s, ctx, set);
    EXPECT_TRUE(st.is_ok()) << st.message();
  }
  return s;
}

}  // namespace calc::testing
