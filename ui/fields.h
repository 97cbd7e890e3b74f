// Input fields with their hint on the message line, and the hot keys that
// end a form with a special value.
//
// Hot keys are bound on the console for the whole session; a key bound for
// one field is unbound by that field's VALID (F_NADA) or by its handler, so
// it never leaks into the next field. Handlers take the session and the
// console's hot key context (the active field).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/get.h"
#include "ui/session.h"

namespace ui {

// Adds a field for `var` to GETLIST at row, col with the picture; `when` runs
// before the cursor enters (false skips the field), `valid` when it leaves
// (false keeps the cursor). The field is shown at once; the caller runs the
// form with READ later.
con::Get& F_GET(Session& s, int row, int col, con::VarRef var, std::string_view picture,
                std::function<bool()> when = {}, std::function<bool()> valid = {},
                std::string name = {});

// Runs the fields of GETLIST (the classic READ); GETLIST is empty afterwards.
con::ReadResult F_READ(Session& s);

// The usual "when": clears the message line and shows the hint of its kind
// (0 to 5), binding "." or "+" where the kind asks. Always true.
bool F_WHEN(Session& s, int kind, std::string_view text);
// Unbinds the hot keys named in text: "[.]", "[+]", "[-]". Always true.
bool F_NADA(Session& s, std::string_view text);
// An empty value clears the rectangle and ends the form (an empty key field
// ends the entry of its line). Unbinds "." first. Always true. The running
// READ ends as the VALID returns, whatever key left the field, and its last
// showing of the fields leaves the rectangle clear.
bool F_NULO(Session& s, const con::Value& value, int top, int left, int bottom, int right);

// Hot key handlers.
void F_SALTO(Session& s, con::HotKeyContext& ctx);
void F_SETMENU(Session& s, con::HotKeyContext& ctx);
void F_ESCAPE(Session& s, con::HotKeyContext& ctx);
void F_SETVALID(Session& s, con::HotKeyContext& ctx);

// Binds key to a handler of this file (or any handler taking the session).
void bind_key(Session& s, con::Key key, void (*handler)(Session&, con::HotKeyContext&));

}  // namespace ui
