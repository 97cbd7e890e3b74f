// Calendar dates as day numbers.
//
// A date is its Julian day number (2024-02-29 is 2460370); 0 is the empty
// date. Day numbers subtract to a count of days. Two-digit years are read with
// the epoch 1920: 20..99 are 1920..1999, 00..19 are 2000..2019.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

using Date = std::int32_t;  // Julian day number, 0 = empty
inline constexpr Date kEmptyDate = 0;
inline constexpr int kEpoch = 1920;

struct Ymd {
  int year = 0, month = 0, day = 0;
};

bool valid_ymd(int year, int month, int day);
// Day number of a calendar date; nothing when the date does not exist.
std::optional<Date> make_date(int year, int month, int day);
Ymd to_ymd(Date date);  // {0,0,0} for the empty date

// "YYYYMMDD" as stored in tables; 8 blanks for the empty date.
std::string to_dtos(Date date);
// Reads "YYYYMMDD"; 8 blanks (or an empty text) is the empty date; nothing
// when the text is not a valid date.
std::optional<Date> from_dtos(std::string_view text);

// "dd-mm-yy" as shown and typed; "  -  -  " for the empty date.
std::string to_ddmmyy(Date date);
// Reads "dd-mm-yy" with the epoch; blanks in every digit position give the
// empty date; nothing for an impossible date.
std::optional<Date> from_ddmmyy(std::string_view text);

Date today();

}  // namespace rt
