// Values of a table's current record as the screens read them: a field that
// cannot be read reads as empty text or zero.
#pragma once

#include <string>
#include <string_view>

#include "xbase/table.h"

namespace store {

std::string text_of(const xb::Table& t, xb::FieldRef field);
double number_of(const xb::Table& t, xb::FieldRef field);
// The numeric value a text begins with, as the system reads "3 " or "+S".
double leading_value(std::string_view text);

}  // namespace store
