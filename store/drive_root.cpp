// Paths of the old drive root (see drive_root.h).
#include "store/drive_root.h"

#include <filesystem>

namespace store {

DriveRoot::DriveRoot(std::string working_dir) {
  namespace fs = std::filesystem;
  fs::path dir = fs::absolute(fs::path(working_dir)).lexically_normal();
  if (!dir.has_filename()) dir = dir.parent_path();  // "a/b/" -> "a/b"
  root_ = dir.parent_path().string();
  if (root_.empty() || root_.back() != '/') root_ += '/';
}

std::string DriveRoot::map(std::string_view rooted_path) const {
  while (!rooted_path.empty() && (rooted_path.front() == '\\' || rooted_path.front() == '/')) {
    rooted_path.remove_prefix(1);
  }
  std::string out = root_;
  for (char c : rooted_path) out += c == '\\' ? '/' : c;
  return out;
}

std::string DriveRoot::previous_year_dir(std::string_view dirant) const {
  while (!dirant.empty() && dirant.back() == ' ') dirant.remove_suffix(1);
  return map("\\" + std::string(dirant) + "\\");
}

}  // namespace store
