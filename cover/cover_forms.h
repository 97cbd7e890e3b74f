// Pieces shared by the cover screens: the Esc and page-key handlers, the
// screen page drawn from RENTEXTO, and the "when" of a cover field.
//
// Invariant: a handler bound here is unbound by the same screen before it
// returns (unbind_form_keys), so nothing leaks into the family submenu.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/session.h"
#include "xbase/status.h"

namespace cover {

inline constexpr std::string_view kScreenKey = "1 ";
inline constexpr int kPageRecords = 18;  // title and rows 5 to 21

// State of one run of a cover screen.
struct FormState {
  bool escaped = false;  // Esc ended the editing: nothing is saved
};

bool editing(const ui::Session& s);
// Esc sets MPASA "+" and ends the current form.
void bind_escape(ui::Session& s, FormState& state);
// PgDn and PgUp beep while `blank()` holds; otherwise they end the form.
void bind_page_guard(ui::Session& s, std::function<bool()> blank);
void unbind_page_guard(ui::Session& s);
void unbind_escape(ui::Session& s);

// Draws page 1 or 2 of the cover texts: title on row 3, rows 5-21.
void show_cover_page(ui::Session& s, int page);
// "when" of an input: only in edit mode, then the hint of F_WHEN.
std::function<bool()> when_editing(ui::Session& s, int kind, std::string hint);

bool is_blank(std::string_view text);
// A failed save, as the message shown after the next prompt.
std::string failure_message(const xb::Status& st);
// A save that failed half-way: the message for the next prompt, and the
// record locks it took released.
void save_failed(ui::Session& s, const xb::Status& st);
// Closes the windows a form left open above `depth`.
void close_windows_above(ui::Session& s, std::size_t depth);

}  // namespace cover
