#include "decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace rt {
namespace {

// Decimal digits of |value| split at the point, from the shortest round-trip
// text of the double ("1.005" -> int "1", frac "005").
struct DecimalDigits {
  bool negative = false;
  std::string int_part;   // no leading zeros except a single "0"
  std::string frac_part;  // may be empty
};

DecimalDigits shortest_digits(double value) {
  char buf[512];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string text(buf, res.ec == std::errc() ? res.ptr : buf);
  DecimalDigits d;
  if (!text.empty() && text[0] == '-') {
    d.negative = true;
    text.erase(0, 1);
  }
  auto dot = text.find('.');
  d.int_part = text.substr(0, dot);
  if (dot != std::string::npos) d.frac_part = text.substr(dot + 1);
  if (d.int_part.empty()) d.int_part = "0";
  return d;
}

// Rounds the digits to `decimals` places, half away from zero, in place.
void round_digits(DecimalDigits& d, int decimals) {
  std::string& f = d.frac_part;
  bool round_up = static_cast<int>(f.size()) > decimals && f[decimals] >= '5';
  if (static_cast<int>(f.size()) > decimals) f.resize(decimals);
  while (static_cast<int>(f.size()) < decimals) f.push_back('0');
  if (!round_up) return;
  std::string all = d.int_part + f;
  int i = static_cast<int>(all.size()) - 1;
  for (; i >= 0; --i) {
    if (all[i] == '9') {
      all[i] = '0';
    } else {
      ++all[i];
      break;
    }
  }
  if (i < 0) all.insert(all.begin(), '1');
  d.int_part = all.substr(0, all.size() - decimals);
  f = all.substr(all.size() - decimals);
}

bool all_zero(const DecimalDigits& d) {
  for (char c : d.int_part + d.frac_part)
    if (c != '0') return false;
  return true;
}

DecimalDigits rounded(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 15) decimals = 15;
  DecimalDigits d = shortest_digits(value);
  round_digits(d, decimals);
  if (all_zero(d)) d.negative = false;
  return d;
}

}  // namespace

double round_half_away(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  DecimalDigits d = rounded(value, decimals);
  std::string text = (d.negative ? "-" : "") + d.int_part + (d.frac_part.empty() ? "" : "." + d.frac_part);
  return std::strtod(text.c_str(), nullptr);
}

double trunc_int(double value) { return std::trunc(value); }

std::string format_fixed(double value, int decimals) {
  if (!std::isfinite(value)) return "";
  DecimalDigits d = rounded(value, decimals);
  std::string text = (d.negative ? "-" : "") + d.int_part;
  if (decimals > 0) text += "." + d.frac_part;
  return text;
}

std::string str(double value, int width, int decimals) {
  std::string text = format_fixed(value, decimals);
  if (text.empty() || static_cast<int>(text.size()) > width) return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

std::optional<double> parse_decimal(std::string_view text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return 0.0;
  size_t e = text.find_last_not_of(' ');
  std::string_view t = text.substr(b, e - b + 1);
  size_t i = 0;
  if (t[i] == '-' || t[i] == '+') ++i;
  bool digits = false, dot = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digits = true;
    } else if (t[i] == '.' && !dot) {
      dot = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return std::strtod(std::string(t).c_str(), nullptr);
}

}  // namespace rt
