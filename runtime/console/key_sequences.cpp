// decode_key_sequence: the terminals' key sequences as console keys.
#include "console/key_sequences.h"

#include <string>

namespace con {
namespace {

constexpr char kEscByte = 27;
constexpr std::size_t kLongestSequence = 32;  // longer is noise, dropped

// Modifier bits of the xterm form ESC [ 1 ; m X, where m = 1 + bits.
constexpr int kShiftBit = 1, kCtrlBit = 4;

struct NumberedKey {
  int number;
  Key key;
};

// ESC [ n ~ (xterm, tmux/screen, PuTTY, the Linux console, rxvt).
constexpr NumberedKey kTildeKeys[] = {
    {1, key::kHome},  {2, key::kIns},   {3, key::kDel},   {4, key::kEnd},   {5, key::kPgUp},
    {6, key::kPgDn},  {7, key::kHome},  {8, key::kEnd},   {11, key::f(1)},  {12, key::f(2)},
    {13, key::f(3)},  {14, key::f(4)},  {15, key::f(5)},  {17, key::f(6)},  {18, key::f(7)},
    {19, key::f(8)},  {20, key::f(9)},  {21, key::f(10)}, {23, -40},        {24, -41},
    // Shift+F3..F10 of the Linux console and rxvt.
    {25, -12},        {26, -13},        {28, -14},        {29, -15},        {31, -16},
    {32, -17},        {33, -18},        {34, -19},
};

struct LetterKey {
  char letter;
  Key key;
};

// ESC [ X and ESC O X: cursor keys, Home/End, F1-F4, Shift+Tab.
constexpr LetterKey kLetterKeys[] = {
    {'A', key::kUp},   {'B', key::kDown}, {'C', key::kRight}, {'D', key::kLeft}, {'H', key::kHome},
    {'F', key::kEnd},  {'P', key::f(1)},  {'Q', key::f(2)},   {'R', key::f(3)},  {'S', key::f(4)},
    {'Z', key::kShiftTab},
};

// ESC O X only: the application keypad (Enter and the character keys).
constexpr LetterKey kKeypadKeys[] = {
    {'M', key::kEnter}, {'j', '*'}, {'k', '+'}, {'l', ','}, {'m', '-'}, {'n', '.'}, {'o', '/'},
    {'p', '0'},         {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'}, {'u', '5'}, {'v', '6'},
    {'w', '7'},         {'x', '8'}, {'y', '9'}, {'X', '='},
};

// rxvt: ESC [ a..d are Shift+arrows, ESC O a..d Ctrl+arrows.
constexpr LetterKey kRxvtArrows[] = {
    {'a', key::kUp}, {'b', key::kDown}, {'c', key::kRight}, {'d', key::kLeft}};

// The Linux console's F1-F5: ESC [ [ A..E.
constexpr LetterKey kLinuxFunctionKeys[] = {
    {'A', key::f(1)}, {'B', key::f(2)}, {'C', key::f(3)}, {'D', key::f(4)}, {'E', key::f(5)}};

// Alt+letter as ESC + letter: the letters the keyboard knows with Alt.
constexpr LetterKey kAltKeys[] = {{'c', key::kAltC}, {'C', key::kAltC}, {'x', key::kAltX}, {'X', key::kAltX}};

// The Ctrl variants the keyboard has.
constexpr std::pair<Key, Key> kCtrlVariants[] = {
    {key::kHome, key::kCtrlHome}, {key::kEnd, key::kCtrlEnd},     {key::kPgUp, key::kCtrlPgUp},
    {key::kPgDn, key::kCtrlPgDn}, {key::kLeft, key::kCtrlLeft},   {key::kRight, key::kCtrlRight},
    {key::kUp, key::kCtrlUp},     {key::kDown, key::kCtrlDown},   {key::kDel, key::kCtrlDel},
};

template <class Table, class Code>
Key find_key(const Table& table, Code code) {
  for (const auto& entry : table) {
    if constexpr (requires { entry.letter; }) {
      if (entry.letter == code) return entry.key;
    } else {
      if (entry.number == code) return entry.key;
    }
  }
  return key::kNone;
}

Key with_modifiers(Key plain, int bits) {
  if (plain == key::kNone) return plain;
  if (bits & kCtrlBit) {
    for (const auto& [from, to] : kCtrlVariants)
      if (from == plain) return to;
    return plain;
  }
  // Shift+F1..F10 have codes of their own (F1 = 28, F2..F10 = -1..-9).
  if ((bits & kShiftBit) && (plain == key::kF1 || (plain <= -1 && plain >= -9))) return plain == key::kF1 ? -10 : plain - 10;
  return plain;
}

DecodedSequence make_key(Key k, std::size_t length) {
  if (k == key::kNone) return {DecodedSequence::Kind::discard, key::kNone, length};
  return {DecodedSequence::Kind::key, k, length};
}

DecodedSequence discard(std::size_t length) { return {DecodedSequence::Kind::discard, key::kNone, length}; }

DecodedSequence wait_or_discard(std::size_t length, bool more_may_come) {
  if (more_may_come && length < kLongestSequence) return {};
  return discard(length);
}

// The numbers of a parameter string "1;5" (an empty number counts as 1).
struct Parameters {
  int first = 1;
  int modifier_bits = 0;
  bool well_formed = true;
};

Parameters parse_parameters(std::string_view p) {
  Parameters out;
  int values[2] = {1, 1};
  int n = 0;
  std::string digits;
  for (std::size_t i = 0; i <= p.size(); ++i) {
    if (i == p.size() || p[i] == ';') {
      if (n < 2 && !digits.empty()) values[n] = std::stoi(digits.substr(0, 6));
      ++n;
      digits.clear();
    } else if (p[i] >= '0' && p[i] <= '9') {
      digits += p[i];
    } else {
      out.well_formed = false;
    }
  }
  if (n > 2) out.well_formed = false;  // no key has more than two numbers
  out.first = values[0];
  out.modifier_bits = values[1] - 1;
  return out;
}

bool is_parameter(char c) { return c >= 0x30 && c <= 0x3F; }
bool is_intermediate(char c) { return c >= 0x20 && c <= 0x2F; }
bool is_final(char c) { return c >= 0x40 && c <= 0x7E; }

// ESC [ or ESC O followed by parameters and a final byte; `start` is the
// index of the first byte after the introducer.
DecodedSequence decode_control(std::string_view bytes, std::size_t start, bool ss3, bool more_may_come) {
  std::size_t i = start;
  while (i < bytes.size() && is_parameter(bytes[i])) ++i;
  const std::size_t parameters_end = i;
  // rxvt ends ESC [ n $ (Shift) with a byte that is otherwise an intermediate.
  const bool rxvt_shift = !ss3 && i > start && i < bytes.size() && bytes[i] == '$';
  if (!rxvt_shift)
    while (i < bytes.size() && is_intermediate(bytes[i])) ++i;
  if (i == bytes.size()) return wait_or_discard(i, more_may_come);
  const char final = bytes[i];
  if (!rxvt_shift && !is_final(final)) return discard(i);  // broken off: what follows is new
  const std::size_t length = i + 1;
  const std::string_view params = bytes.substr(start, parameters_end - start);
  const Parameters p = parse_parameters(params);
  if (!p.well_formed || (!rxvt_shift && i > parameters_end)) return discard(length);

  if (!ss3 && (final == '~' || final == '^' || final == '$' || final == '@')) {
    int bits = final == '~' ? p.modifier_bits : final == '$' ? kShiftBit : kCtrlBit;
    return make_key(with_modifiers(find_key(kTildeKeys, p.first), bits), length);
  }
  if (Key k = find_key(kLetterKeys, final); k != key::kNone) {
    if (p.first != 1) return discard(length);
    return make_key(with_modifiers(k, p.modifier_bits), length);
  }
  if (Key k = find_key(kRxvtArrows, final); k != key::kNone)
    return make_key(with_modifiers(k, ss3 ? kCtrlBit : kShiftBit), length);
  if (ss3 && params.empty()) return make_key(find_key(kKeypadKeys, final), length);
  return discard(length);
}

}  // namespace

DecodedSequence decode_key_sequence(std::string_view bytes, bool more_may_come) {
  if (bytes.empty() || bytes[0] != kEscByte) return discard(bytes.empty() ? 0 : 1);
  if (bytes.size() == 1) return more_may_come ? DecodedSequence{} : make_key(key::kEsc, 1);
  const char second = bytes[1];
  if (second == kEscByte) return make_key(key::kEsc, 1);  // the second ESC begins anew
  if (second == '[' && bytes.size() >= 3 && bytes[2] == '[') {
    if (bytes.size() == 3) return wait_or_discard(3, more_may_come);
    return make_key(find_key(kLinuxFunctionKeys, bytes[3]), 4);
  }
  if (second == '[' || second == 'O') {
    if (bytes.size() == 2 && !more_may_come) return discard(2);  // Alt+[ or Alt+O
    return decode_control(bytes, 2, second == 'O', more_may_come);
  }
  return make_key(find_key(kAltKeys, second), 2);  // Alt+key; unknown ones are dropped
}

}  // namespace con
