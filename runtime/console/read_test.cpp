// READ navigation: which field has the cursor after each key, which WHEN and
// VALID conditions ran, and what the READ leaves behind (LastKey, Updated).
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "console/test_form.h"

namespace con::test {
namespace {

// There is one entry per delivered key, checked against the state when the READ next waits or
// ends.
struct Step {
  std::string where;  // "1".."4" for the field with the cursor, "end" when READ ended
  std::string log;    // conditions run while the key was handled, "W2- V1+ …"
};

// Fields in the sets are numbered 1..4; last_key and updated are checked only when the READ ended.
struct NavCase {
  const char* name;
  const char* keys;
  std::string start_log;
  std::vector<Step> steps;
  Key last_key = key::kNone;  // checked when the READ ends
  bool updated = false;
  bool read_exit = false;
  std::set<int> when_false = {};
  std::set<int> valid_needs_text = {};  // VALID fails while the field is blank
};

// Four 5-character text fields on rows 5..8; every condition logs itself
// with the number of keys delivered so far.
void run_case(const NavCase& c) {
  SCOPED_TRACE(std::string(c.name) + ": " + c.keys);
  Harness h(c.keys);
  h.console.settings().read_exit = c.read_exit;
  std::array<std::string, 4> vars;
  // Fields start blank, so a field listed in valid_needs_text fails VALID until something is typed
  // into it.
  vars.fill(std::string(5, ' '));
  std::vector<std::pair<std::size_t, std::string>> log;
  GetList list(h.console);
  for (int i = 0; i < 4; ++i) {
    GetOptions o;
    // i is captured by value so each condition keeps its own field number; everything else is
    // shared by reference.
    o.when = [&, i] {
      bool ok = !c.when_false.count(i + 1);
      // The snapshot count serves as the number of keys delivered, because the backend takes one
      // snapshot per key wait.
      log.emplace_back(h.backend.snapshots().size(), "W" + std::to_string(i + 1) + (ok ? "+" : "-"));
      return ok;
    };
    o.valid = [&, i] {
      bool ok = !c.valid_needs_text.count(i + 1) || vars[i] != std::string(5, ' ');
      log.emplace_back(h.backend.snapshots().size(), "V" + std::to_string(i + 1) + (ok ? "+" : "-"));
      return ok;
    };
    list.add(5 + i, 10, &vars[i], "", o);
  }
  // The checks below take this as whether the READ ended: an "end" step requires it.
  bool ended = h.read(list);
  // Joins, in order, the entries logged while a given number of keys had been delivered; Enter on
  // field 1 of four gives "V1+ W2+".
  auto log_of = [&](std::size_t keys_delivered) {
    std::string s;
    for (const auto& [n, entry] : log)
      if (n == keys_delivered) s += (s.empty() ? "" : " ") + entry;
    return s;
  };
  EXPECT_EQ(log_of(0), c.start_log);
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    EXPECT_EQ(log_of(i + 1), step.log) << "key " << i + 1;
    if (step.where == "end") {
      EXPECT_TRUE(ended && i + 1 == c.steps.size()) << "key " << i + 1 << " should end the READ";
    } else {
      // Field n sits on row 4 + n, so a cursor on row 6 means field 2; h.after(i) is read here as
      // the screen after key i + 1.
      EXPECT_EQ(h.after(i).cursor_row() - 4, std::stoi(step.where)) << "key " << i + 1;
    }
  }
  if (ended) {
    EXPECT_EQ(h.result.last_key, c.last_key);
    EXPECT_EQ(h.result.updated, c.updated);
  }
}

// After steps, the fields are last_key, updated and read_exit, in that order. Without read_exit,
// Down or Up past the edge finds no field, runs the current field's WHEN again and stays (V4+
// W4+). Enter and PgUp end either way. Esc runs no VALID and leaves updated false when only its
// own field was typed in. Ctrl+End has the same code as Ctrl+W, hence kCtrlW as the last key.
TEST(Read, Navigation) {
  const NavCase cases[] = {
      {"Enter on the last field ends", "{Enter}{Enter}{Enter}{Enter}", "W1+",
       {{"2", "V1+ W2+"}, {"3", "V2+ W3+"}, {"4", "V3+ W4+"}, {"end", "V4+"}}, key::kEnter},
      {"Down on the last field stays", "{Down}{Down}{Down}{Down}", "W1+",
       {{"2", "V1+ W2+"}, {"3", "V2+ W3+"}, {"4", "V3+ W4+"}, {"4", "V4+ W4+"}}},
      {"ReadExit: Down on the last ends", "{Down}{Down}{Down}{Down}", "W1+",
       {{"2", "V1+ W2+"}, {"3", "V2+ W3+"}, {"4", "V3+ W4+"}, {"end", "V4+"}}, key::kDown, false, true},
      {"Up on the first stays, PgUp ends", "{Up}{Down}{PgUp}", "W1+",
       {{"1", "V1+ W1+"}, {"2", "V1+ W2+"}, {"end", "V2+"}}, key::kPgUp},
      {"ReadExit: Up on the first ends", "{Up}", "W1+", {{"end", "V1+"}}, key::kUp, false, true},
      {"Tab and Shift+Tab", "{Tab}{Tab}{ShiftTab}{ShiftTab}{ShiftTab}", "W1+",
       {{"2", "V1+ W2+"}, {"3", "V2+ W3+"}, {"2", "V3+ W2+"}, {"1", "V2+ W1+"}, {"1", "V1+ W1+"}}},
      {"ReadExit: Shift+Tab on the first ends", "{ShiftTab}", "W1+", {{"end", "V1+"}}, key::kShiftTab, false, true},
      {"PgDn ends", "{Down}{PgDn}", "W1+", {{"2", "V1+ W2+"}, {"end", "V2+"}}, key::kPgDn},
      {"Esc runs no VALID", "{Down}{Esc}", "W1+", {{"2", "V1+ W2+"}, {"end", ""}}, key::kEsc},
      {"Esc undoes the field it is pressed in", "x{Esc}", "W1+", {{"1", ""}, {"end", ""}}, key::kEsc},
      {"an earlier field stays assigned", "x{Enter}{Esc}", "W1+", {{"1", ""}, {"2", "V1+ W2+"}, {"end", ""}}, key::kEsc, true},
      {"Ctrl+W saves", "x{Ctrl+W}", "W1+", {{"1", ""}, {"end", "V1+"}}, key::kCtrlW, true},
      {"Ctrl+Home first field, Ctrl+End saves", "{Down}{Down}{CtrlHome}{CtrlEnd}", "W1+",
       {{"2", "V1+ W2+"}, {"3", "V2+ W3+"}, {"1", "V3+ W1+"}, {"end", "V1+"}}, key::kCtrlW},
  };
  for (const auto& c : cases) run_case(c);
}

// Moving asks WHEN of each field in the direction of travel until one agrees, so a refused field
// logs W2- on every pass. With field 4 refused, Down bounces back and asks W3 again, while Enter
// past it ends the READ; PgDn ends at once without asking any WHEN.
TEST(Read, WhenSkipsFieldsBothWays) {
  const NavCase cases[] = {
      {"field 2 not enterable", "{Enter}{Up}{Down}{Down}{Up}{Up}", "W1+",
       {{"3", "V1+ W2- W3+"}, {"1", "V3+ W2- W1+"}, {"3", "V1+ W2- W3+"}, {"4", "V3+ W4+"}, {"3", "V4+ W3+"},
        {"1", "V3+ W2- W1+"}},
       key::kNone, false, false, {2}},
      {"READ starts on the first enterable field", "{Up}", "W1- W2+", {{"2", "V2+ W1- W2+"}}, key::kNone, false, false, {1}},
      {"ReadExit: Up past an unenterable first field ends", "{Up}", "W1- W2+", {{"end", "V2+ W1-"}}, key::kUp, false,
       true, {1}},
      {"last field not enterable: Down bounces, Enter ends", "{Enter}{Enter}{Down}{Enter}", "W1+",
       {{"2", "V1+ W2+"}, {"3", "V2+ W3+"}, {"3", "V3+ W4- W3+"}, {"end", "V3+ W4-"}}, key::kEnter, false, false, {4}},
      {"ReadExit: Down past an unenterable last field ends", "{Down}{Down}{Down}", "W1+",
       {{"2", "V1+ W2+"}, {"3", "V2+ W3+"}, {"end", "V3+ W4-"}}, key::kDown, false, true, {4}},
      {"PgDn asks no WHEN of later fields", "{PgDn}", "W1+", {{"end", "V1+"}}, key::kPgDn, false, false, {2}},
  };
  for (const auto& c : cases) run_case(c);
}

// Field 2's VALID fails while the field is blank, so every key but Esc runs it and leaves the
// cursor there. Typing logs nothing, and Enter assigns the typed buffer before VALID, so V2 sees
// the x and passes. With read_exit, a failing VALID also stops Up from ending the READ.
TEST(Read, ValidBlocksEveryMoveButEsc) {
  const NavCase cases[] = {
      {"blocked", "{Enter}{Enter}{Down}{Up}{Tab}{ShiftTab}{PgDn}{Ctrl+W}{CtrlHome}{Esc}", "W1+",
       {{"2", "V1+ W2+"}, {"2", "V2-"}, {"2", "V2-"}, {"2", "V2-"}, {"2", "V2-"}, {"2", "V2-"}, {"2", "V2-"},
        {"2", "V2-"}, {"2", "V2-"}, {"end", ""}},
       key::kEsc, false, false, {}, {2}},
      {"typing makes it pass", "{Enter}x{Enter}", "W1+", {{"2", "V1+ W2+"}, {"2", ""}, {"3", "V2+ W3+"}}, key::kNone,
       false, false, {}, {2}},
      {"VALID runs on Up on the first field", "{Up}", "W1+", {{"1", "V1-"}}, key::kNone, false, true, {}, {1}},
  };
  for (const auto& c : cases) run_case(c);
}

// Typing 5 replaces the shown 123; Enter assigns 5, VALID rejects it and the field restarts, so 7
// empties the field again first. Esc writes back the 123 held on entry, and updated stays false
// because Esc drops the visit's change.
TEST(Read, FailedValidOnANumberRearmsTheWipeAndEscRestores) {
  Harness h("5{Enter}7{Esc}");
  double n = 123;
  std::string b(5, ' ');
  GetList list(h.console);
  GetOptions over_100;
  over_100.valid = [&] { return n > 100; };
  list.add(kRowA, kCol, &n, "999", over_100);
  list.add(kRowB, kCol, &b);
  ASSERT_TRUE(h.read(list));
  expect_steps(h, {"[5  ]@2", "[  5]@1", "[7  ]@2"});
  EXPECT_EQ(n, 123);
  EXPECT_FALSE(h.result.updated);
}

// An empty key field ends the entry of its line: VALID itself ends the READ.
TEST(Read, ValidCanEndTheRead) {
  Harness h("x{Down}");
  std::string a(3, ' '), b(3, ' ');
  int whens_of_b = 0;
  GetList list(h.console);
  GetOptions oa, ob;
  // end_read records the request on the running READ; after VALID passes, leaving sees the request
  // and ends without looking for the next field, so B's WHEN never runs.
  oa.valid = [&] {
    h.console.end_read();
    return true;
  };
  ob.when = [&] { return ++whens_of_b > 0; };
  list.add(kRowA, kCol, &a, "", oa);
  list.add(kRowB, kCol, &b, "", ob);
  ASSERT_TRUE(h.read(list));
  EXPECT_EQ(a, "x  ");
  EXPECT_EQ(whens_of_b, 0);
  // The x was assigned when A was left, so the READ counts as updated and keeps Down as its last
  // key.
  EXPECT_TRUE(h.result.updated);
  EXPECT_EQ(h.result.last_key, key::kDown);
  // RunningRead puts back the READ it interrupted once this one ends; none was running here.
  EXPECT_EQ(h.console.running_read(), nullptr);
}

TEST(Read, FillingTheLastFieldEndsWithTheTypedKey) {
  // Each one-character field is filled by a single typed key, which moves the cursor on; filling
  // the last field ends the READ with that key as the last key.
  Harness h("ab");
  std::string a(1, ' '), b(1, ' ');
  GetList list(h.console);
  list.add(kRowA, kCol, &a);
  list.add(kRowB, kCol, &b);
  ASSERT_TRUE(h.read(list));
  EXPECT_EQ(h.result.last_key, 'b');
  EXPECT_TRUE(h.result.updated);
  EXPECT_EQ(a + b, "ab");
  EXPECT_EQ(list.size(), 0u);  // READ empties the form
}

TEST(Read, Colours) {
  struct Case {
    const char* colour;
    bool monochrome;
  } cases[] = {{"N/W,GR+/B+,,,W/B", false}, {"N/W,GR+/B", false}, {"N/W,GR+/B+,,,W/B", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    Harness h("{Enter}{Enter}");
    h.console.set_monochrome(c.monochrome);
    ASSERT_TRUE(h.console.set_colour(c.colour));
    const ColourSet& cs = h.console.colours();
    std::string a(3, ' '), b(3, ' ');
    GetList list(h.console);
    list.add(kRowA, kCol, &a);
    list.add(kRowB, kCol, &b);
    // Painted as soon as declared, inactive.
    EXPECT_EQ(h.console.screen().at(kRowA, kCol).attr, cs.inactive_field());
    h.read(list);
    const Screen& during = h.after(0);  // cursor in B
    EXPECT_EQ(during.at(kRowA, kCol).attr, cs.inactive_field());
    EXPECT_EQ(during.at(kRowB, kCol + 2).attr, cs.enhanced);
    // Snapshot 0 is taken at the first key wait, with the cursor still in A, so there A is
    // enhanced and B inactive.
    const Screen& before = h.backend.snapshots()[0].screen;
    EXPECT_EQ(before.at(kRowA, kCol).attr, cs.enhanced);
    EXPECT_EQ(before.at(kRowB, kCol).attr, cs.inactive_field());
    // No field is left in the enhanced colour once the READ is over.
    EXPECT_EQ(h.backend.shown().at(kRowA, kCol).attr, cs.inactive_field());
    EXPECT_EQ(h.backend.shown().at(kRowB, kCol).attr, cs.inactive_field());
  }
  Harness mono("");
  mono.console.set_monochrome(true);
  mono.console.set_colour("N/W,GR+/B+,,,W/B");
  // In monochrome, set_colour changes nothing and the default set stays.
  EXPECT_EQ(mono.console.colours(), default_colours());
}

// A field's own colour string: while the cursor is in A its second pair shows (G/N), and once A is
// left its first pair shows (B/R).
TEST(Read, AFieldsOwnColourPair) {
  Harness h("{Enter}");
  std::string a(3, ' '), b(3, ' ');
  GetList list(h.console);
  GetOptions o;
  o.colour = "B/R,G/N";
  list.add(kRowA, kCol, &a, "", o);
  list.add(kRowB, kCol, &b);
  h.read(list);
  EXPECT_EQ(h.backend.snapshots()[0].screen.at(kRowA, kCol).attr, make_attr(kGreen, kBlack));
  EXPECT_EQ(h.after(0).at(kRowA, kCol).attr, make_attr(kBlue, kRed));
}

}  // namespace
}  // namespace con::test
