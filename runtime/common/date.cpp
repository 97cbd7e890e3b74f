#include "date.h"

#include <cstdio>
#include <ctime>

namespace rt {
namespace {

bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && is_leap(y) ? 29 : kDays[m - 1];
}

bool all_blank(std::string_view t) { return t.find_first_not_of(' ') == std::string_view::npos; }

std::optional<int> digits(std::string_view t) {
  int v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

bool valid_ymd(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= days_in_month(year, month);
}

std::optional<Date> make_date(int year, int month, int day) {
  if (!valid_ymd(year, month, day)) return std::nullopt;
  // Gregorian calendar to Julian day number (Fliegel and Van Flandern).
  int a = (14 - month) / 12;
  int y = year + 4800 - a;
  int m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

Ymd to_ymd(Date date) {
  if (date == kEmptyDate) return {};
  int a = date + 32044;
  int b = (4 * a + 3) / 146097;
  int c = a - 146097 * b / 4;
  int d = (4 * c + 3) / 1461;
  int e = c - 1461 * d / 4;
  int m = (5 * e + 2) / 153;
  Ymd r;
  r.day = e - (153 * m + 2) / 5 + 1;
  r.month = m + 3 - 12 * (m / 10);
  r.year = 100 * b + d - 4800 + m / 10;
  return r;
}

std::string to_dtos(Date date) {
  if (date == kEmptyDate) return std::string(8, ' ');
  Ymd d = to_ymd(date);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
  return buf;
}

std::optional<Date> from_dtos(std::string_view text) {
  if (all_blank(text)) return kEmptyDate;
  if (text.size() != 8) return std::nullopt;
  auto y = digits(text.substr(0, 4)), m = digits(text.substr(4, 2)), d = digits(text.substr(6, 2));
  if (!y || !m || !d) return std::nullopt;
  return make_date(*y, *m, *d);
}

std::string to_ddmmyy(Date date) {
  if (date == kEmptyDate) return "  -  -  ";
  Ymd d = to_ymd(date);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%02d", d.day, d.month, d.year % 100);
  return buf;
}

std::optional<Date> from_ddmmyy(std::string_view text) {
  if (text.size() != 8 || text[2] != '-' || text[5] != '-') return std::nullopt;
  std::string_view dd = text.substr(0, 2), mm = text.substr(3, 2), yy = text.substr(6, 2);
  if (all_blank(dd) && all_blank(mm) && all_blank(yy)) return kEmptyDate;
  auto d = digits(dd), m = digits(mm), y = digits(yy);
  if (!d || !m || !y) return std::nullopt;
  int year = *y >= kEpoch % 100 ? kEpoch - kEpoch % 100 + *y : kEpoch - kEpoch % 100 + 100 + *y;
  return make_date(year, *m, *d);
}

Date today() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return *make_date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

}  // namespace rt
