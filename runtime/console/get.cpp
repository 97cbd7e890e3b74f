// Field variables, field display and the list of fields of a form.
#include "console/get.h"

#include "console/field_edit.h"

namespace con {

// Relies on the order of VarRef's alternatives: index 0 is text, 1 number, 2 date, and 3, the
// bool, logical.
FieldType type_of(const VarRef& var) {
  switch (var.index()) {
    case 0: return FieldType::kText;
    case 1: return FieldType::kNumber;
    case 2: return FieldType::kDate;
    default: return FieldType::kLogical;
  }
}

Value read_var(const VarRef& var) {
  // Copies the pointee into the Value alternative of the same type.
  return std::visit([](auto* p) -> Value { return *p; }, var);
}

void write_var(const VarRef& var, const Value& value) {
  std::visit(
      [&](auto* p) {
        using T = std::remove_pointer_t<decltype(p)>;
        // Assigns only when the value holds the variable's own type; a value of another type
        // leaves the variable unchanged.
        if (const T* v = std::get_if<T>(&value)) *p = *v;
      },
      var);
}

std::string field_display(const Get& get, const Settings& settings) {
  // A temporary edit buffer formats the value exactly as editing would start. A zero with the
  // blank_zero function then shows as blanks.
  detail::FieldBuffer buffer(get, settings);
  std::string text = buffer.text();
  if (type_of(get.var) == FieldType::kNumber && *std::get<double*>(get.var) == 0.0 &&
      detail::parse_picture(get.picture).functions.blank_zero)
    text.assign(text.size(), ' ');
  return detail::shown_text(get, text);
}

Get& GetList::add(int row, int col, VarRef var, std::string_view picture, GetOptions options) {
  // Each Get lives in its own heap object, so the returned reference stays valid when later adds
  // grow the vector.
  auto get = std::make_unique<Get>(Get{row, col, var, std::string(picture), std::move(options)});
  detail::paint_field(console_, *get, field_display(*get, console_.settings()), false);
  gets_.push_back(std::move(get));
  return *gets_.back();
}

void GetList::display_all() {
  for (const auto& g : gets_) detail::paint_field(console_, *g, field_display(*g, console_.settings()), false);
}

namespace detail {

std::string shown_text(const Get& get, std::string text) {
  // Only numbers with the european function swap point and comma, so "1,234.50" shows as
  // "1.234,50".
  if (type_of(get.var) != FieldType::kNumber || !parse_picture(get.picture).functions.european) return text;
  for (char& c : text) c = c == '.' ? ',' : c == ',' ? '.' : c;
  return text;
}

void paint_field(Console& console, const Get& get, const std::string& text, bool active) {
  const ColourSet& colours = console.colours();
  Attr attr = active ? colours.enhanced : colours.inactive_field();
  if (!get.options.colour.empty() && !console.monochrome()) {
    std::string_view pairs = get.options.colour;
    // The string is "inactive,active". The active colour is the part after the comma, and there is
    // none without a comma. The inactive colour is the part before the comma, or the whole string
    // without one. An empty or unparsable part keeps the console colour.
    std::size_t comma = pairs.find(',');
    std::string_view pair = active ? (comma == std::string_view::npos ? std::string_view() : pairs.substr(comma + 1))
                                   : pairs.substr(0, comma);
    if (!pair.empty())
      if (auto a = parse_colour_pair(pair, colours.standard)) attr = *a;
  }
  console.screen().write(get.row, get.col, text, attr);
}

}  // namespace detail
}  // namespace con
