// Colour attributes and classic colour strings.
//
// An attribute is one byte as on the PC text screen: bits 0-3 foreground
// (bit 3 bright), bits 4-6 background, bit 7 blink / bright background.
// A colour string "N/W,GR+/B+,,,W/B" names five pairs: standard, enhanced,
// border, background, unselected. Empty parts keep the previous value; a
// missing fifth part means "inactive fields use the enhanced colour".
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace con {

using Attr = std::uint8_t;

enum Colour : std::uint8_t { kBlack = 0, kBlue, kGreen, kCyan, kRed, kMagenta, kBrown, kWhite };

constexpr Attr make_attr(int fg, int bg) { return static_cast<Attr>((fg & 0x0f) | ((bg & 0x0f) << 4)); }
constexpr int attr_fg(Attr a) { return a & 0x0f; }
constexpr int attr_bg(Attr a) { return (a >> 4) & 0x0f; }

struct ColourSet {
  Attr standard = make_attr(kWhite, kBlack);
  Attr enhanced = make_attr(kBlack, kWhite);
  Attr border = make_attr(kBlack, kBlack);
  Attr background = make_attr(kBlack, kBlack);
  Attr unselected = make_attr(kBlack, kWhite);
  bool has_unselected = false;  // the string named a fifth part

  // Colour of an input field that does not have the cursor.
  Attr inactive_field() const { return has_unselected ? unselected : enhanced; }
  bool operator==(const ColourSet&) const = default;
};

// The console's own colours (used for everything in monochrome mode).
ColourSet default_colours();

// One pair "GR+/B+" ("+" bright, "*" blink, "" for either side keeps it).
std::optional<Attr> parse_colour_pair(std::string_view text, Attr base);
// A whole colour string applied over `base`; nothing when a part is not a
// colour.
std::optional<ColourSet> parse_colour_string(std::string_view text, const ColourSet& base);

}  // namespace con
