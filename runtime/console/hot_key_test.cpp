// Hot keys during READ: checked before the field sees the key, the typed
// edit assigned before the handler, the field redisplayed after it with the
// cursor column kept, the wipe surviving an untouched field, ending the READ
// with and without VALID, nested READs with no recursion guard.
#include <gtest/gtest.h>

#include "console/test_form.h"

namespace con::test {
namespace {

// h is declared before list, so the console list receives is already constructed. The VALID lambda
// captures this, so a HotForm must stay in place once add_fields has run. valid_ok is read on each
// VALID call, and each call is counted.
struct HotForm {
  explicit HotForm(const char* keys) : h(keys), list(h.console) {}
  void add_fields() {
    GetOptions o;
    o.name = "n";
    o.valid = [this] {
      ++valids;
      return valid_ok;
    };
    list.add(kRowA, kCol, &n, "99,999.99", o);
    list.add(kRowB, kCol, &b);
  }
  Harness h;
  GetList list;
  double n = 1234.5;
  std::string b = std::string(5, ' ');
  int valids = 0;
  bool valid_ok = true;
};

// Handler edits alone leave result.updated false. In "7+", the typed 7 is assigned before the
// handler sees it and the field is rebuilt as 8.00 with the cursor column kept. In "+5", the field
// is still untouched after the handler, so "5" wipes it.
TEST(HotKey, HandlerSetsTheVariableAndReadShowsIt) {
  struct Case {
    const char* keys;
    std::vector<std::string> steps;
    double after;
    bool updated;
  } cases[] = {
      {"++{Enter}{Enter}", {"[ 1,235.50]@1", "[ 1,236.50]@1", "[ 1,236.50]>B"}, 1236.5, false},
      {"7+{Enter}{Enter}", {"[7     .  ]@2", "[     8.00]@2", "[     8.00]>B"}, 8, true},
      {"+5{Enter}{Enter}", {"[ 1,235.50]@1", "[5     .  ]@2", "[     5.00]>B"}, 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    HotForm f(c.keys);
    double seen = 0;
    f.h.console.bind('+', [&](HotKeyContext& ctx) {
      ASSERT_TRUE(ctx.in_read());
      EXPECT_EQ(ctx.type(), FieldType::kNumber);
      EXPECT_EQ(ctx.name(), "n");
      seen = ctx.number();
      ctx.set_value(ctx.number() + 1);
    });
    f.add_fields();
    ASSERT_TRUE(f.h.read(f.list));
    expect_steps(f.h, c.steps);
    EXPECT_DOUBLE_EQ(f.n, c.after);
    EXPECT_EQ(f.h.result.updated, c.updated);
    if (std::string(c.keys).starts_with("7")) {
      EXPECT_DOUBLE_EQ(seen, 7);
    }
  }
}

// The screen recorded for the first key already shows 99.00, drawn by redisplay before the
// handler's wait_key.
TEST(HotKey, RedisplayShowsTheValueWhileTheHandlerWaits) {
  HotForm f("+x");
  f.h.console.bind('+', [](HotKeyContext& ctx) {
    ctx.set_value(99.0);
    ctx.redisplay();
    ctx.console().wait_key();
  });
  f.add_fields();
  f.h.read(f.list);
  EXPECT_EQ(f.h.text(f.h.after(0), kRowA, kCol, 9), "    99.00");
}

// After "12" the cursor is at column 4. The handler rebuilds the field as 13.00 without moving the
// cursor, so "3" overwrites column 4, with no wipe because the field was already edited.
TEST(HotKey, CursorColumnIsKeptWhenTheFieldIsRebuilt) {
  HotForm f("12-3");
  f.h.console.bind('-', [](HotKeyContext& ctx) { ctx.set_value(13.0); });
  f.add_fields();
  f.h.read(f.list);
  expect_steps(f.h, {"[1     .  ]@2", "[12    .  ]@4", "[    13.00]@4", "[   313.00]@5"});
}

// end_read skips VALID (valids 0 although it would refuse) but keeps the typed 7.
TEST(HotKey, EndingTheReadWithoutValid) {
  HotForm f("7+");
  f.h.console.bind('+', [](HotKeyContext& ctx) { ctx.end_read(); });
  f.valid_ok = false;
  f.add_fields();
  ASSERT_TRUE(f.h.read(f.list));
  EXPECT_DOUBLE_EQ(f.n, 7);
  EXPECT_EQ(f.valids, 0);
  EXPECT_TRUE(f.h.result.updated);
  EXPECT_EQ(f.h.result.last_key, '+');
}

// A refusing VALID cancels end_read_validated and the READ continues until Esc.
TEST(HotKey, EndingTheReadWithValid) {
  HotForm refused("+{Esc}");
  refused.h.console.bind('+', [](HotKeyContext& ctx) { ctx.end_read_validated(); });
  refused.valid_ok = false;
  refused.add_fields();
  ASSERT_TRUE(refused.h.read(refused.list));
  EXPECT_EQ(refused.valids, 1);
  EXPECT_EQ(refused.h.result.last_key, key::kEsc);  // the READ went on until Esc

  HotForm accepted("+");
  accepted.h.console.bind('+', [](HotKeyContext& ctx) { ctx.end_read_validated(); });
  accepted.add_fields();
  ASSERT_TRUE(accepted.h.read(accepted.list));
  EXPECT_EQ(accepted.valids, 1);
  EXPECT_EQ(accepted.h.result.last_key, '+');
}

// The stuffed Enter is read by the same READ, so VALID runs once and the cursor moves to B.
TEST(HotKey, StuffedEnterIsProcessedByTheRead) {
  HotForm f("+");
  f.h.console.bind('+', [](HotKeyContext& ctx) { ctx.console().stuff_keys({key::kEnter}); });
  f.add_fields();
  f.h.read(f.list);
  EXPECT_EQ(f.valids, 1);
  EXPECT_EQ(f.h.backend.shown().cursor_row(), kRowB);
}

// Hot keys are checked before escape handling, so a bound Esc still runs.
TEST(HotKey, BoundEscWorksWhileReadIgnoresEsc) {
  HotForm f("{Esc}");
  f.h.console.settings().escape = false;
  bool called = false;
  f.h.console.bind(key::kEsc, [&](HotKeyContext& ctx) {
    called = true;
    ctx.end_read();
  });
  f.add_fields();
  ASSERT_TRUE(f.h.read(f.list));
  EXPECT_TRUE(called);
  EXPECT_EQ(f.h.result.last_key, key::kEsc);
}

// A handler that runs a READ of its own, like a calculator, and writes the
// result into the outer field; the key stays bound inside.
TEST(HotKey, NestedReadWithoutRecursionGuard) {
  // The second '+' arrives inside the inner READ, so the handler runs at depth 2 with the name "x"
  // and does nothing. after(3) is the screen after the Enter that ends the inner READ.
  HotForm f("+4+{Enter}{Enter}{Enter}");
  int depth = 0, max_depth = 0;
  std::vector<std::string> names;
  f.h.console.bind('+', [&](HotKeyContext& ctx) {
    ++depth;
    max_depth = std::max(max_depth, depth);
    names.push_back(ctx.name());
    if (depth == 1) {
      auto saved = ctx.console().screen().save({10, 0, 10, 20});
      double x = 0;
      GetList inner(ctx.console());
      GetOptions o;
      o.name = "x";
      inner.add(10, 2, &x, "999", o);
      read(inner);
      ctx.console().screen().restore(10, 0, saved);
      ctx.set_value(x);
    }
    --depth;
  });
  f.add_fields();
  ASSERT_TRUE(f.h.read(f.list));
  EXPECT_EQ(max_depth, 2);
  EXPECT_EQ(names, (std::vector<std::string>{"n", "x"}));
  EXPECT_DOUBLE_EQ(f.n, 4);
  EXPECT_EQ(f.h.text(f.h.after(3), kRowA, kCol, 9), "     4.00");
  EXPECT_EQ(f.h.text(f.h.after(3), 10, 2, 3), "   ");  // the inner field is gone
}

// run_hot_key returns whether a handler ran; the handler unbinds itself during its own call, so
// the second call finds nothing bound.
TEST(HotKey, UnbindingInsideTheHandlerAndOutsideARead) {
  ScriptedBackend backend;
  Console console(backend);
  int calls = 0;
  console.bind('.', [&](HotKeyContext& ctx) {
    ++calls;
    EXPECT_FALSE(ctx.in_read());
    ctx.console().unbind('.');
  });
  EXPECT_TRUE(console.run_hot_key('.'));
  EXPECT_FALSE(console.run_hot_key('.'));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(console.is_bound('.'));
}

}  // namespace
}  // namespace con::test
