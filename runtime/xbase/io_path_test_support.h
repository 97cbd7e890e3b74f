// Tests of several stations run once over shared mappings and once with
// plain reads and writes, as on a network folder: derive the suite from
// BothIoPaths, write TEST_P, and instantiate it with RUN_WITH_BOTH_IO_PATHS.
// The setting is inherited by the station processes a test starts.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include "xbase/io_path.h"

namespace xb::testing {

class BothIoPaths : public ::testing::TestWithParam<IoPath> {
 protected:
  void SetUp() override {
    if (GetParam() == IoPath::plain) {
      ::setenv("VELDRANO_PLAIN_IO", "1", 1);
    } else {
      ::unsetenv("VELDRANO_PLAIN_IO");
    }
  }
  void TearDown() override { ::unsetenv("VELDRANO_PLAIN_IO"); }
};

inline std::string io_path_name(const ::testing::TestParamInfo<IoPath>& info) {
  return info.param == IoPath::plain ? "plain" : "mapped";
}

}  // namespace xb::testing

#define RUN_WITH_BOTH_IO_PATHS(suite)                                                          \
  INSTANTIATE_TEST_SUITE_P(IoPaths, suite, ::testing::Values(::xb::IoPath::mapped, ::xb::IoPath::plain), \
                           ::xb::testing::io_path_name)
