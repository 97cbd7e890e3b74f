// Editing rules of the active field: templates, typing, the numeric
// first-key wipe and decimal jump, group-bounded deletes, word keys, and the
// conversion of the buffer back into a value.
#include "console/field_edit.h"

#include <cctype>
#include <cstdio>

#include "common/decimal.h"
#include "common/cp850.h"

namespace con::detail {
namespace {

// ASCII digits only. Used both on typed keys and on buffer characters.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// An empty number picture gets two decimals only when the value has a fraction. 5 formats as
// "5.00", equal to "5" + ".00", so it gets ten integer digits only. 2.5 formats as "2.50", which
// no whole number followed by ".00" matches.
std::string default_number_template(double value) {
  return rt::format_fixed(value, 2) == rt::format_fixed(value, 0) + ".00" ? "9999999999" : "9999999999.99";
}

// Index of the first decimal point slot, or -1 when the template has none. Callers then treat
// every digit slot as integer part.
int point_index(const std::vector<Slot>& slots) {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i] == Slot::kPoint) return static_cast<int>(i);
  return -1;
}

// Writes the integer text s right-aligned into the digit slots before `end`;
// a separator shows "," only when a digit stands on each side of it.
void place_integer(std::string& text, const std::vector<Slot>& slots, int end, std::string_view s) {
  // Walks right to left, so text[i + 1] already holds its final character when a separator is
  // decided. Example: slots 9,999 with "12" give "   12", and with "1234" give "1,234". A '-'
  // beside the separator also leaves it blank.
  int k = static_cast<int>(s.size());
  for (int i = end - 1; i >= 0; --i) {
    if (slots[i] == Slot::kDigit) text[i] = k > 0 ? s[--k] : ' ';
    else if (slots[i] == Slot::kComma) text[i] = (k > 0 && is_digit(s[k - 1]) && is_digit(text[i + 1])) ? ',' : ' ';
  }
}

// Day, month and four-digit year in the layout of the century template "99-99-9999". The empty
// date shows blanks with the dashes kept, ten characters like the template.
std::string century_date(rt::Date d) {
  if (d == rt::kEmptyDate) return "  -  -    ";
  rt::Ymd ymd = rt::to_ymd(d);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", ymd.day % 100, ymd.month % 100, ymd.year % 10000);
  return buf;
}

// Drops every blank, so " 5" and "5 " typed in a group both read as "5".
std::string squeezed(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// Puts a two-digit year into the hundred years that start at rt::kEpoch. The year is first placed
// in kEpoch's century, then moved one century on when that falls before kEpoch.
int two_digit_year(int yy) {
  int year = rt::kEpoch / 100 * 100 + yy;
  return year < rt::kEpoch ? year + 100 : year;
}

}  // namespace

// Digit slots before the point set the integer width, and those after it set the decimals. When
// the integer text, a '-' included, is wider, every digit and comma slot shows '*' while the point
// and literals stay: "999.99" with 1234.5 gives "***.**".
std::string format_number(double value, const std::string& tmpl) {
  auto slots = number_slots(tmpl);
  std::string text = tmpl;
  int point = point_index(slots);
  int end = point < 0 ? static_cast<int>(slots.size()) : point;
  int int_digits = 0, dec_digits = 0;
  for (int i = 0; i < static_cast<int>(slots.size()); ++i)
    if (slots[i] == Slot::kDigit) (i < end ? int_digits : dec_digits)++;
  std::string s = rt::format_fixed(value, dec_digits);
  std::size_t dot = s.find('.');
  std::string int_part = s.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
  if (static_cast<int>(int_part.size()) > int_digits) {
    for (std::size_t i = 0; i < slots.size(); ++i)
      if (slots[i] == Slot::kDigit || slots[i] == Slot::kComma) text[i] = '*';
    return text;
  }
  place_integer(text, slots, end, int_part);
  std::size_t f = 0;
  // Decimals fill left to right, and any missing ones show '0'.
  for (std::size_t i = end; i < slots.size(); ++i)
    if (slots[i] == Slot::kDigit) text[i] = f < frac.size() ? frac[f++] : '0';
  return text;
}

