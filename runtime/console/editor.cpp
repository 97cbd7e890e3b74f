// The editor's view: draws the text model into its window and turns keys
// into model operations (see editor.h).
#include "console/editor.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "console/editor_text.h"

namespace con {

namespace {

// Shown on the scoreboard while insert mode is on.
constexpr std::string_view kInsertFlag = "<insert>";
// Seventeen columns, so the slot it covers on row 0 runs from col 60 to col 76.
constexpr std::string_view kAbortQuestion = "Abort Edit? (Y/N)";

using Action = std::function<void(EditorText&, bool insert)>;

// What each key does to the text; Ctrl+End shares its code with Ctrl+W and
// Ctrl+Right with Ctrl+B, so those two keep and reformat.
const std::map<Key, Action>& key_actions() {
  // Built once on first use. Ctrl+W, Esc, Ins and character keys are not in it; run and handle
  // deal with them first.
  static const std::map<Key, Action> actions = {
      {key::kLeft, [](EditorText& t, bool) { t.left(); }},
      {key::kRight, [](EditorText& t, bool) { t.right(); }},
      {key::kUp, [](EditorText& t, bool) { t.up(); }},
      {key::kDown, [](EditorText& t, bool) { t.down(); }},
      {key::kHome, [](EditorText& t, bool) { t.home(); }},
      {key::kEnd, [](EditorText& t, bool) { t.end(); }},
      {key::kPgDn, [](EditorText& t, bool) { t.page_down(); }},
      {key::kPgUp, [](EditorText& t, bool) { t.page_up(); }},
      {key::kCtrlHome, [](EditorText& t, bool) { t.window_start(); }},
      {key::kCtrlPgUp, [](EditorText& t, bool) { t.text_start(); }},
      {key::kCtrlPgDn, [](EditorText& t, bool) { t.text_end(); }},
      {key::kEnter, [](EditorText& t, bool insert) { t.enter(insert); }},
      {key::kTab, [](EditorText& t, bool insert) { t.tab(insert); }},
      {key::kBackspace, [](EditorText& t, bool) { t.backspace(); }},
      {key::kDel, [](EditorText& t, bool) { t.del(); }},
      {key::kCtrlY, [](EditorText& t, bool) { t.delete_line(); }},
      {key::kCtrlT, [](EditorText& t, bool) { t.delete_word(); }},
      {key::kCtrlB, [](EditorText& t, bool) { t.reformat_paragraph(); }},
  };
  return actions;
}

class EditorView {
 public:
  // The rectangle is inclusive, so {7, 16, 22, 75} gives a model 60 columns wide and 16 lines
  // high.
  EditorView(Console& console, std::string_view text, const Rect& area)
      : console_(console),
        area_(area),
        model_(text, area.right - area.left + 1, area.bottom - area.top + 1) {}

  // Runs until Ctrl+W (the text) or Esc (nothing).
  std::optional<std::string> run() {
    // With insert off the scoreboard is left as it was.
    if (console_.settings().insert) show_insert_flag();
    for (;;) {
      // Redrawn before every wait; wait_key presents the screen.
      draw();
      Key k = console_.wait_key();
      if (k == key::kCtrlW) return model_.text();
      if (k == key::kEsc) {
        if (abort_confirmed()) return std::nullopt;
        continue;
      }
      handle(k);
    }
  }

 private:
  void handle(Key k) {
    // Bound keys come before Ins, typing and the editing keys, but not before Ctrl+W and Esc,
    // which run checks first.
    if (console_.is_bound(k)) {
      console_.run_hot_key(k);
      return;
    }
    if (k == key::kIns) {
      // This flips the console's own flag, so the mode outlives the editor and READ sees it. It
      // shows "<insert>" rather than the console's "Ins".
      console_.settings().insert = !console_.settings().insert;
      show_insert_flag();
      return;
    }
    bool insert = console_.settings().insert;
    if (is_char_key(k)) {
      model_.type(static_cast<char>(k), insert);
      return;
    }
    auto action = key_actions().find(k);
    // Keys that are neither bound nor in the table are ignored.
    if (action != key_actions().end()) action->second(model_, insert);
  }

  // Esc leaves at once when nothing changed or the scoreboard is off;
  // otherwise Y confirms and any other key goes back to editing.
  bool abort_confirmed() {
    if (!model_.changed() || !console_.settings().scoreboard) return true;
    Rect slot{kScoreboardRow, kScoreboardCol, kScoreboardRow,
              kScoreboardCol + static_cast<int>(kAbortQuestion.size()) - 1};
    // The cells under the question are saved so that a "no" answer puts row 0 back exactly.
    SavedRegion under = console_.screen().save(slot);
    console_.scoreboard(kAbortQuestion);
    Key answer = console_.wait_key();
    // Any answer other than Y is consumed here and never typed into the text.
    if (answer == 'Y' || answer == 'y') return true;
    console_.screen().restore(slot.top, slot.left, under);
    return false;
  }

  void show_insert_flag() {
    console_.scoreboard(console_.settings().insert ? kInsertFlag : std::string(kInsertFlag.size(), ' '));
  }

  void draw() {
    Screen& screen = console_.screen();
    int width = model_.width();
    for (int r = 0; r < model_.height(); ++r) {
      int line = model_.top() + r;
      // Rows past the last line are drawn blank, and every row is padded to the full width so no
      // old text stays visible.
      std::string text = line < model_.line_count() ? model_.line(line).text : std::string();
      text.resize(width, ' ');
      screen.write(area_.top + r, area_.left, text, console_.colours().standard);
    }
    // The cursor column may equal the width, after a full line; it is shown on the last column of
    // the window.
    int col = std::min(model_.cursor_column(), width - 1);
    screen.set_cursor(area_.top + model_.cursor_line() - model_.top(), area_.left + col);
  }

  Console& console_;
  Rect area_;
  EditorText model_;
};

}  // namespace

EditResult edit_text(Console& console, std::string_view text, const Rect& area) {
  std::optional<std::string> kept = EditorView(console, text, area).run();
  // On Esc the caller's original bytes come back, not the model's re-joined text.
  if (!kept) return {std::string(text), false};
  return {std::move(*kept), true};
}

}  // namespace con
