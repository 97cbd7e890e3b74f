// A working directory for the program's tests: the shipped files laid into
// a temporary folder, helpers to put families into the family list, and a
// scripted run of the program with the screens it showed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "common/date.h"
#include "shell/program.h"
#include "shell/shell_test_rig.h"
#include "store/data_files.h"
#include "store/lista18_layout.h"
#include "store/renta18_layout.h"
#include "store/shipped_files.h"
#include "xbase/table.h"

namespace shell::testing {

namespace fs = std::filesystem;

using Fields = std::vector<std::pair<std::string, std::string>>;  // name, text

struct Office {
  Office() {
    static int counter = 0;
    dir = fs::temp_directory_path() / ("veldrano_office_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(dir);
    EXPECT_TRUE(store::install_shipped_files(dir.string()));
  }
  ~Office() { fs::remove_all(dir); }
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

  fs::path dir;
};

// One station running on a scripted console in the office's directory.
struct Station {
  explicit Station(const Office& office, std::string_view script = {}) : rig(script) {
    rig.s.areas.dir = office.dir.string();
  }
  ~Station() { [[maybe_unused]] xb::Status st = rig.s.areas.close_all(); }

  // Runs the whole program; false when the script ran out first.
  bool run() {
    try {
      result = RED(rig.s);
      return true;
    } catch (const con::ScriptEnded&) {
      return false;
    }
  }
  // Runs any routine until it returns or the script runs out.
  template <class F>
  bool run(F&& f) {
    try {
      f(rig.s);
      return true;
    } catch (const con::ScriptEnded&) {
      return false;
    }
  }

  // Whether the operator saw `text` (UTF-8) at row, col on some screen.
  bool saw(int row, int col, std::string_view text) const {
    const int width = static_cast<int>(con::from_utf8(text).size());
    for (const con::Snapshot& shot : rig.backend.snapshots()) {
      if (shot.text(row, col, width) == text) return true;
    }
    return now(row, col, width) == text;
  }
  // The screen as it is now.
  std::string now(int row, int col, int width) const { return rig.now(row, col, width); }
  // As much of the screen at row, col as `expected` (UTF-8) covers.
  std::string now(int row, int col, std::string_view expected) const {
    return now(row, col, static_cast<int>(con::from_utf8(expected).size()));
  }
  std::string row(int r) const { return now(r, 0, 80); }

  Rig rig;
  xb::Status result;
};

}  // namespace shell::testing

// The screen now shows `text` (UTF-8) at row, col.
#define EXPECT_SCREEN(station, row, col, text) EXPECT_EQ((station).now(row, col, text), text)
