// The cross-references between the tables of an office (see office_check.h).
#include "office_check.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

#include "calc/family_declarants.h"
#include "report.h"
#include "store/data_files.h"
#include "store/other_layouts.h"
#include "working_dir.h"
#include "xbase/table.h"

namespace vd {
namespace {

constexpr std::uint32_t kCounterRecord = 1;
constexpr int kHolder = 1;
constexpr int kLastDeclarant = 8;  // the holder, the spouse, children 1 to 6

struct Family {
  std::uint32_t record = 0;
  std::string declared;  // the declarant list its family record states
};

struct FamilyList {
  std::string path;
  std::map<int, Family> families;
  // declarant records by family, then by declarant number: their records
  std::map<int, std::map<int, std::vector<std::uint32_t>>> declarants;
};

std::string who(int declarant) {
  if (declarant == kHolder) return "the holder (1)";
  if (declarant == 2) return "the spouse (2, CONYUCLA)";
  if (declarant >= 3 && declarant <= kLastDeclarant) {
    const std::string n = std::to_string(declarant - 2);
    return "child " + n + " (" + std::to_string(declarant) + ", HIJO" + n + "CLA)";
  }
  return "declarant " + std::to_string(declarant);
}

std::string name_of(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string at_record(const std::string& path, std::uint32_t rec) {
  return path + ": record " + std::to_string(rec) + ": ";
}

std::string failure(const std::string& path, const xb::Status& st) {
  std::string line = path + ": " + std::string(describe(st.code())) + ": " + st.message();
  if (std::string_view todo = what_to_do(st.code(), path); !todo.empty()) line += "; " + std::string(todo);
  return line;
}

xb::Result<std::unique_ptr<xb::Table>> open_in_order(const std::string& path) {
  auto t = xb::Table::open(path, xb::Access::read_only);
  if (!t) return t.status();
  if (xb::Status st = (*t)->go_top(); !st) return st;
  return t;
}

// Reads one record of the list into `list`, noting a second family record.
xb::Status take_list_record(xb::Table& t, FamilyList& list, std::vector<std::string>& faults) {
  auto number = t.number("RENTANUM");
  if (!number) return number.status();
  auto declarant = t.number("DECLANUM");
  if (!declarant) return declarant.status();
  const int family = static_cast<int>(*number);
  const std::uint32_t rec = t.recno();
  if (*declarant != 0) {
    list.declarants[family][static_cast<int>(*declarant)].push_back(rec);
    return xb::Status::ok();
  }
  if (auto first = list.families.find(family); first != list.families.end()) {
    faults.push_back(at_record(list.path, rec) + "family " + std::to_string(family) +
                     " has a second family record (the first is record " + std::to_string(first->second.record) +
                     ")");
    return xb::Status::ok();
  }
  auto declared = calc::declarant_list_of(t);
  if (!declared) return declared.status();
  list.families[family] = {rec, *declared};
  return xb::Status::ok();
}

xb::Result<FamilyList> read_list(const std::string& path, std::vector<std::string>& faults) {
  auto t = open_in_order(path);
  if (!t) return t.status();
  FamilyList list{path, {}, {}};
  for (; !(*t)->eof();) {
    if (xb::Status st = take_list_record(**t, list, faults); !st) return st;
    if (xb::Status st = (*t)->skip(1); !st) return st;
  }
  xb::ignore_status((*t)->close(), "a read-only open writes nothing");
  return list;
}

void check_declarants_of(const FamilyList& list, int family, const std::map<int, std::vector<std::uint32_t>>& found,
                         std::vector<std::string>& faults) {
  const std::string name = "family " + std::to_string(family);
  const auto cover = list.families.find(family);
  if (cover == list.families.end()) {
    for (const auto& [declarant, records] : found) {
      for (std::uint32_t rec : records)
        faults.push_back(at_record(list.path, rec) + who(declarant) + " of " + name + ", which has no family record");
    }
    return;
  }
  const std::string& declared = cover->second.declared;
  const std::string where = " (family record " + std::to_string(cover->second.record) + ")";
  for (int d = kHolder; d <= kLastDeclarant; ++d) {
    const bool wanted = declared.find(static_cast<char>('0' + d)) != std::string::npos;
    if (wanted && !found.contains(d)) faults.push_back(list.path + ": " + name + where + ": no record of " + who(d));
  }
  for (const auto& [declarant, records] : found) {
    const bool wanted = declarant >= kHolder && declarant <= kLastDeclarant &&
                        declared.find(static_cast<char>('0' + declarant)) != std::string::npos;
    if (!wanted) {
      faults.push_back(at_record(list.path, records.front()) + who(declarant) + " of " + name +
                       ", whom the family record does not declare");
    }
    for (std::size_t n = 1; n < records.size(); ++n) {
      faults.push_back(at_record(list.path, records[n]) + "a second record of " + who(declarant) + " of " + name +
                       " (the first is record " + std::to_string(records.front()) + ")");
    }
  }
}

void check_declarants(const FamilyList& list, std::vector<std::string>& faults) {
  static const std::map<int, std::vector<std::uint32_t>> kNone;
  for (const auto& [family, found] : list.declarants) check_declarants_of(list, family, found, faults);
  for (const auto& [family, cover] : list.families) {
    if (!list.declarants.contains(family)) check_declarants_of(list, family, kNone, faults);
  }
}

void check_elements(const std::string& path, const FamilyList& list, std::vector<std::string>& faults) {
  auto t = open_in_order(path);
  if (!t) {
    faults.push_back(failure(path, t.status()));
    return;
  }
  for (; !(*t)->eof();) {
    auto number = (*t)->number("RENTANUM");
    if (!number) {
      faults.push_back(failure(path, number.status()));
      return;
    }
    const int family = static_cast<int>(*number);
    if (family > 0 && !list.families.contains(family)) {
      faults.push_back(at_record(path, (*t)->recno()) + "element of family " + std::to_string(family) +
                       ", which is not in the family list " + name_of(list.path));
    }
    if (xb::Status st = (*t)->skip(1); !st) {
      faults.push_back(failure(path, st));
      return;
    }
  }
  xb::ignore_status((*t)->close(), "a read-only open writes nothing");
}

xb::Result<std::string> counter_text(const std::string& path) {
  auto t = xb::Table::open(path, xb::Access::read_only);
  if (!t) return t.status();
  if (xb::Status st = (*t)->go_to(kCounterRecord); !st) return st;
  if ((*t)->eof()) return xb::Status(xb::Errc::damaged, "no record 1, which holds the counter of new families");
  auto texto = (*t)->text("TEXTO");
  xb::ignore_status((*t)->close(), "a read-only open writes nothing");
  return texto;
}

void check_counter(const std::string& dir, const FamilyList& list, std::vector<std::string>& faults) {
  const std::string path = find_in_dir(dir, store::kTexto);
  if (path.empty()) {
    const std::string absent = dir + "/" + std::string(store::kTexto);
    faults.push_back(failure(absent, xb::Status(xb::Errc::not_found, "the counter of new families is not there")));
    return;
  }
  auto texto = counter_text(path);
  if (!texto) {
    faults.push_back(failure(path, texto.status()));
    return;
  }
  if (list.families.empty()) return;
  const int counter = store::family_counter(*texto);
  const auto& [highest, family] = *list.families.rbegin();
  if (counter < highest) {
    faults.push_back(at_record(path, kCounterRecord) + "the counter of new families is " + std::to_string(counter) +
                     ", below family " + std::to_string(highest) + " in use (" + name_of(list.path) + " record " +
                     std::to_string(family.record) + ")");
  }
}

}  // namespace

CrossCheck check_cross_references(const std::string& dir) {
  CrossCheck out;
  const std::string lista = find_in_dir(dir, store::kLista);
  if (lista.empty()) return out;
  out.checked = true;
  auto list = read_list(lista, out.faults);
  if (!list) {
    out.faults.push_back(failure(lista, list.status()));
    return out;
  }
  check_declarants(*list, out.faults);
  if (const std::string renta = find_in_dir(dir, store::kRenta); !renta.empty()) check_elements(renta, *list, out.faults);
  check_counter(dir, *list, out.faults);
  return out;
}

}  // namespace vd
