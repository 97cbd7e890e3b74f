// Input fields, hints and the form-ending hot keys (see fields.h).
#include "ui/fields.h"

#include <array>
#include <utility>

#include "common/cp850.h"
#include "ui/calculator.h"
#include "ui/windows.h"

namespace ui {

namespace {

bool mentions(std::string_view text, std::string_view what) {
  return text.find(what) != std::string_view::npos;
}

bool is_empty(const con::Value& value) {
  if (auto* text = std::get_if<std::string>(&value)) {
    return text->find_first_not_of(' ') == std::string::npos;
  }
  if (auto* number = std::get_if<double>(&value)) return *number == 0;
  if (auto* date = std::get_if<rt::Date>(&value)) return *date == rt::Date{};
  return false;
}

// What F_SETMENU stores for each key, by the type of the field's variable.
struct MenuValue {
  con::Key key;
  double number;
  const char* text;
};
constexpr std::array<MenuValue, 5> kMenuValues{{
    {'+', 999, "+"},
    {'-', -1, "-"},
    {con::key::kEnd, -1, "-"},
    {'.', 0, "."},
    {con::key::kIns, 9999, "I"},
}};

// Keys F_ESCAPE takes away from the form.
constexpr std::array<con::Key, 14> kEscapeUnbinds{
    '+', '-', '.', con::key::kPgDn, con::key::kPgUp, con::key::kHome, con::key::kEnd,
    con::key::kIns, con::key::kDel, con::key::kUp, con::key::kDown, con::key::kLeft,
    con::key::kRight, con::key::kEsc};

// The hint F_WHEN shows before its text, and whether it binds "." always,
// only when the text offers "[.] Salto", or never.
enum class Dot { never, always, if_offered };
struct WhenKind {
  const char* hint;
  Dot dot;
  bool calculator;
};
constexpr std::array<WhenKind, 6> kWhenKinds{{
    {nullptr, Dot::never, false},
    {"", Dot::if_offered, false},
    {"En blanco no hay. [.] Salto", Dot::always, false},
    {"Dato obligatorio", Dot::if_offered, false},
    {"(+) Calculadora", Dot::never, true},
    {"[ ] Borra Línea /[+] Avanza /[-] Retrocede /[.] Acaba Pantalla", Dot::never, false},
}};

}  // namespace

void bind_key(Session& s, con::Key key, void (*handler)(Session&, con::HotKeyContext&)) {
  s.console.bind(key, [&s, handler](con::HotKeyContext& ctx) { handler(s, ctx); });
}

con::Get& F_GET(Session& s, int row, int col, con::VarRef var, std::string_view picture,
                std::function<bool()> when, std::function<bool()> valid, std::string name) {
  con::GetOptions options;
  options.when = std::move(when);
  options.valid = std::move(valid);
  options.name = std::move(name);
  return s.GETLIST.add(row, col, var, picture, std::move(options));
}

con::ReadResult F_READ(Session& s) { return con::read(s.GETLIST); }

bool F_WHEN(Session& s, int kind, std::string_view text) {
  clear_message_line(s);
  if (kind < 0 || kind >= static_cast<int>(kWhenKinds.size())) return true;
  const WhenKind& k = kWhenKinds[kind];
  if (k.hint == nullptr) return true;
  s.console.say(kMessageRow, kPromptCol, rt::cp850(k.hint) + std::string(text));
  bool dot = k.dot == Dot::always || (k.dot == Dot::if_offered && mentions(text, "[.] Salto"));
  if (dot) bind_key(s, '.', F_SALTO);
  if (k.calculator) bind_key(s, '+', F_CALCULA);
  return true;
}

bool F_NADA(Session& s, std::string_view text) {
  constexpr std::array<std::pair<std::string_view, con::Key>, 3> kNamed{{
      {"[.]", '.'}, {"[+]", '+'}, {"[-]", '-'}}};
  for (const auto& [name, key] : kNamed) {
    if (mentions(text, name)) s.console.unbind(key);
  }
  return true;
}

bool F_NULO(Session& s, const con::Value& value, int top, int left, int bottom, int right) {
  s.console.unbind('.');
  if (!is_empty(value)) return true;
  const con::Rect line{top, left, bottom, right};
  s.console.clear_rect(line);
  s.console.end_read(con::EndRead{.validated = false, .keep_clear = line});  // READ's last showing leaves it clear
  return true;
}

void F_SALTO(Session& s, con::HotKeyContext& ctx) {
  s.console.unbind('.');
  ctx.end_read();
  s.M_SALTO = "+";
}

void F_SETMENU(Session& s, con::HotKeyContext& ctx) {
  if (!ctx.in_read()) return;
  for (const MenuValue& v : kMenuValues) {
    if (v.key != ctx.key()) continue;
    if (ctx.type() == con::FieldType::kNumber) {
      ctx.set_value(v.number);
    } else {
      ctx.set_value(std::string(v.text));
    }
    ctx.end_read();
    return;
  }
  write_aviso(s);  // PgDn, PgUp: the form goes on
}

void F_ESCAPE(Session& s, con::HotKeyContext& ctx) {
  s.MPASA = "+";
  ctx.end_read();
  for (con::Key k : kEscapeUnbinds) s.console.unbind(k);
  s.MOPCION = "-";
}

void F_SETVALID(Session& s, con::HotKeyContext& ctx) {
  s.M_ULTIMA_T = ctx.key();
  ctx.end_read();
}

}  // namespace ui
