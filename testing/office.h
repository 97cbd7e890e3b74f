// A working directory for tests of the program and its subsystems: the
// shipped files laid into a temporary folder, and helpers that put records
// into its tables and read them back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/date.h"
#include "store/data_files.h"
#include "store/shipped_files.h"
#include "testing/temp_dir.h"
#include "xbase/table.h"

namespace testing_support {

namespace fs = std::filesystem;

using Fields = std::vector<std::pair<std::string, std::string>>;  // name, text

struct Office {
  Office() : folder("veldrano_office"), dir(folder.path() / "RENTA18") {
    EXPECT_TRUE(store::install_shipped_files(dir.string()));
  }
  std::string file(std::string_view name) const { return (dir / name).string(); }
  bool has(std::string_view name) const { return fs::exists(dir / name); }

  // The state after a first run: data files in place, the correction
  // question answered.
  void settle() {
    if (!has(store::kLista)) fs::rename(file(store::kListaTemplate), file(store::kLista));
    if (!has(store::kRenta)) fs::rename(file(store::kRentaTemplate), file(store::kRenta));
    if (has(store::kCorrectionPending)) fs::rename(file(store::kCorrectionPending), file(store::kCorrectionDone));
  }

  // Appends a record to a table of the directory; numbers are written from
  // their text, dates from YYYYMMDD.
  void append(std::string_view table, const Fields& fields, bool deleted = false) {
    auto t = xb::Table::open(file(table), xb::Access::exclusive);
    ASSERT_TRUE(t) << t.status().message();
    ASSERT_TRUE((*t)->append_blank());
    for (const auto& [name, value] : fields) {
      auto pos = (*t)->field_position(name);
      ASSERT_TRUE(pos) << name;
      const char type = (*t)->layout().field(*pos).type;
      if (type == 'N') {
        ASSERT_TRUE((*t)->set_number(name, std::stod(value))) << name;
      } else if (type == 'D') {
        ASSERT_TRUE((*t)->set_date(name, *rt::from_dtos(value))) << name;
      } else {
        ASSERT_TRUE((*t)->set_text(name, value)) << name;
      }
    }
    if (deleted) {
      ASSERT_TRUE((*t)->delete_record());
    }
    ASSERT_TRUE((*t)->close());
  }
  void person(int family, int declarant, const std::string& name, Fields more = {}) {
    more.insert(more.begin(), {{"RENTANUM", std::to_string(family)}, {"DECLANUM", std::to_string(declarant)},
                               {"DECLANOM", name}});
    append(store::kLista, more);
  }
  // A field of record n of a table, as stored.
  std::string text(std::string_view table, std::uint32_t rec, const char* field) const {
    auto t = xb::Table::open(file(table), xb::Access::read_only);
    if (!t || !(*t)->go_to(rec).is_ok()) return "?";
    auto v = (*t)->text(field);
    return v ? *v : "?";
  }

  TempDir folder;  // the drive root: the working folder and its neighbours
  fs::path dir;    // the working folder
};

}  // namespace testing_support
