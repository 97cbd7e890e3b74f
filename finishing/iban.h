// The IBAN of a Spanish bank account (ISO 13616): "ES", two check digits,
// then the 20 digits of the account (bank, branch, control digits, number).
// The whole is valid when, moved to the end as letters turned into numbers
// (E = 14, S = 28), it leaves 1 on division by 97.
#pragma once

#include <string>
#include <string_view>

namespace finishing {

inline constexpr std::size_t kAccountDigits = 20;

// Two digits and twenty digits that make a valid Spanish IBAN.
bool iban_valid(std::string_view check_digits, std::string_view account);
// The check digits of an account of twenty digits.
std::string iban_check_digits(std::string_view account);

}  // namespace finishing
