// One verdict line per file from the file checker's reports.
#include "file_check.h"

#include <filesystem>

#include "report.h"
#include "xbase/check.h"
#include "xbase/table.h"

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

// The status of opening `index` over `table` as the program opens it, with
// the key it expects; only Errc::wrong_key is kept, the rest is the file
// checker's to report.
xb::Status key_of(const std::string& table, const IndexFile& index) {
  if (index.key.empty()) return xb::Status::ok();
  auto t = xb::Table::open(table, xb::Access::read_only);
  if (!t) return xb::Status::ok();
  xb::Status st = (*t)->open_index(index.path, index.key);
  xb::ignore_status((*t)->close(), "a read-only open writes nothing");
  return st.code() == xb::Errc::wrong_key ? st : xb::Status::ok();
}

}  // namespace

std::vector<FileVerdict> check_files(const std::string& table, const std::vector<std::string>& indexes) {
  std::vector<IndexFile> any_key;
  for (const std::string& index : indexes) any_key.push_back({index, {}});
  return check_files(table, any_key);
}

std::vector<FileVerdict> check_files(const std::string& table, const std::vector<IndexFile>& indexes) {
  std::vector<FileVerdict> out;
  if (missing(table, out)) return out;
  out.push_back(verdict(table, xb::check_table(table), "records"));
  for (const IndexFile& index : indexes) {
    if (missing(index.path, out)) continue;
    if (xb::Status st = key_of(table, index); !st) {
      out.push_back({index.path, false,
                     index.path + ": " + std::string(describe(st.code())) + ": " + st.message() + "; " +
                         std::string(what_to_do(st.code(), index.path))});
      continue;
    }
    out.push_back(verdict(index.path, xb::check_index(table, index.path), "keys"));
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
