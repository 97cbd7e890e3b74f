#include "testing/temp_dir.h"

#include <unistd.h>

#include <atomic>

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir(std::string_view prefix) {
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          (std::string(prefix) + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;  // a test's leftovers must not fail the next test
  fs::remove_all(path_, ignored);
}

}  // namespace testing_support