// Fixes the template and slot kinds for the variable's type, then fills the buffer and places the
// cursor. A date's template is chosen by the century setting, whatever the picture says. A logical
// field edits only the first template character. Text without a template gets one slot per
// character of its current value.
FieldBuffer::FieldBuffer(const Get& get, const Settings& settings)
    : get_(get), settings_(settings), type_(type_of(get.var)), picture_(parse_picture(get.picture)) {
  std::string tmpl = picture_.tmpl;
  switch (type_) {
    case FieldType::kNumber:
      if (tmpl.empty()) tmpl = default_number_template(*std::get<double*>(get.var));
      picture_.tmpl = tmpl;
      slots_ = number_slots(tmpl);
      break;
    case FieldType::kDate:
      picture_.tmpl = settings.century ? "99-99-9999" : "99-99-99";
      slots_ = text_slots(picture_.tmpl);
      break;
    case FieldType::kLogical:
      if (tmpl.empty()) picture_.tmpl = "L";
      slots_ = text_slots(picture_.tmpl.substr(0, 1));
      break;
    case FieldType::kText:
      if (tmpl.empty()) {
        std::size_t n = std::get<std::string*>(get.var)->size();
        slots_.assign(n, picture_.functions.upper ? Slot::kUpper : Slot::kAny);
        picture_.tmpl.assign(n, 'X');
      } else {
        slots_ = text_slots(tmpl);
      }
      break;
  }
  load();
  restart();
}

// Fills text_ from the variable and clears changed_, leaving the cursor and wipe state to the
// callers.
void FieldBuffer::load() {
  changed_ = false;
  switch (type_) {
    case FieldType::kNumber:
      text_ = format_number(*std::get<double*>(get_.var), picture_.tmpl);
      break;
    case FieldType::kDate: {
      rt::Date d = *std::get<rt::Date*>(get_.var);
      text_ = settings_.century ? century_date(d) : rt::to_ddmmyy(d);
      break;
    }
    case FieldType::kLogical: {
      // A template starting with 'Y' or 'y' shows Y/N; any other shows T/F.
      bool yes_no = std::toupper(static_cast<unsigned char>(picture_.tmpl[0])) == 'Y';
      bool v = *std::get<bool*>(get_.var);
      text_ = yes_no ? (v ? "Y" : "N") : (v ? "T" : "F");
      break;
    }
    case FieldType::kText: {
      const std::string& s = *std::get<std::string*>(get_.var);
      text_ = picture_.tmpl;
      std::size_t k = 0;
      // With raw_literals the variable holds only the editable characters, so k walks it while
      // literal positions are skipped. Without it, position i of the variable maps to position i
      // of the field, and literal positions keep the template's character. Missing characters show
      // blanks.
      for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] == Slot::kLiteral && picture_.functions.raw_literals) continue;
        std::size_t from = picture_.functions.raw_literals ? k++ : i;
        if (slots_[i] != Slot::kLiteral) text_[i] = from < s.size() ? s[from] : ' ';
      }
      break;
    }
  }
}

void FieldBuffer::restart() {
  pos_ = first();
  // Only numbers, and text with the wipe_first function, start armed: the first accepted key then
  // blanks the field before it is placed.
  wipe_armed_ = type_ == FieldType::kNumber || (type_ == FieldType::kText && picture_.functions.wipe_first);
  wiped_ = false;
}

void FieldBuffer::reload(bool keep_cursor) {
  // Unlike restart(), leaves the wipe flags as they were.
  load();
  if (!keep_cursor) pos_ = first();
}

int FieldBuffer::first() const {
  int n = next_editable(-1);
  return n < 0 ? 0 : n;
}

int FieldBuffer::last() const {
  int p = prev_editable(static_cast<int>(slots_.size()));
  return p < 0 ? 0 : p;
}

int FieldBuffer::next_editable(int from) const {
  for (int i = from + 1; i < static_cast<int>(slots_.size()); ++i)
    if (editable(slots_[i])) return i;
  return -1;
}

int FieldBuffer::prev_editable(int from) const {
  for (int i = from - 1; i >= 0; --i)
    if (editable(slots_[i])) return i;
  return -1;
}

// The run of adjacent editable slots around `at`. Literals bound it, so in a date the day, month
// and year are separate groups.
std::pair<int, int> FieldBuffer::group(int at) const {
  int s = at, e = at;
  while (s > 0 && editable(slots_[s - 1])) --s;
  while (e + 1 < static_cast<int>(slots_.size()) && editable(slots_[e + 1])) ++e;
  return {s, e};
}

// Shifts the rest of the group left and blanks its last slot, so a delete in the day never pulls
// month digits across the separator.
void FieldBuffer::delete_at(int at) {
  if (slots_.empty()) return;
  auto [s, e] = group(at);
  for (int i = at; i < e; ++i) text_[i] = text_[i + 1];
  text_[e] = ' ';
  changed_ = true;
}

// Blanks editable slots and commas, leaving literals and the point. It also sets wiped_, so put()
// overwrites instead of shifting for the rest of this visit.
void FieldBuffer::wipe() {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (editable(slots_[i]) || slots_[i] == Slot::kComma) text_[i] = ' ';
  pos_ = first();
  wiped_ = true;
  wipe_armed_ = false;
}

