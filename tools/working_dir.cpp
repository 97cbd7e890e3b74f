// Scanning a working directory for its tables and their index files.
#include "working_dir.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace vd {
namespace {

constexpr std::string_view kLista[] = {"LISTA18.NDX"};
constexpr std::string_view kRenta[] = {"RENTA18.NDX", "IMPRE18.NDX", "PATRI18.NDX"};
constexpr std::string_view kRentexto[] = {"RENTEXTO.NDX"};
constexpr std::string_view kRenalfab[] = {"RENALFAB.NDX"};
constexpr std::string_view kStress[] = {"VDSTRES1.NDX", "VDSTRES2.NDX", "VDSTRES3.NDX"};

constexpr KnownTable kKnownTables[] = {
    {"LISTA18", kLista},   {"RENTA18", kRenta},       {"RENTEXTO", kRentexto},
    {"RENALFAB", kRenalfab}, {"VDSTRESS", kStress},
};

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

const KnownTable* known(std::string_view stem) {
  for (const KnownTable& t : kKnownTables) {
    if (t.table == stem) return &t;
  }
  return nullptr;
}

}  // namespace

std::span<const KnownTable> known_tables() { return kKnownTables; }

std::string find_in_dir(const std::string& dir, std::string_view name) {
  const std::string wanted = upper(name);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (upper(entry.path().filename().string()) == wanted) return entry.path().string();
  }
  return {};
}

xb::Result<std::vector<TableFiles>> tables_of(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return xb::Status(xb::Errc::not_found, "no such directory: " + dir);
  std::vector<TableFiles> tables;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const fs::path& path = entry.path();
    if (upper(path.extension().string()) != ".DBF" || !entry.is_regular_file(ec)) continue;
    TableFiles files{path.string(), {}, {}};
    if (const KnownTable* t = known(upper(path.stem().string()))) {
      for (std::string_view index : t->indexes) {
        std::string found = find_in_dir(dir, index);
        if (found.empty()) {
          files.absent.emplace_back(index);
        } else {
          files.indexes.push_back(std::move(found));
        }
      }
    }
    tables.push_back(std::move(files));
  }
  if (ec) return xb::Status(xb::Errc::io, "cannot read directory " + dir + ": " + ec.message());
  std::sort(tables.begin(), tables.end(),
            [](const TableFiles& a, const TableFiles& b) { return a.table < b.table; });
  return tables;
}

}  // namespace vd
