// Scanning a working directory for its tables and their index files.
#include "working_dir.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "store/data_files.h"
#include "stress_plan.h"

namespace fs = std::filesystem;

namespace vd {
namespace {

constexpr KnownIndex kLista[] = {{store::kListaIndex.file, store::kListaIndex.key}};
constexpr KnownIndex kRenta[] = {{store::kRentaIndexes[0].file, store::kRentaIndexes[0].key},
                                 {store::kRentaIndexes[1].file, store::kRentaIndexes[1].key},
                                 {store::kRentaIndexes[2].file, store::kRentaIndexes[2].key}};
constexpr KnownIndex kRentexto[] = {{store::kTextoIndex.file, store::kTextoIndex.key}};
constexpr KnownIndex kRenalfab[] = {{"RENALFAB.NDX", ""}};  // a work file: any order will do
constexpr KnownIndex kStress[] = {{stress::kIndexes[0].file, stress::kIndexes[0].expression},
                                  {stress::kIndexes[1].file, stress::kIndexes[1].expression},
                                  {stress::kIndexes[2].file, stress::kIndexes[2].expression}};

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
      for (const KnownIndex& index : t->indexes) {
        std::string found = find_in_dir(dir, index.file);
        if (found.empty()) {
          files.absent.emplace_back(index.file);
        } else {
          files.indexes.push_back({std::move(found), index.key});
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
