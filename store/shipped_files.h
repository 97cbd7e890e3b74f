// The files an office receives with the system, laid into a working
// directory before the first start: the templates LISTA18.RES, RENTA18.RES
// and RENMEMOR.RES, the delivered tables RENTEXTO and RENTABLA (built from
// the readable sources in data/), the empty import tables and the marker of
// the pending cover-data correction.
//
// Invariant: a directory that already holds the office's data (LISTA18.DBF
// or RENTEXTO.DBF) is refused, never overwritten.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "xbase/status.h"

namespace store {

struct TextoRecord {
  std::string clave;  // two characters
  std::string texto;  // code page 850
};

// One record per non-comment line "CL|text" (UTF-8 in, code page 850 out).
xb::Result<std::vector<TextoRecord>> parse_rentexto_source(std::string_view utf8);
// One row of 18 columns per non-comment line, separated by "|".
xb::Result<std::vector<std::vector<std::string>>> parse_rentabla_source(std::string_view utf8);

// The sources as the build embedded them.
std::string_view rentexto_source();
std::string_view rentabla_source();

// Writes the delivered tables from the embedded sources.
xb::Status write_rentexto(const std::string& path);
xb::Status write_rentabla(const std::string& path);

// Lays every shipped file into `dir` (created when missing).
xb::Status install_shipped_files(const std::string& dir);

}  // namespace store
