#include "testing/xbase_verify.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testing_support {

std::string shared_dir() { return VELDRANO_SHARED_DIR; }

std::string sample_file(std::string_view name) { return shared_dir() + "/formats/samples/" + std::string(name); }

VerifyResult xbase_verify(std::string_view args, std::string_view dir) {
  std::string cmd;
  if (!dir.empty()) cmd = "cd '" + std::string(dir) + "' && ";
  cmd += "perl '" + shared_dir() + "/tools/xbase-verify' " + std::string(args) + " 2>&1";
  VerifyResult result;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
  const int raw = ::pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

}  // namespace testing_support
