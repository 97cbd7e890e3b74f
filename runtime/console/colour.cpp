// Parsing of classic colour strings into attribute bytes.
#include "console/colour.h"

#include <array>
#include <cctype>
#include <vector>

namespace con {
namespace {

struct ColourName {
  std::string_view name;
  int colour;
};
// Longest names first so that "GR" is not read as "G".
constexpr std::array<ColourName, 8> kNames{{{"BG", kCyan}, {"RB", kMagenta}, {"GR", kBrown},
                                           {"N", kBlack}, {"B", kBlue}, {"G", kGreen},
                                           {"R", kRed}, {"W", kWhite}}};

std::string upper_trimmed(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// One side of a pair: a colour name with "+" (bright) and "*" (blink) in any
// place. Returns -1 for an unknown name; bit 3 bright, bit 4 blink.
int parse_side(const std::string& s) {
  bool bright = false, blink = false;
  std::string name;
  for (char c : s) {
    if (c == '+') bright = true;
    else if (c == '*') blink = true;
    else name += c;
  }
  for (const auto& n : kNames)
    if (n.name == name) return n.colour | (bright ? 8 : 0) | (blink ? 16 : 0);
  return -1;
}

std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == sep) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

}  // namespace

ColourSet default_colours() { return ColourSet{}; }

std::optional<Attr> parse_colour_pair(std::string_view text, Attr base) {
  auto sides = split(text, '/');
  if (sides.size() > 2) return std::nullopt;
  int fg = attr_fg(base), bg = attr_bg(base);
  bool blink = false;
  std::string f = upper_trimmed(sides[0]);
  if (!f.empty()) {
    int v = parse_side(f);
    if (v < 0) return std::nullopt;
    fg = v & 0x0f;
    blink = (v & 16) != 0;
  }
  std::string b = sides.size() == 2 ? upper_trimmed(sides[1]) : std::string();
  if (!b.empty()) {
    int v = parse_side(b);
    if (v < 0) return std::nullopt;
    bg = v & 0x0f;  // "+" on a background sets the top bit, like blink
    blink = blink || (v & 16) != 0;
  }
  return make_attr(fg, blink ? (bg | 8) : bg);
}

std::optional<ColourSet> parse_colour_string(std::string_view text, const ColourSet& base) {
  ColourSet out = base;
  Attr* slots[] = {&out.standard, &out.enhanced, &out.border, &out.background, &out.unselected};
  auto parts = split(text, ',');
  if (parts.size() > 5) return std::nullopt;
  out.has_unselected = parts.size() == 5 ? base.has_unselected : false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (upper_trimmed(parts[i]).empty()) continue;
    auto a = parse_colour_pair(parts[i], *slots[i]);
    if (!a) return std::nullopt;
    *slots[i] = *a;
    if (i == 4) out.has_unselected = true;
  }
  return out;
}

}  // namespace con
