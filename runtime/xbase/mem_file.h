// Memory-variable files (.MEM): named values of type C (text), N (number
// with display width and decimals), D (date) and L (logical) saved to and
// restored from one file.
//
// Invariants: a variable name is upper case and at most 10 characters; a
// text holds at most 65534 characters (its stored length counts a closing
// zero byte). Restoring keeps every variable of the file, known to the
// program or not, with its width and decimals, so that saving writes it back
// unchanged. A damaged or truncated file is an error value; nothing of it is
// taken.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "common/date.h"
#include "xbase/status.h"

namespace xb::mem {

inline constexpr std::size_t kMaxNameLength = 10;
inline constexpr std::size_t kMaxTextLength = 65534;

struct Number {
  double value = 0;
  std::uint8_t width = 10;  // integer width, plus decimals + 1 when there are decimals
  std::uint8_t decimals = 0;

  // A number held the way the program holds literals: integer width 10.
  static Number of(double value, std::uint8_t decimals = 0);
  bool operator==(const Number&) const = default;
};

// A date is distinct from a number in the file, so it is its own type here.
struct DateValue {
  rt::Date day = rt::kEmptyDate;
  bool operator==(const DateValue&) const = default;
};

using Value = std::variant<std::string, Number, DateValue, bool>;

// The variables of a program, by name (stored upper case).
class Vars {
 public:
  // Sets (or replaces) a variable; refused for a name that is empty, longer
  // than 10 characters or holds a control character or a blank, and for a
  // text longer than 65534 characters.
  Status set(std::string_view name, Value value);
  const Value* find(std::string_view name) const;
  bool erase(std::string_view name);
  std::size_t size() const { return vars_.size(); }

  // Every variable of `other` comes in, replacing those of the same name.
  void merge(const Vars& other);

  // Typed look-ups: nothing when the variable is missing or of another type.
  const std::string* text(std::string_view name) const;
  const Number* number(std::string_view name) const;
  const DateValue* date(std::string_view name) const;
  const bool* logical(std::string_view name) const;

  // In ascending name order.
  const std::map<std::string, Value>& all() const { return vars_; }

 private:
  std::map<std::string, Value> vars_;
};

// The file's bytes for the variables whose names begin with `prefix` (any
// case), in descending name order, ended by 1Ah.
std::string encode(const Vars& vars, std::string_view prefix);
Result<Vars> decode(std::string_view bytes);

// Writes the file whole (through a temporary file renamed over the old one,
// so that a station never reads a half-written file).
Status save(const std::string& path, const Vars& vars, std::string_view prefix);
Result<Vars> restore(const std::string& path);

}  // namespace xb::mem
