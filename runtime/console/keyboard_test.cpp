// Keys through the console: type-ahead buffer, peek, timeouts and LastKey,
// Alt+C, the bell, the key script notation and its end.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/scripted_backend.h"

namespace con {
namespace {

// stuff_text fills the type-ahead buffer: next_key only peeks at its first key, wait_key takes it,
// and next_key answers kNone once the buffer is empty.
TEST(Keyboard, TypeAheadBufferBehavesLikeTheClassicOne) {
  ScriptedBackend backend;
  Console c(backend);
  c.stuff_text("Z");
  EXPECT_EQ(c.next_key(), 'Z');
  EXPECT_EQ(c.next_key(), 'Z');  // peeking does not consume
  EXPECT_EQ(c.wait_key(), 'Z');
  EXPECT_EQ(c.next_key(), key::kNone);
  c.stuff_text("AB");
  c.stuff_text("C");  // replaces what was waiting
  // A zero wait still delivers a key that is already waiting; the second call finds the buffer
  // empty and gets nullopt.
  EXPECT_EQ(c.wait_key_for(0), std::optional<Key>('C'));
  EXPECT_EQ(c.wait_key_for(0), std::nullopt);
  c.stuff_text("Q");
  c.clear_typeahead();
  // clear_typeahead drops the Q, and this backend has no script, so even a 10 wait times out.
  EXPECT_EQ(c.wait_key_for(10), std::nullopt);
}

TEST(Keyboard, TimeoutLeavesLastKeyAlone) {
  ScriptedBackend backend("k");
  Console c(backend);
  EXPECT_EQ(c.wait_key_for(1500), std::optional<Key>('k'));
  EXPECT_EQ(c.last_key(), 'k');
  // The script is spent, so this wait times out and last_key stays on the k delivered before.
  EXPECT_EQ(c.wait_key_for(1500), std::nullopt);
  EXPECT_EQ(c.last_key(), 'k');
}

TEST(Keyboard, PeekThenReadDeliversTheKeyOnce) {
  ScriptedBackend backend("xy");
  Console c(backend);
  EXPECT_EQ(c.next_key(), 'x');
  EXPECT_EQ(c.wait_key(), 'x');
  EXPECT_EQ(c.wait_key(), 'y');
  // Unlike a timed wait, wait_key past the end of the script throws ScriptEnded.
  EXPECT_THROW(c.wait_key(), ScriptEnded);
}

TEST(Keyboard, AltCEndsTheProgramUnlessCancelIsOff) {
  ScriptedBackend backend("{AltC}{AltC}");
  Console c(backend);
  // With cancel on, Alt+C throws Cancelled instead of being returned; once it is off, the second
  // one comes through as kAltC.
  EXPECT_THROW(c.wait_key(), Cancelled);
  c.settings().cancel = false;
  EXPECT_EQ(c.wait_key(), key::kAltC);
}

TEST(Keyboard, BellIsCounted) {
  ScriptedBackend backend;
  Console c(backend);
  c.bell();
  c.bell();
  EXPECT_EQ(backend.bells(), 2);
}

TEST(Keyboard, ScriptNotation) {
  EXPECT_EQ(parse_script("12{Enter}{Esc}{PgDn}ñ"),
            (std::vector<Key>{'1', '2', key::kEnter, key::kEsc, key::kPgDn, 164}));
  // Ctrl+letter ignores case (W is 23, y is 25), F2 and F10 are -1 and -9, {#n} gives code n, and
  // {{ gives a literal brace.
  EXPECT_EQ(parse_script("{Ctrl+W}{Ctrl+y}{F1}{F2}{F10}{ShiftTab}{#302}{{x"),
            (std::vector<Key>{23, 25, 28, -1, -9, 271, 302, '{', 'x'}));
  EXPECT_EQ(parse_script("¿Ñ?"), (std::vector<Key>{168, 165, '?'}));
  EXPECT_THROW(parse_script("{Nope}"), std::invalid_argument);
  EXPECT_THROW(parse_script("{Enter"), std::invalid_argument);
}

TEST(Keyboard, ScriptSnapshotsShowWhatTheOperatorSaw) {
  ScriptedBackend backend("ab");
  Console c(backend);
  c.say(5, 5, "first");
  c.wait_key();
  c.say(5, 5, "again");
  c.wait_key();
  // The backend keeps one snapshot at each key wait, so each shows the text said just before that
  // key; lines() holds the final text.
  ASSERT_EQ(backend.snapshots().size(), 2u);
  EXPECT_EQ(backend.snapshots()[0].text(5, 5, 5), "first");
  EXPECT_EQ(backend.snapshots()[1].text(5, 5, 5), "again");
  EXPECT_EQ(backend.lines()[5].substr(0, 10), "     again");
}

}  // namespace
}  // namespace con