// Returns kFilled when no editable slot follows; the cursor then stays where it is.
Typed FieldBuffer::advance() {
  int n = next_editable(pos_);
  if (n < 0) return Typed::kFilled;
  pos_ = n;
  return Typed::kStays;
}

Typed FieldBuffer::type_char(std::uint8_t ch, bool insert) {
  if (slots_.empty()) return Typed::kIgnored;
  if (type_ == FieldType::kNumber) return type_number(ch, insert);
  // The key is checked against the slot it will land in, which after a wipe is the first editable
  // slot, not the cursor. A rejected key leaves the wipe armed.
  Slot slot = slots_[wipe_armed_ ? first() : pos_];
  if (!text_accepts(slot, ch)) return Typed::kIgnored;
  if (wipe_armed_) wipe();
  // Uppercase slots, the upper function and logical slots all store the code page 850 uppercase of
  // the key.
  if (slot == Slot::kUpper || picture_.functions.upper || slot == Slot::kLogical) ch = rt::cp850_upper(ch);
  return put(ch, insert);
}

Typed FieldBuffer::put(std::uint8_t ch, bool insert) {
  // Insert shifts the cursor's group one place right, dropping its last character, unless the
  // field was wiped on this visit.
  if (insert && !wiped_) {
    auto [s, e] = group(pos_);
    for (int i = e; i > pos_; --i) text_[i] = text_[i - 1];
  }
  text_[pos_] = static_cast<char>(ch);
  changed_ = true;
  return advance();
}

Typed FieldBuffer::type_number(std::uint8_t ch, bool insert) {
  // Both '.' and ',' jump to the decimals, so either key works whatever separator the field shows.
  if (ch == '.' || ch == ',') {
    if (wipe_armed_) wipe();
    decimal_point();
    return Typed::kStays;
  }
  // Any key other than a digit or '-' is ignored without disarming the wipe.
  if (!is_digit(static_cast<char>(ch)) && ch != '-') return Typed::kIgnored;
  if (wipe_armed_) wipe();
  return put(ch, insert);
}

// Right-aligns the integer characters typed so far, writes '0' into blank decimals and moves to
// the next editable slot after the point. Example: template "9999.99" with "12  .  " becomes "
// 12.00". With nothing typed, the integer part becomes "0". Without a point, the cursor goes to
// the last slot.
void FieldBuffer::decimal_point() {
  int point = point_index(slots_);
  int end = point < 0 ? static_cast<int>(slots_.size()) : point;
  std::string s;
  for (int i = 0; i < end; ++i)
    if (slots_[i] == Slot::kDigit && text_[i] != ' ') s += text_[i];
  if (s.empty()) s = "0";
  place_integer(text_, slots_, end, s);
  changed_ = true;
  if (point < 0) {
    pos_ = last();
    return;
  }
  for (std::size_t i = point; i < slots_.size(); ++i)
    if (slots_[i] == Slot::kDigit && text_[i] == ' ') text_[i] = '0';
  int n = next_editable(point);
  pos_ = n < 0 ? last() : n;
}

// Ctrl+Y blanks from the cursor to the end of the field, crossing group boundaries, unlike the
// other deletes.
void FieldBuffer::blank_to_end() {
  for (std::size_t i = pos_; i < slots_.size(); ++i)
    if (editable(slots_[i])) text_[i] = ' ';
  changed_ = true;
}

// Skips the rest of the word and the blanks after it within the cursor's group, then shifts the
// rest left over them. In "ab cd" from position 0, n = 3 and the group becomes "cd   ".
void FieldBuffer::delete_word() {
  auto [s, e] = group(pos_);
  int i = pos_;
  while (i <= e && text_[i] != ' ') ++i;
  while (i <= e && text_[i] == ' ') ++i;
  int n = i - pos_;
  for (int k = pos_; k <= e; ++k) text_[k] = k + n <= e ? text_[k + n] : ' ';
  changed_ = true;
}

// Skips the current word and the blanks after it. When that runs past the last editable slot or
// onto a non-editable one, the cursor stays.
void FieldBuffer::word_right() {
  int last_pos = last();
  int i = pos_;
  while (i <= last_pos && text_[i] != ' ') ++i;
  while (i <= last_pos && text_[i] == ' ') ++i;
  if (i <= last_pos && editable(slots_[i])) pos_ = i;
}

// Steps back over blanks, then over the word before them, and lands on its first character. A
// non-editable landing falls back to first().
void FieldBuffer::word_left() {
  int i = pos_ - 1;
  while (i >= 0 && text_[i] == ' ') --i;
  while (i >= 0 && text_[i] != ' ') --i;
  int p = i + 1;
  if (p < static_cast<int>(slots_.size()) && editable(slots_[p])) pos_ = p;
  else pos_ = first();
}

