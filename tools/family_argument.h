// The FAMILY argument of the commands that work on one family: a number
// from 1 to 998, nothing else.
#pragma once

#include <charconv>
#include <ostream>
#include <string>

#include "xbase/status.h"

namespace vd {

inline constexpr int kFirstFamily = 1;
inline constexpr int kLastFamily = 998;

inline bool parse_family(const std::string& text, int& family) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, family);
  return ec == std::errc() && ptr == end && family >= kFirstFamily && family <= kLastFamily;
}

// A family that could not be read: "does not exist" only when it is missing,
// otherwise what went wrong.
inline void report_family_unread(std::ostream& err, int family, const std::string& dir, const xb::Status& status) {
  err << "veldrano-data: family " << family;
  if (status.code() == xb::Errc::not_found) err << " does not exist in " << dir << "\n";
  else err << " cannot be read in " << dir << ": " << status.message() << "\n";
}

}  // namespace vd
