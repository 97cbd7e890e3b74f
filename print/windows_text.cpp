// F_ALFAMIN: code page 850 to the Windows set (see windows_text.h).
#include "print/windows_text.h"

#include <iconv.h>

#include <array>

namespace print {
namespace {

constexpr char kBlank = ' ';
constexpr unsigned char kFirstPrintable = 32, kDelete = 127, kFirstHigh = 128;

// Every byte of code page 850 converted once through iconv.
std::array<char, 256> build_table() {
  std::array<char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = c >= kFirstPrintable && c < kDelete ? static_cast<char>(c) : kBlank;
  iconv_t cd = ::iconv_open("WINDOWS-1252", "CP850");
  if (cd == reinterpret_cast<iconv_t>(-1)) return table;  // high characters stay blank
  for (int c = kFirstHigh; c < 256; ++c) {
    char in = static_cast<char>(c), out = kBlank;
    char* in_p = &in;
    char* out_p = &out;
    std::size_t in_left = 1, out_left = 1;
    if (::iconv(cd, &in_p, &in_left, &out_p, &out_left) != static_cast<std::size_t>(-1) && out_left == 0)
      table[c] = static_cast<unsigned char>(out) >= kFirstPrintable ? out : kBlank;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state after a refusal
  }
  ::iconv_close(cd);
  return table;
}

const std::array<char, 256>& table() {
  static const std::array<char, 256> t = build_table();
  return t;
}

}  // namespace

std::string to_windows(std::string_view cp850_text) {
  std::string out;
  out.reserve(cp850_text.size());
  for (unsigned char c : cp850_text) out += table()[c];
  return out;
}

std::string F_ALFAMIN(std::string_view cp850_text) {
  std::string out = to_windows(cp850_text);
  out.erase(out.find_last_not_of(kBlank) + 1);
  return out;
}

}  // namespace print
