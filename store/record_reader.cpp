// The one reader of record values (see record_reader.h).
#include "store/record_reader.h"

#include <cctype>

namespace store {

std::string RecordReader::text(xb::FieldRef f) {
  auto v = t_.text(f);
  return keep(v) ? *v : std::string();
}

double RecordReader::number(xb::FieldRef f) {
  auto v = t_.number(f);
  return keep(v) ? *v : 0;
}

rt::Date RecordReader::date(xb::FieldRef f) {
  auto v = t_.date(f);
  return keep(v) ? *v : rt::kEmptyDate;
}

char RecordReader::code(xb::FieldRef f) {
  auto v = t_.text(f);
  return keep(v) && !v->empty() ? (*v)[0] : ' ';
}

bool RecordReader::filled(xb::FieldRef f) {
  auto v = t_.text(f);
  return keep(v) && v->find_first_not_of(' ') != std::string::npos;
}

std::string text_of(const xb::Table& t, xb::FieldRef field) { return RecordReader(t).text(field); }

double number_of(const xb::Table& t, xb::FieldRef field) { return RecordReader(t).number(field); }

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
