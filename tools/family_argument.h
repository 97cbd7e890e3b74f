// The FAMILY argument of the commands that work on one family: a number
// from 1 to 998, nothing else.
#pragma once

#include <charconv>
#include <string>

namespace vd {

inline constexpr int kFirstFamily = 1;
inline constexpr int kLastFamily = 998;

inline bool parse_family(const std::string& text, int& family) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, family);
  return ec == std::errc() && ptr == end && family >= kFirstFamily && family <= kLastFamily;
}

}  // namespace vd
