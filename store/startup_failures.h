// Failures of the data files at start as the operator reads them: in
// Spanish, naming the file and saying what to do, with the system's own
// detail (English, from the operating system or the table engine) after it
// in brackets. The code of the failure is kept, so callers still tell a
// file in use from a missing one.
#pragma once

#include <string_view>

#include "xbase/status.h"

namespace store {

// `st` unchanged when it is ok; otherwise the operator's message about
// `file` (a name of the working directory, "LISTA18.DBF").
xb::Status explained(std::string_view file, const xb::Status& st);

// A rename of the working directory that failed; `detail` the system's.
xb::Status rename_failed(std::string_view from, std::string_view to, std::string_view detail);

}  // namespace store
