// Turning an error value into the tool's one-line report.
#include "report.h"

namespace vd {
namespace {

// The word of the report and what to do about it; an index file has advice
// of its own where it can be built again.
struct Wording {
  xb::Errc code;
  std::string_view text;
  std::string_view todo;
  std::string_view index_todo;
};

constexpr std::string_view kFromBackup = "restore it from a backup";
constexpr std::string_view kRebuild =
    "delete it and start the program, which builds it again, or rebuild it with veldrano-data index";

constexpr Wording kWordings[] = {
    {xb::Errc::ok, "ok", "", ""},
    {xb::Errc::not_found, "MISSING",
     "restore it from a backup or install the shipped files into the folder again (veldrano-data install)", kRebuild},
    {xb::Errc::io, "UNREADABLE", "check that the folder and the file can be read and written and that the disk has room",
     ""},
    {xb::Errc::damaged, "DAMAGED", kFromBackup, kRebuild},
    {xb::Errc::locked, "IN USE", "leave the program on the other stations and try again", ""},
    {xb::Errc::bad_argument, "REFUSED", "", ""},
    {xb::Errc::does_not_fit, "REFUSED", "", ""},
    {xb::Errc::unsupported, "UNSUPPORTED", "restore it from a backup or call for support", ""},
    {xb::Errc::wrong_key, "WRONG KEY", kRebuild, kRebuild},
};

const Wording* wording(xb::Errc code) {
  for (const Wording& w : kWordings) {
    if (w.code == code) return &w;
  }
  return nullptr;
}

bool is_index(std::string_view file) {
  return file.ends_with(".NDX") || file.ends_with(".ndx") || file.ends_with(".NTX") || file.ends_with(".ntx");
}

}  // namespace

std::string_view describe(xb::Errc code) {
  const Wording* w = wording(code);
  return w ? w->text : "FAILED";
}

std::string_view what_to_do(xb::Errc code, std::string_view file) {
  const Wording* w = wording(code);
  if (!w) return {};
  return is_index(file) && !w->index_todo.empty() ? w->index_todo : w->todo;
}

void report_problem(Io io, std::string_view file, const xb::Status& status) {
  io.out << file << ": " << describe(status.code());
  if (!status.message().empty()) io.out << ": " << status.message();
  if (std::string_view todo = what_to_do(status.code(), file); !todo.empty()) io.out << "; " << todo;
  io.out << "\n";
}

}  // namespace vd
