// Turning an error value into the tool's one-line report.
#include "report.h"

namespace vd {
namespace {

struct Wording {
  xb::Errc code;
  std::string_view text;
};

constexpr Wording kWordings[] = {
    {xb::Errc::ok, "ok"},
    {xb::Errc::not_found, "MISSING"},
    {xb::Errc::io, "UNREADABLE"},
    {xb::Errc::damaged, "DAMAGED"},
    {xb::Errc::locked, "IN USE"},
    {xb::Errc::bad_argument, "REFUSED"},
    {xb::Errc::does_not_fit, "REFUSED"},
    {xb::Errc::unsupported, "UNSUPPORTED"},
    {xb::Errc::wrong_key, "WRONG KEY"},
};

}  // namespace

std::string_view describe(xb::Errc code) {
  for (const Wording& w : kWordings) {
    if (w.code == code) return w.text;
  }
  return "FAILED";
}

void report_problem(Io io, std::string_view file, const xb::Status& status) {
  io.out << file << ": " << describe(status.code());
  if (!status.message().empty()) io.out << ": " << status.message();
  io.out << "\n";
}

}  // namespace vd
