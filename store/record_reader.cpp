#include "store/record_reader.h"

#include <cctype>

namespace store {

std::string text_of(const xb::Table& t, xb::FieldRef field) {
  auto value = t.text(field);
  return value ? *value : std::string();
}

double number_of(const xb::Table& t, xb::FieldRef field) {
  auto value = t.number(field);
  return value ? *value : 0;
}

double leading_value(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  double sign = 1;
  if (text[i] == '-' || text[i] == '+') sign = text[i++] == '-' ? -1 : 1;
  double value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) value = value * 10 + (text[i++] - '0');
  return sign * value;
}

}  // namespace store
