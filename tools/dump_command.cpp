// veldrano-data dump TABLE [INDEXFILE]: every record, one line each, in
// record order or in the order of the given index.
//
// Line: record number, the deletion mark ("*" for a deleted record, blank
// otherwise), then every field as stored in the file (texts with their
// blanks, numbers right-aligned, dates YYYYMMDD, logicals T/F), separated
// by "|". Deleted records are listed, marked, so that the dump shows the
// whole file.
#include <cstdint>
#include <string>

#include "cli.h"
#include "report.h"
#include "xbase/table.h"

namespace vd {
namespace {

xb::Status write_record(const xb::Table& table, Io io) {
  io.out << table.recno() << "|" << (table.deleted() ? "*" : " ");
  for (std::size_t i = 1; i <= table.layout().field_count(); ++i) {
    auto value = table.text(i);
    if (!value) return value.status();
    io.out << "|" << *value;
  }
  io.out << "\n";
  return xb::Status::ok();
}

// A walk that yields more records than the table holds goes round in a
// circle: an index that disagrees with its table can send it back to keys it
// has passed. It is stopped and reported rather than followed for ever.
xb::Status dump(xb::Table& table, Io io) {
  auto count = table.reccount();
  if (!count) return count.status();
  table.set_show_deleted(true);
  if (auto s = table.go_top(); !s) return s;
  for (std::uint64_t listed = 0; !table.eof(); ++listed) {
    if (listed == *count) {
      return {xb::Errc::damaged, "the index order repeats records (index and table disagree); run check"};
    }
    if (auto s = write_record(table, io); !s) return s;
    if (auto s = table.skip(1); !s) return s;
  }
  return xb::Status::ok();
}

}  // namespace

int run_dump(Args args, Io io) {
  if (args.empty() || args.size() > 2) return usage(io);
  const std::string& path = args[0];
  auto table = xb::Table::open(path, xb::Access::read_only);
  if (!table) {
    report_problem(io, path, table.status());
    return kFault;
  }
  if (args.size() == 2) {
    if (auto s = (*table)->open_index(args[1]); !s) {
      report_problem(io, args[1], s);
      return kFault;
    }
  }
  if (auto s = dump(**table, io); !s) {
    report_problem(io, args.size() == 2 ? args[1] : path, s);
    return kFault;
  }
  if (auto s = (*table)->close(); !s) {
    report_problem(io, path, s);
    return kFault;
  }
  return kGood;
}

}  // namespace vd
