// A working directory for the cover tests: the shipped files laid into a
// temporary folder, families put into the list, the work areas opened as
// the program opens them, and a session on a scripted console.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "store/data_files.h"
#include "testing/station.h"
#include "testing/xbase_verify.h"
#include "xbase/table.h"

namespace cover::testing {

using testing_support::Fields;

// The office of the program's tests, settled as after a first run, with the
// cover's own helpers.
struct Office : testing_support::Office {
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
    return testing_support::xbase_verify("--fields -q LISTA18.DBF LISTA18.NDX", dir.string()).ok();
  }
};

// A station: a session on a scripted console with the work areas open, the
// console set as the program sets it and the main frame saved.
struct Station : testing_support::StartedStation {
  explicit Station(const Office& office, std::string_view script = {}) : StartedStation(office, script) {
    rig.console.settings().escape = false;
  }
};

}  // namespace cover::testing
