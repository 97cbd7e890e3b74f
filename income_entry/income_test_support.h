// A small office for the income-entry tests: two families in the family
// list, a station with the work areas open, and readers of RENTA18.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "income_entry/income_entry.h"
#include "family/family.h"
#include "testing/station.h"
#include "testing/xbase_verify.h"

namespace income::testing {

using testing_support::Office;
using testing_support::Station;

// Family 7: holder, spouse and child 1 (digits 0123), community 13, no
// economic data yet. Family 12: a single holder in community 14.
inline void fill_office(Office& office) {
  office.settle();
  office.person(7, 0, "GARCIA LOPEZ JUAN",
                {{"COMUNIDAD", "13"}, {"CONYUCLA", "+"}, {"HIJO1CLA", "+"}, {"HIJO1PAR", "HIJO"},
                 {"ELEDECLAR", "0"}, {"PATIMPRES", "0 "}, {"RENIMPRES", "- "}});
  office.person(7, 1, "GARCIA LOPEZ JUAN", {{"COMUNIDAD", "13"}});
  office.person(7, 2, "MARTIN RUIZ ANA", {{"COMUNIDAD", "9"}});
  office.person(7, 3, "GARCIA MARTIN LUIS");
  office.person(12, 0, "SOLER VIDAL PEDRO", {{"COMUNIDAD", "14"}, {"ELEDECLAR", " "}, {"PATIMPRES", "- "}});
  office.person(12, 1, "SOLER VIDAL PEDRO");
}

// An element of RENTA18 as a test writes it: key fields and values.
inline void element(Office& office, int family, int declarant, const std::string& section, int number,
                    const std::string& text, testing_support::Fields values = {}) {
  values.insert(values.begin(), {{"RENTANUM", std::to_string(family)}, {"DECLANUM", std::to_string(declarant)},
                                 {"APARTADO", section}, {"ELEMENTO", std::to_string(number)}, {"TEXTO", text}});
  office.append(store::kRenta, values);
}

// A station after start-up that picks the family with the first keys of
// the script and then runs ENTRAREN.
struct IncomeStation : testing_support::StartedStation {
  IncomeStation(const Office& office, std::string_view script) : StartedStation(office, script) {}
  // The screen as it is now, for failure messages.
  std::string dump() const {
    std::string out;
    for (const std::string& line : con::screen_lines(rig.console.screen())) out += line + "\n";
    return out;
  }
  bool run_menu() {
    return run([](ui::Session& s) {
      if (family::F_RENTA(s) != "-") ENTRAREN(s);
    });
  }
};

// Records of RENTA18 read back with our own reader (the checker looks at
// the files as a whole).
struct RentaReader {
  explicit RentaReader(const Office& office) {
    auto t = xb::Table::open(office.file(store::kRenta), xb::Access::read_only);
    EXPECT_TRUE(t);
    if (t) table = std::move(*t);
  }
  bool at(std::uint32_t rec) { return table && table->go_to(rec).is_ok() && !table->eof(); }
  std::string text(const char* f) const { return *table->text(f); }
  double number(const std::string& f) const { return *table->number(f); }
  double valor(int n) const { return number("VALOR" + std::to_string(n)); }
  std::uint32_t count() const { return *table->reccount(); }
  std::unique_ptr<xb::Table> table;
};

// The independent checker on the element table and its three indexes and on
// the family list: "" when both are sound, its report otherwise.
inline std::string verify_files(const Office& office) {
  std::string out;
  for (const std::string& args :
       {office.file(store::kRenta) + " " + office.file("RENTA18.NDX") + " " + office.file("IMPRE18.NDX") + " " +
            office.file("PATRI18.NDX"),
        office.file(store::kLista) + " " + office.file("LISTA18.NDX")}) {
    const testing_support::VerifyResult run = testing_support::xbase_verify("--fields " + args);
    if (!run.ok()) out += run.output.empty() ? "failed" : run.output;
  }
  return out;
}

inline std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace income::testing
