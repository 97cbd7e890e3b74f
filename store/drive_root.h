// Paths of the old drive root. The system writes its filing files under
// "\AEAT\100\" and "\AEAT\714\" and reads the previous year's tables from
// "\" + MMEMDIRANT + "\". On this platform the drive root is the parent
// folder of the working directory: the previous year's folder sits beside
// the working folder, and AEAT/ too.
//
// Invariant: this is the only place that turns those paths into file names.
#pragma once

#include <string>
#include <string_view>

namespace store {

inline constexpr std::string_view kIncomeFilingDir = "\\AEAT\\100\\";
inline constexpr std::string_view kWealthFilingDir = "\\AEAT\\714\\";

class DriveRoot {
 public:
  // `working_dir` is the folder the program runs in (absolute or relative).
  explicit DriveRoot(std::string working_dir);

  const std::string& root() const { return root_; }
  // A path written from the drive root ("\AEAT\100\100007_0.REN") as a file
  // name of this platform; backslashes become slashes.
  std::string map(std::string_view rooted_path) const;
  // The previous year's folder for MMEMDIRANT (trailing blanks ignored),
  // ending in "/".
  std::string previous_year_dir(std::string_view dirant) const;
  std::string income_filing_dir() const { return map(kIncomeFilingDir); }
  std::string wealth_filing_dir() const { return map(kWealthFilingDir); }

 private:
  std::string root_;  // ends in "/"
};

}  // namespace store
