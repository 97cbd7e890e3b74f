// Test helpers for the table engine: a scratch folder per test, whole-file
// reads, and the independent checker of the shared folder.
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

#include "xbase/table.h"

namespace xb::testing {

inline std::string shared_dir() { return VELDRANO_SHARED_DIR; }
inline std::string sample_path(const std::string& name) { return shared_dir() + "/formats/samples/" + name; }

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "xbtable.XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// While alive, no file of this process may grow past `bytes` (as on a full
// disk: writes there fail with EFBIG instead of raising SIGXFSZ). Files
// smaller than the limit may still grow up to it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uintmax_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_handler_)(int) = SIG_DFL;
};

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
  std::string command = shared_dir() + "/tools/xbase-verify --fields " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return false;
  std::string out;
  char chunk[512];
  while (std::fgets(chunk, sizeof chunk, pipe)) out += chunk;
  int status = ::pclose(pipe);
  if (verdict) *verdict = out;
  return status == 0;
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
