// ISO 13616 check digits of a Spanish account (see iban.h).
#include "finishing/iban.h"

#include <algorithm>

namespace finishing {
namespace {

constexpr char kSpainAsDigits[] = "1428";  // E = 14, S = 28
constexpr int kModulus = 97;

bool all_digits(std::string_view text, std::size_t size) {
  return text.size() == size && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The remainder by 97 of the account, the country and the check digits, read as one number.
int remainder(std::string_view account, std::string_view check_digits) {
  int r = 0;
  for (std::string_view part : {account, std::string_view(kSpainAsDigits), check_digits})
    for (char c : part) r = (r * 10 + (c - '0')) % kModulus;
  return r;
}

}  // namespace

bool iban_valid(std::string_view check_digits, std::string_view account) {
  return all_digits(check_digits, 2) && all_digits(account, kAccountDigits) && remainder(account, check_digits) == 1;
}

std::string iban_check_digits(std::string_view account) {
  const int digits = kModulus + 1 - remainder(account, "00");
  return std::string{static_cast<char>('0' + digits / 10), static_cast<char>('0' + digits % 10)};
}

}  // namespace finishing
