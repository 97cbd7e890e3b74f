// One verdict line per file from the file checker's reports.
#include "file_check.h"

#include <filesystem>

#include "report.h"
#include "xbase/check.h"

namespace vd {
namespace {

FileVerdict verdict(const std::string& file, const xb::CheckReport& report, std::string_view items) {
  if (report.ok()) return {file, true, file + ": OK (" + std::to_string(report.items) + " " + std::string(items) + ")"};
  const std::size_t more = report.problems.size() - 1 + report.unlisted;
  std::string line = file + ": DAMAGED: " + report.problems.front();
  if (more > 0) line += " (and " + std::to_string(more) + " more problems)";
  line += "; " + std::string(what_to_do(xb::Errc::damaged, file));
  return {file, false, line};
}

bool missing(const std::string& file, std::vector<FileVerdict>& out) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) return false;
  out.push_back({file, false, file + ": MISSING: no such file; " + std::string(what_to_do(xb::Errc::not_found, file))});
  return true;
}

}  // namespace

std::vector<FileVerdict> check_files(const std::string& table, const std::vector<std::string>& indexes) {
  std::vector<FileVerdict> out;
  if (missing(table, out)) return out;
  out.push_back(verdict(table, xb::check_table(table), "records"));
  for (const std::string& index : indexes) {
    if (!missing(index, out)) out.push_back(verdict(index, xb::check_index(table, index), "keys"));
  }
  return out;
}

bool print_verdicts(const std::vector<FileVerdict>& verdicts, Io io) {
  bool sound = true;
  for (const FileVerdict& v : verdicts) {
    io.out << v.line << "\n";
    sound = sound && v.sound;
  }
  return sound;
}

}  // namespace vd
