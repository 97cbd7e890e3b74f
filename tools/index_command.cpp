// veldrano-data index TABLE INDEXFILE "key expression": builds an index
// file over every record of the table (deleted ones too), with the table
// opened exclusively so that no station changes it meanwhile.
#include <string>

#include "cli.h"
#include "report.h"
#include "xbase/table.h"

namespace vd {

int run_index(Args args, Io io) {
  if (args.size() != 3) return usage(io);
  const std::string& table_path = args[0];
  const std::string& index_path = args[1];
  auto table = xb::Table::open(table_path, xb::Access::exclusive);
  if (!table) {
    report_problem(io, table_path, table.status());
    return kFault;
  }
  if (auto s = (*table)->create_index(index_path, args[2]); !s) {
    report_problem(io, index_path, s);
    return kFault;
  }
  auto count = (*table)->reccount();
  if (auto s = (*table)->close(); !s) {
    report_problem(io, index_path, s);
    return kFault;
  }
  io.out << index_path << ": built on \"" << args[2] << "\" over " << (count ? *count : 0) << " records\n";
  return kGood;
}

}  // namespace vd
