// Code page 850 tables, built once from iconv, and the conversions on them.
#include "common/cp850.h"

#include <iconv.h>

#include <array>
#include <mutex>
#include <string>
#include <unordered_map>

namespace rt {
namespace {

struct Tables {
  std::array<char32_t, 256> to_unicode{};
  std::unordered_map<char32_t, std::uint8_t> from_unicode;
};

// Converts each byte on its own so that one unmappable byte cannot spoil the
// others; control bytes keep their own value.
Tables build_tables() {
  Tables t;
  iconv_t cd = iconv_open("UTF-32LE", "CP850");
  for (int b = 0; b < 256; ++b) {
    char32_t cp = static_cast<char32_t>(b);
    if (b >= 128 && cd != reinterpret_cast<iconv_t>(-1)) {
      char in = static_cast<char>(b);
      unsigned char out[8] = {};
      char* pin = &in;
      char* pout = reinterpret_cast<char*>(out);
      size_t inleft = 1, outleft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &pin, &inleft, &pout, &outleft) != static_cast<size_t>(-1) && outleft == 4)
        cp = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
    }
    t.to_unicode[b] = cp;
    t.from_unicode.emplace(cp, static_cast<std::uint8_t>(b));
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  return t;
}

const Tables& tables() {
  static const Tables t = build_tables();
  return t;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; advances i. 0xFFFD when malformed.
char32_t decode_utf8(std::string_view text, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(text[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

char32_t cp850_to_unicode(std::uint8_t byte) { return tables().to_unicode[byte]; }

std::uint8_t unicode_to_cp850(char32_t code_point) {
  const auto& m = tables().from_unicode;
  auto it = m.find(code_point);
  return it == m.end() ? 0 : it->second;
}

std::string to_utf8(std::string_view cp850_text) {
  std::string out;
  out.reserve(cp850_text.size());
  for (char c : cp850_text) append_utf8(out, cp850_to_unicode(static_cast<std::uint8_t>(c)));
  return out;
}

std::string from_utf8(std::string_view utf8_text) {
  std::string out;
  out.reserve(utf8_text.size());
  for (std::size_t i = 0; i < utf8_text.size();) {
    char32_t cp = decode_utf8(utf8_text, i);
    std::uint8_t b = cp == 0 ? 0 : unicode_to_cp850(cp);
    out += static_cast<char>(b == 0 && cp != 0 ? '?' : b);
  }
  return out;
}

const std::string& cp850(std::string_view utf8_literal) {
  // Node-based map: references to its values stay valid as it grows.
  static std::mutex lock;
  static std::unordered_map<std::string, std::string> cache;
  std::lock_guard<std::mutex> guard(lock);
  auto it = cache.find(std::string(utf8_literal));
  if (it == cache.end()) it = cache.emplace(std::string(utf8_literal), from_utf8(utf8_literal)).first;
  return it->second;
}

namespace {
// Lower/upper pairs of the accented letters of the code page.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 23> kCasePairs{{
    {135, 128}, {129, 154}, {130, 144}, {131, 182}, {132, 142}, {133, 183}, {134, 143}, {136, 210},
    {137, 211}, {138, 212}, {139, 216}, {140, 215}, {141, 222}, {145, 146}, {147, 226}, {148, 153},
    {149, 227}, {150, 234}, {151, 235}, {155, 157}, {160, 181}, {161, 214}, {162, 224}}};
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 5> kMoreCasePairs{{
    {163, 233}, {164, 165}, {198, 199}, {208, 209}, {236, 237}}};
}  // namespace

bool cp850_is_alpha(std::uint8_t b) {
  if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return true;
  for (auto [lo, up] : kCasePairs)
    if (b == lo || b == up) return true;
  for (auto [lo, up] : kMoreCasePairs)
    if (b == lo || b == up) return true;
  return b == 225 /* ß */ || b == 152 /* ÿ */;
}

std::uint8_t cp850_upper(std::uint8_t b) {
  if (b >= 'a' && b <= 'z') return static_cast<std::uint8_t>(b - 32);
  for (auto [lo, up] : kCasePairs)
    if (b == lo) return up;
  for (auto [lo, up] : kMoreCasePairs)
    if (b == lo) return up;
  return b;
}

}  // namespace rt
