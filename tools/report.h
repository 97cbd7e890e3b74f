// One-line reports about files, shared by the subcommands: "<file>: <what>".
#pragma once

#include <string>
#include <string_view>

#include "cli.h"
#include "xbase/status.h"

namespace vd {

// A short word for what went wrong ("not found", "damaged", "in use", ...).
std::string_view describe(xb::Errc code);

// What the operator can do about a failure of `file` ("" when nothing
// general can be said): the same advice the program gives at start.
std::string_view what_to_do(xb::Errc code, std::string_view file);

// Writes "<file>: <describe(code)>: <message>; <what to do>" to io.out.
void report_problem(Io io, std::string_view file, const xb::Status& status);

}  // namespace vd
