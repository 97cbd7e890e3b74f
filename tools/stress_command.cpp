// veldrano-data stress DIR [--stations N] [--seconds S] [--keep] [--plain-io]:
// tells an office whether its shared folder keeps the locking promises.
// Creates the scratch table with its three indexes in DIR, runs N station
// processes for S seconds, then holds the table to the stations' counts and
// checks every file. Exit 0 with the verdict SOUND, 1 on any fault. The
// scratch files are removed afterwards unless --keep. The stations reach the
// files as the program would in DIR (shared mappings, or plain reads and
// writes on a network folder); --plain-io takes the plain path anywhere.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli.h"
#include "file_check.h"
#include "report.h"
#include "spawn.h"
#include "stress_plan.h"
#include "stress_verify.h"
#include "working_dir.h"
#include "xbase/io_path.h"
#include "xbase/table.h"

namespace vd {
namespace {

using stress::Counts;
using stress::Options;

std::vector<std::string> index_paths(const std::string& dir) {
  std::vector<std::string> paths;
  for (const stress::IndexPlan& index : stress::kIndexes) paths.push_back(stress::path_in(dir, index.file));
  return paths;
}

xb::Status create_scratch(const std::string& dir) {
  const std::string path = stress::path_in(dir, stress::kTableName);
  if (auto s = xb::Table::create(path, stress::scratch_fields()); !s) return s;
  auto table = xb::Table::open(path, xb::Access::exclusive);
  if (!table) return table.status();
  for (const stress::IndexPlan& index : stress::kIndexes) {
    if (auto s = (*table)->create_index(stress::path_in(dir, index.file), index.expression); !s) return s;
  }
  return (*table)->close();
}

// How the stations reach the scratch table's bytes.
const char* io_path_name(const std::string& dir) {
  const int fd = ::open(stress::path_in(dir, stress::kTableName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "unknown";
  const xb::IoPath path = xb::io_path_for(fd);
  ::close(fd);
  return path == xb::IoPath::plain ? "plain reads and writes" : "shared mappings";
}

void remove_scratch(const std::string& dir) {
  std::remove(stress::path_in(dir, stress::kTableName).c_str());
  for (const std::string& path : index_paths(dir)) std::remove(path.c_str());
}

// Runs the stations; counts[i] of station i + 1. False when one failed.
bool run_stations(const Options& options, std::vector<Counts>& counts, Io io) {
  std::vector<Child> children;
  bool all_good = true;
  for (int n = 1; n <= options.stations; ++n) {
    auto child = spawn_self({"stress-station", options.dir, std::to_string(n), std::to_string(options.seconds)});
    if (!child) {
      io.out << "station " << n << ": not started: " << child.status().message() << "\n";
      all_good = false;
      break;
    }
    children.push_back(*child);
  }
  counts.assign(children.size(), Counts{});
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Finished done = finish(children[i]);
    const auto reported = stress::parse_counts_line(done.output);
    if (reported) counts[i] = *reported;
    io.out << "station " << i + 1 << ": appended " << counts[i].appended << ", changed " << counts[i].changed
           << ", deleted " << counts[i].deleted;
    if (done.exit_code != 0 || !reported) {
      all_good = false;
      io.out << "  FAILED (" << (done.signal ? "signal " + std::to_string(done.signal)
                                             : "exit code " + std::to_string(done.exit_code))
             << ")";
    }
    io.out << "\n";
  }
  return all_good;
}

bool verify_table(const std::string& dir, const std::vector<Counts>& counts, Io io) {
  const std::string path = stress::path_in(dir, stress::kTableName);
  auto table = xb::Table::open(path, xb::Access::read_only);
  if (!table) {
    report_problem(io, path, table.status());
    return false;
  }
  (*table)->set_show_deleted(true);
  const stress::Verification v = stress::verify_records(**table, counts);
  io.out << "table: " << v.totals.records << " records, " << v.totals.deleted << " deleted, "
         << v.totals.changes << " key changes\n";
  for (const std::string& problem : v.problems) io.out << "FAULT: " << problem << "\n";
  return v.problems.empty() && (*table)->close().is_ok();
}

}  // namespace

int run_stress(Args args, Io io) {
  const auto options = stress::parse_options(std::vector<std::string>(args.begin(), args.end()));
  if (!options) return usage(io);
  if (options->plain_io) ::setenv("VELDRANO_PLAIN_IO", "1", 1);  // the stations inherit it
  auto dir = tables_of(options->dir);  // also tells a missing directory
  if (!dir) {
    report_problem(io, options->dir, dir.status());
    return kFault;
  }
  if (auto s = create_scratch(options->dir); !s) {
    report_problem(io, stress::path_in(options->dir, stress::kTableName), s);
    remove_scratch(options->dir);
    return kFault;
  }
  io.out << "stress: " << options->stations << " stations for " << options->seconds << " s in " << options->dir
         << "\n";
  io.out << "io: " << io_path_name(options->dir) << "\n";
  io.out.flush();
  std::vector<Counts> counts;
  bool sound = run_stations(*options, counts, io);
  sound = verify_table(options->dir, counts, io) && sound;
  const auto verdicts =
      check_files(stress::path_in(options->dir, stress::kTableName), index_paths(options->dir));
  sound = print_verdicts(verdicts, io) && sound;
  io.out << (sound ? "verdict: SOUND: no record lost or doubled, the counts agree, every index is sound\n"
                   : "verdict: FAULT: this folder does not keep the locking promises (see above)\n");
  if (!options->keep) remove_scratch(options->dir);
  return sound ? kGood : kFault;
}

}  // namespace vd
