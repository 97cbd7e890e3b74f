// Picture parsing and the per-slot input rules.
#include "console/picture.h"

#include <cctype>

#include "common/cp850.h"

namespace con::detail {

// Only a picture that begins with @ has functions: the letters up to the first space, in any case,
// with the template after that space; "@! 999" gives functions "!" and template "999", while "@K"
// has no space and keeps an empty template.
Picture parse_picture(std::string_view picture) {
  Picture p;
  if (picture.empty() || picture[0] != '@') {
    p.tmpl = std::string(picture);
    return p;
  }
  std::size_t end = picture.find(' ');
  // A length of end - 1 skips the @ and stops before the space.
  std::string_view funcs = picture.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
  for (char c : funcs) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
      case '!': p.functions.upper = true; break;
      case 'K': p.functions.wipe_first = true; break;
      case 'Z': p.functions.blank_zero = true; break;
      case 'R': p.functions.raw_literals = true; break;
      case 'E': p.functions.european = true; break;
      default: break;  // functions this console does not need are ignored
    }
  }
  // Only the first space separates the two parts; any further spaces stay in the template and
  // become literal slots.
  if (end != std::string_view::npos) p.tmpl = std::string(picture.substr(end + 1));
  return p;
}

// There is one slot per template character, and letters match in either case; a character with no
// meaning, a space included, becomes a literal.
std::vector<Slot> text_slots(std::string_view tmpl) {
  std::vector<Slot> slots;
  for (char c : tmpl) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
      case 'X': slots.push_back(Slot::kAny); break;
      case '!': slots.push_back(Slot::kUpper); break;
      case '9': slots.push_back(Slot::kDigit); break;
      case '#': slots.push_back(Slot::kHash); break;
      case 'A': slots.push_back(Slot::kAlpha); break;
      case 'N': slots.push_back(Slot::kAlnum); break;
      case 'L':
      case 'Y': slots.push_back(Slot::kLogical); break;
      default: slots.push_back(Slot::kLiteral); break;
    }
  }
  return slots;
}

// Case matters here; only the first . becomes the point, and a comma or another . after it is a
// literal: "9,999.99" gives digit, comma, three digits, point, two digits.
std::vector<Slot> number_slots(std::string_view tmpl) {
  std::vector<Slot> slots;
  bool seen_point = false;
  for (char c : tmpl) {
    if (c == '9' || c == '#') {
      slots.push_back(Slot::kDigit);
    } else if (c == '.' && !seen_point) {
      slots.push_back(Slot::kPoint);
      seen_point = true;
    } else if (c == ',' && !seen_point) {
      slots.push_back(Slot::kComma);
    } else {
      slots.push_back(Slot::kLiteral);
    }
  }
  return slots;
}

bool text_accepts(Slot slot, std::uint8_t ch) {
  bool digit = ch >= '0' && ch <= '9';
  switch (slot) {
    case Slot::kAny:
    // Any byte from 32 up is accepted, code page 850 letters included; kUpper does not capitalise
    // here.
    case Slot::kUpper: return ch >= 32;
    case Slot::kDigit: return digit;
    case Slot::kHash: return digit || ch == ' ' || ch == '+' || ch == '-' || ch == '.';
    case Slot::kAlpha: return rt::cp850_is_alpha(ch);
    case Slot::kAlnum: return digit || rt::cp850_is_alpha(ch);
    case Slot::kLogical: {
      char u = static_cast<char>(std::toupper(ch));
      return u == 'Y' || u == 'N' || u == 'T' || u == 'F';
    }
    // Point, comma and literal slots take nothing.
    default: return false;
  }
}

}  // namespace con::detail
