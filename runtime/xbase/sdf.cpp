// Fixed-width text import and export; see sdf.h for the line layout.
#include "xbase/sdf.h"

#include <fstream>

#include "common/decimal.h"

namespace xb {
namespace {

// The text of one field as it goes into a line.
std::string field_text(const Table& t, std::size_t position) {
  std::string raw = *t.text(position);
  if (t.layout().field(position).type == 'L') return *t.logical(position) ? "T" : "F";
  return raw;
}

Status store_field(Table& t, std::size_t position, std::string_view text) {
  const FieldDef& f = t.layout().field(position);
  switch (f.type) {
    case 'C':
      return t.set_text(position, text);
    case 'N': {
      auto v = rt::parse_decimal(text);
      if (!v) return Status(Errc::bad_argument, "field " + f.name + " holds no number: \"" + std::string(text) + "\"");
      return t.set_number(position, *v);
    }
    case 'D': {
      auto d = rt::from_dtos(text);
      if (!d) return Status(Errc::bad_argument, "field " + f.name + " holds no date: \"" + std::string(text) + "\"");
      return t.set_date(position, *d);
    }
    case 'L':
      return t.set_logical(position, text == "T" || text == "t" || text == "Y" || text == "y");
    default:
      return Status(Errc::unsupported, "field " + f.name + " of type " + std::string(1, f.type) + " is not imported");
  }
}

Status import_line(Table& t, std::string line) {
  line.resize(std::max<std::size_t>(line.size(), t.layout().record_length() - 1), ' ');
  if (Status s = t.append_blank(); !s) return s;
  for (std::size_t i = 1; i <= t.layout().field_count(); ++i) {
    const std::size_t at = t.layout().offset(i) - 1;
    if (Status s = store_field(t, i, std::string_view(line).substr(at, t.layout().field(i).length)); !s) return s;
  }
  if (Status s = t.commit(); !s) return s;
  return t.file_locked() || t.access() == Access::exclusive ? Status() : t.unlock(t.recno());
}

}  // namespace

Status export_sdf(Table& table, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Status(Errc::io, "cannot create " + path);
  if (Status s = table.go_top(); !s) return s;
  std::string line;
  while (!table.eof()) {
    line.clear();
    for (std::size_t i = 1; i <= table.layout().field_count(); ++i) line += field_text(table, i);
    line += "\r\n";
    out << line;
    if (Status s = table.skip(1); !s) return s;
  }
  out.flush();
  if (!out) return Status(Errc::io, "cannot write " + path);
  return {};
}

Status import_sdf(Table& table, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status(Errc::not_found, "cannot open " + path);
  std::string line;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (auto end = line.find(kDbfEndOfFile); end != std::string::npos) {
      line.resize(end);
      if (line.empty()) break;
    }
    if (Status s = import_line(table, line); !s)
      return Status(s.code(), s.message() + " (line " + std::to_string(number) + " of " + path + ")");
  }
  return {};
}

}  // namespace xb
