// veldrano-data check over a whole office, run as its own process: a sound
// office passes with exit 0, and each kind of damage between the tables (or
// an index built on a foreign key) gives its one fault line, the verdict
// and exit 1, with nothing else reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/testing/family_fixture.h"
#include "store/data_files.h"
#include "store/other_layouts.h"
#include "tool_run_test_support.h"
#include "xbase/table.h"

using calc::testing::FamilySpec;
using calc::testing::FixtureDir;
using calc::testing::PersonSpec;

namespace {

using Fields = std::vector<std::pair<std::string, double>>;

// RENTEXTO with record 1 holding `counter`, as the cover writes it.
void write_counter(const FixtureDir& dir, int counter) {
  const std::string path = dir.file(std::string(store::kTexto));
  ASSERT_TRUE(xb::Table::create(path, store::rentexto_fields()));
  auto t = xb::Table::open(path, xb::Access::exclusive);
  ASSERT_TRUE(t);
  std::string texto(store::kRentextoTextoWidth, ' ');
  std::string digits = std::to_string(counter);
  digits.insert(0, store::kFamilyCounterWidth - digits.size(), ' ');
  texto.replace(store::kFamilyCounterStart - 1, store::kFamilyCounterWidth, digits);
  ASSERT_TRUE((*t)->append_blank());
  ASSERT_TRUE((*t)->set_text("TEXTO", texto));
  ASSERT_TRUE((*t)->close());
}

void index_texto(const FixtureDir& dir, std::string_view key) {
  auto t = xb::Table::open(dir.file(std::string(store::kTexto)), xb::Access::exclusive);
  ASSERT_TRUE(t);
  ASSERT_TRUE((*t)->create_index(dir.file(std::string(store::kTextoIndex.file)), key));
  ASSERT_TRUE((*t)->close());
}

// A record written straight into a table, numbers only.
void append(const FixtureDir& dir, std::string_view table, const Fields& fields, bool deleted = false) {
  auto t = xb::Table::open(dir.file(std::string(table)), xb::Access::exclusive);
  ASSERT_TRUE(t);
  ASSERT_TRUE((*t)->append_blank());
  for (const auto& [name, value] : fields) ASSERT_TRUE((*t)->set_number(name, value)) << name;
  if (deleted) {
    ASSERT_TRUE((*t)->delete_record());
  }
  ASSERT_TRUE((*t)->close());
}

// Family 3: holder, spouse and child 1 (LISTA18 records 1-4); family 5: the
// holder alone (records 5-6); three elements (RENTA18 records 1-3), then a
// deleted element of a family long gone (record 4), which does not count;
// the counter holds the last family number taken.
void sound_office(FixtureDir& dir) {
  dir.add({.number = 3,
           .persons = {PersonSpec{.digit = 1}, PersonSpec{.digit = 2}, PersonSpec{.digit = 3}},
           .elements = {{.declarant = 0, .apartado = "B ", .valor = {{1, 100}}},
                        {.declarant = 2, .apartado = "A ", .valor = {{4, 20000}}}}});
  dir.add({.number = 5, .elements = {{.declarant = 1, .apartado = "A ", .valor = {{4, 9000}}}}});
  append(dir, store::kRenta, {{"RENTANUM", 9}, {"DECLANUM", 1}}, /*deleted=*/true);
  write_counter(dir, 5);  // the last number taken: sound
  index_texto(dir, store::kTextoIndex.key);
}

bool has_line(const std::string& out, const std::string& line) {
  return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

std::string last_line(const std::string& out) {
  const std::size_t start = out.rfind('\n', out.size() - 2);
  return out.substr(start == std::string::npos ? 0 : start + 1);
}

}  // namespace

TEST(OfficeCheck, ASoundOfficeIsOk) {
  FixtureDir dir;
  sound_office(dir);
  dir.build_indexes();
  const tool_test::ToolRun r = tool_test::run_tool({"check", dir.path()});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(has_line(r.out, dir.file("RENTEXTO.NDX") + ": OK (1 keys)")) << r.out;
  EXPECT_EQ(last_line(r.out), "verdict: OK\n") << r.out;
}

struct Damage {
  const char* name;
  std::function<void(FixtureDir&)> damage;
  std::string line;  // the whole fault line
};

TEST(OfficeCheck, EachDamageIsItsOneFaultLine) {
  const Damage cases[] = {
      {"orphan element", [](FixtureDir& d) { append(d, store::kRenta, {{"RENTANUM", 9}, {"DECLANUM", 1}}); },
       "@RENTA18.DBF: record 5: element of family 9, which is not in the family list LISTA18.DBF"},
      {"spouse declared without a record",
       [](FixtureDir& d) { d.add({.number = 4, .family_fields = {{"CONYUCLA", "+"}}}); },
       "@LISTA18.DBF: family 4 (family record 7): no record of the spouse (2, CONYUCLA)"},
      {"child record not declared",
       [](FixtureDir& d) {
         d.add({.number = 4, .persons = {PersonSpec{.digit = 1}, PersonSpec{.digit = 4}},
                .family_fields = {{"HIJO2CLA", " "}}});
       },
       "@LISTA18.DBF: record 9: child 2 (4, HIJO2CLA) of family 4, whom the family record does not declare"},
      {"two family records of one number",
       [](FixtureDir& d) { append(d, store::kLista, {{"RENTANUM", 5}, {"DECLANUM", 0}}); },
       "@LISTA18.DBF: record 7: family 5 has a second family record (the first is record 5)"},
      {"counter below a family in use", [](FixtureDir& d) { write_counter(d, 4); },
       "@RENTEXTO.DBF: record 1: the counter of new families is 4, below family 5 in use (LISTA18.DBF record 5)"},
      {"index on a foreign key", [](FixtureDir& d) { index_texto(d, "TEXTO"); },
       "@RENTEXTO.NDX: WRONG KEY: index @RENTEXTO.NDX is built on the key TEXTO, not on CLAVE; "
       "delete it and start the program, which builds it again, or rebuild it with veldrano-data index"},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureDir dir;
    sound_office(dir);
    c.damage(dir);
    dir.build_indexes();
    const tool_test::ToolRun r = tool_test::run_tool({"check", dir.path()});
    EXPECT_EQ(r.code, 1) << r.out;
    std::string line = c.line;  // "@" stands for the directory
    for (std::size_t at; (at = line.find('@')) != std::string::npos;) line.replace(at, 1, dir.path() + "/");
    EXPECT_TRUE(has_line(r.out, line)) << r.out;
    EXPECT_EQ(last_line(r.out), "verdict: NOT SOUND (1 fault)\n") << r.out;
  }
}
