// A working directory for the cover tests: the shipped files laid into a
// temporary folder, families put into the list, the work areas opened as
// the program opens them, and a session on a scripted console.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "shell/data_setup.h"
#include "shell/program.h"
#include "shell/program_test_support.h"
#include "shell/shell_test_rig.h"
#include "store/data_files.h"
#include "store/shipped_files.h"
#include "xbase/table.h"

namespace cover::testing {

namespace fs = std::filesystem;
using shell::testing::Fields;

// The office of the program's tests, settled as after a first run, with the
// cover's own helpers.
struct Office : shell::testing::Office {
  Office() { settle(); }

  void family(int number, const std::string& name, Fields more = {}, bool deleted = false) {
    more.insert(more.begin(), {{"RENTANUM", std::to_string(number)}, {"DECLANUM", "0"}, {"DECLANOM", name}});
    append(store::kLista, more, deleted);
  }
  void set_counter(int value) {
    auto t = xb::Table::open(file(store::kTexto), xb::Access::exclusive);
    ASSERT_TRUE(t);
    ASSERT_TRUE((*t)->go_to(1));
    std::string text = *(*t)->text("TEXTO");
    char digits[4];
    std::snprintf(digits, sizeof digits, "%3d", value);
    text.replace(60, 3, digits);
    ASSERT_TRUE((*t)->set_text("TEXTO", text));
    ASSERT_TRUE((*t)->close());
  }
  std::string counter() const {
    auto t = xb::Table::open(file(store::kTexto), xb::Access::read_only);
    if (!t || !(*t)->go_to(1)) return "?";
    return (*t)->text("TEXTO")->substr(60, 3);
  }
  // The list's records as read back now.
  std::unique_ptr<xb::Table> list() const {
    auto t = xb::Table::open(file(store::kLista), xb::Access::read_only);
    EXPECT_TRUE(t);
    return t ? std::move(*t) : nullptr;
  }
  // The independent checker on the list and its index.
  bool verified() const {
    std::string cmd = "cd " + dir.string() + " && " + std::string(VELDRANO_SHARED_DIR) +
                      "/tools/xbase-verify --fields -q LISTA18.DBF LISTA18.NDX >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
  }
};

// A station: a session on a scripted console with the work areas open, the
// console set as the program sets it and the main frame saved.
struct Station : shell::testing::Station {
  explicit Station(const Office& office, std::string_view script = {}) : shell::testing::Station(office, script) {
    shell::Session& s = rig.s;
    EXPECT_TRUE(shell::open_work_areas(s.areas));
    s.console.settings().escape = false;
    shell::draw_main_frame(s);
    s.MPANTAMENU = s.console.screen().save_all();
  }
};

}  // namespace cover::testing
