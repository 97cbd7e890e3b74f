// One-line reports about files, shared by the subcommands: "<file>: <what>".
#pragma once

#include <string>
#include <string_view>

#include "cli.h"
#include "xbase/status.h"

namespace vd {

// A short word for what went wrong ("not found", "damaged", "in use", ...).
std::string_view describe(xb::Errc code);

// Writes "<file>: <describe(code)>: <message>" to io.out.
void report_problem(Io io, std::string_view file, const xb::Status& status);

}  // namespace vd
