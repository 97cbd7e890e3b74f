// F_ALFAMIN: text of the system (code page 850) as it is written into the
// text files opened in the viewer — the Windows character set (1252).
//
// Letters, digits and the signs both sets share keep their codes; every
// character of code page 850 that the Windows set also has (accented
// letters, ñ, ç, ¿, ¡, º, ª…) takes its Windows code, as iconv converts it;
// box-drawing and shading characters, which the Windows set lacks, and
// control characters become blanks. Trailing blanks are removed.
#pragma once

#include <string>
#include <string_view>

namespace print {

std::string F_ALFAMIN(std::string_view cp850_text);
// The same conversion, one byte for one byte, blanks kept.
std::string to_windows(std::string_view cp850_text);

}  // namespace print
