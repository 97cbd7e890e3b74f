// Test helpers for the table engine over the common test support: whole-file
// reads, the independent checker with the field check, opening helpers.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "testing/file_size_limit.h"
#include "testing/temp_dir.h"
#include "testing/xbase_verify.h"
#include "xbase/table.h"

namespace xb::testing {

inline std::string shared_dir() { return testing_support::shared_dir(); }
inline std::string sample_path(const std::string& name) { return testing_support::sample_file(name); }

using ScratchDir = testing_support::TempDir;
using testing_support::FileSizeLimit;

inline std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void copy_file(const std::string& from, const std::string& to) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

// Runs the independent checker on a table and its indexes; returns its
// verdict line, and whether it passed.
inline bool independent_check(const std::string& args, std::string* verdict = nullptr) {
  const testing_support::VerifyResult run = testing_support::xbase_verify("--fields " + args);
  if (verdict) *verdict = run.output;
  return run.ok();
}

#define ASSERT_OK(expr)                                        \
  do {                                                         \
    auto&& status_ = (expr);                                   \
    ASSERT_TRUE(status_.is_ok()) << #expr << ": " << ::xb::testing::message_of(status_); \
  } while (0)

inline std::string message_of(const Status& s) { return s.message(); }
template <class T>
std::string message_of(const Result<T>& r) { return r.status().message(); }

// Opens a table, failing the test when it cannot.
inline std::unique_ptr<Table> must_open(const std::string& path, Access access) {
  auto t = Table::open(path, access);
  EXPECT_TRUE(t.is_ok()) << path << ": " << t.status().message();
  return t ? std::move(*t) : nullptr;
}

}  // namespace xb::testing
