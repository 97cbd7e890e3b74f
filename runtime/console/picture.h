// Pictures of input fields: the "@" functions and the template, and the
// slot each field position takes (what may be typed there).
//
// Internal to the console library. A picture "@! 999" has functions "!" and
// template "999"; "9999,999.99" is a template only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace con::detail {

struct PictureFunctions {
  bool upper = false;          // @!  capitals everywhere
  bool wipe_first = false;     // @K  the first typed key empties the field
  bool blank_zero = false;     // @Z  zero shown blank when not edited
  bool raw_literals = false;   // @R  template literals shown, not stored
  bool european = false;       // @E  point and comma swapped on screen
};

struct Picture {
  PictureFunctions functions;
  std::string tmpl;  // may be empty
};

Picture parse_picture(std::string_view picture);

enum class Slot : std::uint8_t {
  kAny,      // X, or no template
  kUpper,    // !
  kDigit,    // 9 (digits; in a number also "-")
  kHash,     // # (digits, blank, + - .; in a number like 9)
  kAlpha,    // A
  kAlnum,    // N
  kLogical,  // L, Y
  kPoint,    // the decimal point of a number
  kComma,    // a thousands separator of a number
  kLiteral,  // shown, skipped by the cursor
};

inline bool editable(Slot s) { return s != Slot::kPoint && s != Slot::kComma && s != Slot::kLiteral; }

// Slots of a text or logical field's template (one per template character).
std::vector<Slot> text_slots(std::string_view tmpl);
// Slots of a number's template: 9 and # are digits, the first "." the point,
// "," a separator before the point, anything else a literal.
std::vector<Slot> number_slots(std::string_view tmpl);

// Whether a typed byte may go into a slot of a text field.
bool text_accepts(Slot slot, std::uint8_t ch);

}  // namespace con::detail
