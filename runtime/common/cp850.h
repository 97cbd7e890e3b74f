// Code page 850 <-> UTF-8.
//
// The screen model and every text of the system are code page 850 bytes; the
// terminal speaks Unicode. The tables are built once from the C library's
// iconv and are read-only afterwards. Bytes 0..31 and 127 map to themselves.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// Unicode code point shown for a code page 850 byte.
char32_t cp850_to_unicode(std::uint8_t byte);
// Code page 850 byte of a code point; nothing (0) when the page lacks it.
std::uint8_t unicode_to_cp850(char32_t code_point);

std::string to_utf8(std::string_view cp850_text);
// Characters the code page lacks become '?'; malformed UTF-8 bytes too.
std::string from_utf8(std::string_view utf8_text);

// A UTF-8 literal of the source as code page 850, converted once per distinct
// text and cached for the life of the program: cp850("¿ OPCION ?").
const std::string& cp850(std::string_view utf8_literal);

// Letters of the code page (ASCII and the accented Spanish/Western ones).
bool cp850_is_alpha(std::uint8_t byte);
std::uint8_t cp850_upper(std::uint8_t byte);

}  // namespace rt
