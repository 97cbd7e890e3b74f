// The terminals' key sequences, byte by byte: each decodes to its key with
// its whole length, an unknown one is dropped whole, a lone ESC is Esc, and
// a sequence still arriving asks for more.
#include "console/key_sequences.h"

#include <gtest/gtest.h>

#include <string>

namespace con {
namespace {

using Kind = DecodedSequence::Kind;

struct Case {
  const char* bytes;  // after the leading ESC
  Key key;
  const char* terminal;
};

// A sequence typed on its own: the key, using every byte.
const Case kSequences[] = {
    {"[1~", key::kHome, "tmux/screen, Linux console, PuTTY"},
    {"[4~", key::kEnd, "tmux/screen, Linux console, PuTTY"},
    {"[7~", key::kHome, "rxvt"},
    {"[8~", key::kEnd, "rxvt"},
    {"[H", key::kHome, "xterm"},
    {"[F", key::kEnd, "xterm"},
    {"OH", key::kHome, "xterm, application mode"},
    {"OF", key::kEnd, "xterm, application mode"},
    {"[2~", key::kIns, "all"},
    {"[3~", key::kDel, "all"},
    {"[5~", key::kPgUp, "all"},
    {"[6~", key::kPgDn, "all"},
    {"[A", key::kUp, "all"},
    {"OB", key::kDown, "application mode"},
    {"[C", key::kRight, "all"},
    {"[D", key::kLeft, "all"},
    {"[Z", key::kShiftTab, "xterm"},
    {"OP", key::kF1, "xterm, PuTTY xterm mode"},
    {"OS", key::f(4), "xterm"},
    {"[[A", key::kF1, "Linux console"},
    {"[[E", key::f(5), "Linux console"},
    {"[11~", key::kF1, "rxvt, PuTTY"},
    {"[14~", key::f(4), "rxvt, PuTTY"},
    {"[15~", key::f(5), "xterm"},
    {"[17~", key::f(6), "xterm"},
    {"[21~", key::f(10), "xterm"},
    {"[23~", -40, "F11"},
    {"[24~", -41, "F12"},
    {"[1;5H", key::kCtrlHome, "xterm Ctrl+Home"},
    {"[1;5F", key::kCtrlEnd, "xterm Ctrl+End"},
    {"[5;5~", key::kCtrlPgUp, "xterm Ctrl+PgUp"},
    {"[6;5~", key::kCtrlPgDn, "xterm Ctrl+PgDn"},
    {"[1;5D", key::kCtrlLeft, "xterm Ctrl+Left"},
    {"[1;5C", key::kCtrlRight, "xterm Ctrl+Right"},
    {"[3;5~", key::kCtrlDel, "xterm Ctrl+Del"},
    {"[1;2A", key::kUp, "Shift+Up is Up"},
    {"[1;3H", key::kHome, "Alt+Home is Home"},
    {"[2;5~", key::kIns, "Ctrl+Ins is Ins"},
    {"[1;2P", -10, "xterm Shift+F1"},
    {"[21;2~", -19, "xterm Shift+F10"},
    {"[1;5P", key::kF1, "Ctrl+F1 is F1"},
    {"[25~", -12, "Linux console Shift+F3"},
    {"[7^", key::kCtrlHome, "rxvt Ctrl+Home"},
    {"[8^", key::kCtrlEnd, "rxvt Ctrl+End"},
    {"[7$", key::kHome, "rxvt Shift+Home"},
    {"[11$", -10, "rxvt Shift+F1"},
    {"Oa", key::kCtrlUp, "rxvt Ctrl+Up"},
    {"Od", key::kCtrlLeft, "rxvt Ctrl+Left"},
    {"[b", key::kDown, "rxvt Shift+Down"},
    {"Ok", '+', "keypad +"},
    {"Om", '-', "keypad -"},
    {"Ou", '5', "keypad 5"},
    {"OM", key::kEnter, "keypad Enter"},
    {"c", key::kAltC, "Alt+C"},
    {"X", key::kAltX, "Alt+X"},
};

TEST(KeySequences, EachSequenceIsItsKeyWholly) {
  for (const Case& c : kSequences) {
    const std::string bytes = std::string("\x1b") + c.bytes;
    const DecodedSequence d = decode_key_sequence(bytes + "z", true);  // a typed letter follows
    EXPECT_EQ(d.kind, Kind::key) << c.bytes << " (" << c.terminal << ")";
    EXPECT_EQ(d.key, c.key) << c.bytes << " (" << c.terminal << ")";
    EXPECT_EQ(d.length, bytes.size()) << c.bytes << " (" << c.terminal << ")";
  }
}

TEST(KeySequences, EveryShorterPartAsksForMore) {
  for (const Case& c : kSequences) {
    const std::string bytes = std::string("\x1b") + c.bytes;
    for (std::size_t n = 1; n < bytes.size(); ++n)
      EXPECT_EQ(decode_key_sequence(bytes.substr(0, n), true).kind, Kind::more) << c.bytes << " cut at " << n;
  }
}

TEST(KeySequences, UnknownSequencesAreDroppedWhole) {
  struct Dropped {
    const char* bytes;
    std::size_t length;
  };
  const Dropped cases[] = {
      {"[9~", 4},       {"[99~", 5},     {"[1;5X", 6},   {"[?1h", 5},  {"[2 q", 5},   {"OG", 3},
      {"[[Z", 4},       {"[200~", 6},    {"[3;5;7~x", 8}, {"a", 2},     {"1", 2},      {"\r", 2},
      {"[E", 3},        {"[G", 3},       {"[2H", 4},
  };
  for (const Dropped& c : cases) {
    const DecodedSequence d = decode_key_sequence(std::string("\x1b") + c.bytes, true);
    EXPECT_EQ(d.kind, Kind::discard) << c.bytes;
    EXPECT_EQ(d.length, c.length) << c.bytes;
  }
}

TEST(KeySequences, EscAloneAndSequencesCutShortByTheWait) {
  struct Cut {
    const char* bytes;
    Kind kind;
    Key key;
    std::size_t length;
  };
  const Cut cases[] = {
      {"\x1b", Kind::key, key::kEsc, 1},           // Esc pressed alone
      {"\x1b\x1b", Kind::key, key::kEsc, 1},       // Esc twice: the second begins anew
      {"\x1b\x1b[1~", Kind::key, key::kEsc, 1},    // Esc, then Home
      {"\x1b[", Kind::discard, key::kNone, 2},     // Alt+[
      {"\x1bO", Kind::discard, key::kNone, 2},     // Alt+O
      {"\x1b[1", Kind::discard, key::kNone, 3},    // broken off
      {"\x1b[1;", Kind::discard, key::kNone, 4},
  };
  for (const Cut& c : cases) {
    const DecodedSequence d = decode_key_sequence(c.bytes, false);
    EXPECT_EQ(d.kind, c.kind) << c.bytes + 1;
    EXPECT_EQ(d.key, c.key) << c.bytes + 1;
    EXPECT_EQ(d.length, c.length) << c.bytes + 1;
  }
}

TEST(KeySequences, ASequenceBrokenByAnotherEscOrALetterEndsBeforeIt) {
  // ESC [ 1 then ESC: the first is dropped, the second ESC is left to follow.
  DecodedSequence d = decode_key_sequence("\x1b[1\x1b[4~", true);
  EXPECT_EQ(d.kind, Kind::discard);
  EXPECT_EQ(d.length, 3u);
  // A non-ASCII character (passed as a high byte) ends a sequence too.
  d = decode_key_sequence("\x1b[2\xa4", true);
  EXPECT_EQ(d.kind, Kind::discard);
  EXPECT_EQ(d.length, 3u);
  // Noise that never ends is dropped once too long to be a key.
  d = decode_key_sequence("\x1b[" + std::string(40, '1'), true);
  EXPECT_EQ(d.kind, Kind::discard);
}

}  // namespace
}  // namespace con