// The slot after the last non-blank editable character, or that character itself when no editable
// slot follows. An empty field gives first().
int FieldBuffer::end_of_text() const {
  int last_char = -1;
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
    if (editable(slots_[i]) && text_[i] != ' ') last_char = i;
  if (last_char < 0) return first();
  int n = next_editable(last_char);
  return n < 0 ? last_char : n;
}

bool FieldBuffer::edit(Key k) {
  if (slots_.empty()) return false;
  switch (k) {
    case key::kHome: pos_ = first(); break;
    // A number's digits are right-aligned, so End goes to the last slot instead of to the end of
    // the text.
    case key::kEnd: pos_ = type_ == FieldType::kNumber ? last() : end_of_text(); break;
    case key::kLeft: {
      int p = prev_editable(pos_);
      if (p >= 0) pos_ = p;
      break;
    }
    case key::kRight: {
      int n = next_editable(pos_);
      if (n >= 0) pos_ = n;
      break;
    }
    case key::kDel: delete_at(pos_); break;
    case key::kBackspace: {
      // At the first editable slot, Backspace does nothing.
      int p = prev_editable(pos_);
      if (p >= 0) {
        pos_ = p;
        delete_at(p);
      }
      break;
    }
    case key::kCtrlY: blank_to_end(); break;
    case key::kCtrlT: delete_word(); break;
    // Ctrl+U restores the variable's value and rearms the wipe, which is why it returns before the
    // disarm below.
    case key::kCtrlU:
      load();
      restart();
      return true;
    case key::kCtrlLeft: word_left(); break;
    case key::kCtrlRight: word_right(); break;
    default: return false;
  }
  // Every other handled key disarms the wipe, so typing after moving the cursor edits instead of
  // clearing. Unknown keys return false above and keep the wipe armed.
  wipe_armed_ = false;
  return true;
}

// Reads only digit slots plus the point, so commas and literals are skipped. "0" is put in front
// so that an empty or ".5" buffer still parses. Example: " -12.50" gives -12.5, and a text that
// does not parse gives 0.
double FieldBuffer::number_value() const {
  std::string digits;
  bool negative = false, seen_digit = false;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    char c = text_[i];
    if (slots_[i] == Slot::kPoint) digits += '.';
    if (slots_[i] != Slot::kDigit) continue;
    if (is_digit(c)) {
      digits += c;
      seen_digit = true;
    } else if (c == '-' && !seen_digit) {
      negative = true;  // a sign after the digits is ignored
    }
  }
  double d = rt::parse_decimal("0" + digits).value_or(0.0);
  return negative ? -d : d;
}

std::optional<rt::Date> FieldBuffer::date_value() const {
  std::vector<std::string> groups;  // day, month, year as typed
  bool all_blank = true;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!editable(slots_[i])) continue;
    // A new group starts at each editable slot that follows a non-editable one, so the groups come
    // in template order.
    if (i == 0 || !editable(slots_[i - 1])) groups.emplace_back();
    groups.back() += text_[i];
    if (text_[i] != ' ') all_blank = false;
  }
  // An all-blank field is the empty date. A blank day or month gives nothing, while a blank year
  // reads as 0 and goes through two_digit_year().
  if (all_blank) return rt::kEmptyDate;
  std::string day = squeezed(groups[0]), month = squeezed(groups[1]), year = squeezed(groups[2]);
  if (day.empty() || month.empty()) return std::nullopt;
  int y = year.empty() ? 0 : std::stoi(year);
  // A year typed with one or two digits is mapped by two_digit_year(), so "5" and "05" give the
  // same year.
  if (year.size() <= 2) y = two_digit_year(y);
  return rt::make_date(y, std::stoi(month), std::stoi(day));
}

std::string FieldBuffer::text_value() const {
  const std::string& old = *std::get<std::string*>(get_.var);
  std::string stored;
  // With raw_literals the literal positions are dropped; otherwise the literal characters are
  // stored with the text.
  if (picture_.functions.raw_literals) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i] != Slot::kLiteral) stored += text_[i];
  } else {
    stored = text_;
  }
  // Characters beyond the field's width stay as they were.
  if (old.size() > stored.size()) stored += old.substr(stored.size());
  return stored;
}

std::optional<Value> FieldBuffer::value() const {
  switch (type_) {
    case FieldType::kNumber: return Value(number_value());
    case FieldType::kDate: {
      auto d = date_value();
      if (!d) return std::nullopt;
      return Value(*d);
    }
    case FieldType::kLogical: {
      // Only 'T' or 'Y', in either case, mean true. A blank or any other character gives false.
      char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[0])));
      return Value(c == 'T' || c == 'Y');
    }
    case FieldType::kText: return Value(text_value());
  }
  return std::nullopt;
}

}  // namespace con::detail
