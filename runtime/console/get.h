// Input fields (GET) and the form that runs them (READ).
//
// A field is bound to a variable of the program (text in code page 850,
// number, date, logical) through a pointer that must outlive the form. A
// field is painted as soon as it is added; READ edits the fields in order,
// assigns a field's variable only when the cursor leaves it (or before a hot
// key handler runs) and, when it ends, paints every field inactive and
// empties the list. The key-by-key behaviour (pictures, first-key wipe,
// confirm mode, WHEN/VALID, navigation) is that of the classic consoles the
// operators know.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/date.h"
#include "console/console.h"

namespace con {

using VarRef = std::variant<std::string*, double*, rt::Date*, bool*>;
using Value = std::variant<std::string, double, rt::Date, bool>;
enum class FieldType { kText, kNumber, kDate, kLogical };

FieldType type_of(const VarRef& var);
Value read_var(const VarRef& var);
void write_var(const VarRef& var, const Value& value);

struct GetOptions {
  std::function<bool()> when;   // empty: always enterable
  std::function<bool()> valid;  // empty: always accepted
  std::string name;             // the variable's name, for hot key handlers
  std::string colour;           // "inactive,active" pair string; empty: console colours
};

struct Get {
  int row = 0, col = 0;
  VarRef var;
  std::string picture;  // code page 850
  GetOptions options;
};

// The text a field shows for its variable when it does not have the cursor.
std::string field_display(const Get& get, const Settings& settings);

class GetList {
 public:
  explicit GetList(Console& console) : console_(console) {}
  // Adds a field and paints it in the inactive colour.
  Get& add(int row, int col, VarRef var, std::string_view picture = {}, GetOptions options = {});
  std::size_t size() const { return gets_.size(); }
  Get& operator[](std::size_t i) { return *gets_[i]; }
  void clear() { gets_.clear(); }
  Console& console() { return console_; }
  // Repaints every field inactive (as READ leaves them).
  void display_all();

 private:
  Console& console_;
  std::vector<std::unique_ptr<Get>> gets_;
};

struct ReadResult {
  bool updated = false;  // some field was assigned a changed value by typing
  Key last_key = key::kNone;
};

// Runs the form; returns when a key ends it. The list is empty afterwards.
ReadResult read(GetList& list);

class ReadSession;

// What a hot key handler sees. Outside a READ there is no active field:
// in_read() is false and the field calls must not be used.
class HotKeyContext {
 public:
  HotKeyContext(Console& console, Key key, ReadSession* read) : console_(console), key_(key), read_(read) {}
  Console& console() { return console_; }
  Key key() const { return key_; }
  bool in_read() const { return read_ != nullptr; }

  // The active field: its variable's type, name and value. A value set here
  // is shown by READ when the handler returns (the cursor column is kept).
  FieldType type() const;
  const std::string& name() const;
  Value value() const;
  double number() const { return std::get<double>(value()); }
  void set_value(const Value& value);
  // Shows the field from its variable now (READ does it anyway when the
  // handler returns), for handlers that wait for keys themselves.
  void redisplay();
  // Ends the READ when the handler returns, without running the field's
  // VALID (the classic CLEAR GETS): Console::end_read() on this READ.
  void end_read() { console_.end_read(); }
  // Ends the READ when the handler returns if the field's VALID accepts it;
  // otherwise the READ goes on in the field.
  void end_read_validated() { console_.end_read(EndRead{.validated = true, .keep_clear = std::nullopt}); }

 private:
  Console& console_;
  Key key_;
  ReadSession* read_;
};

}  // namespace con
