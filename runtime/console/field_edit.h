// The edit buffer of the field that has the cursor.
//
// Internal to the console library. The buffer is exactly as wide as the
// field; the cursor is always on an editable position. The variable is never
// touched here: READ asks for value() and assigns it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "console/get.h"
#include "console/picture.h"

namespace con::detail {

enum class Typed { kIgnored, kStays, kFilled };

// Display text of a number for a number template (right-aligned, commas
// between digits only, asterisks when it does not fit).
std::string format_number(double value, const std::string& tmpl);

class FieldBuffer {
 public:
  FieldBuffer(const Get& get, const Settings& settings);

  const std::string& text() const { return text_; }
  int cursor() const { return pos_; }
  int width() const { return static_cast<int>(text_.size()); }
  bool changed() const { return changed_; }
  FieldType type() const { return type_; }

  // A printable byte typed in the field.
  Typed type_char(std::uint8_t ch, bool insert);
  // Movement and editing keys; false when the key is none of them.
  bool edit(Key k);
  // The buffer as a value for the variable; nothing for an impossible date.
  std::optional<Value> value() const;
  // Rebuilds the buffer from the variable; `keep_cursor` keeps the column.
  void reload(bool keep_cursor);
  // Cursor on the first position; numbers get the first-key wipe again.
  void restart();

 private:
  void load();
  void wipe();
  int first() const;
  int last() const;
  int next_editable(int from) const;  // -1 when none
  int prev_editable(int from) const;  // -1 when none
  std::pair<int, int> group(int at) const;
  void delete_at(int at);
  Typed advance();
  Typed type_number(std::uint8_t ch, bool insert);
  // Puts the character at the cursor (shifting the group right when
  // inserting) and moves on.
  Typed put(std::uint8_t ch, bool insert);
  void decimal_point();
  void blank_to_end();
  void delete_word();
  void word_left();
  void word_right();
  int end_of_text() const;
  double number_value() const;
  std::optional<rt::Date> date_value() const;
  std::string text_value() const;

  const Get& get_;
  const Settings& settings_;
  FieldType type_;
  Picture picture_;
  std::vector<Slot> slots_;
  std::string text_;
  int pos_ = 0;
  bool changed_ = false;
  bool wipe_armed_ = false;
  bool wiped_ = false;  // this visit started by wiping: insert acts as overwrite
};

}  // namespace con::detail

namespace con::detail {

// What the field shows for a buffer text (the @E swap of point and comma).
std::string shown_text(const Get& get, std::string text);
// Paints a field's text in its active or inactive colour.
void paint_field(Console& console, const Get& get, const std::string& text, bool active);

}  // namespace con::detail
