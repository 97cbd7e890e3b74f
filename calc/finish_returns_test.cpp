// Finishing a family's returns without a screen: both passes and the joint
// return stored in the family list (read back through a separate handle and
// held against the independent checker), the choice of declaration with its
// refusals, the payment questions and the opposite-results detection, and
// the family written whole or not at all when another station holds a
// record.
#include <gtest/gtest.h>

#include "calc/declaration_choice.h"
#include "calc/finish_returns.h"
#include "calc/testing/family_fixture.h"
#include "store/data_files.h"
#include "testing/xbase_verify.h"

namespace calc {
namespace {

using testing::FamilySpec;
using testing::FixtureDir;
using testing::PersonSpec;

// Work 30000, social security 1900, 4500 withheld: result 296.55 to pay, average state rate 9.46 %.
FamilySpec single_employee() {
  return {.persons = {PersonSpec{.digit = 1, .fields = {{"DECLANOM", "GARCIA LOPEZ ANA"}}}},
          .elements = {{.apartado = "A ", .valor = {{2, 4500}, {4, 30000}, {10, 1900}}}}};
}

// Holder 3919.25 to pay, spouse 0, joint 5504.05.
FamilySpec married_couple() {
  return {.persons = {PersonSpec{.digit = 1}, PersonSpec{.digit = 2}},
          .elements = {{.declarant = 1, .apartado = "A ", .valor = {{4, 24000}}},
                       {.declarant = 2, .apartado = "A ", .valor = {{4, 8000}}},
                       {.declarant = 0, .apartado = "B ", .valor = {{19, 2000}}}}};
}

// The list record of a declarant read through its own handle, as another
// station would read it.
class StoredRecord {
 public:
  StoredRecord(const FixtureDir& dir, int family, int digit) {
    auto t = xb::Table::open(dir.file(std::string(store::kLista)), xb::Access::read_only);
    EXPECT_TRUE(t.is_ok());
    if (!t) return;
    table_ = std::move(*t);
    for (xb::Status st = table_->go_top(); st && !table_->eof(); st = table_->skip(1))
      if (*table_->number("RENTANUM") == family && *table_->number("DECLANUM") == digit) return;
    ADD_FAILURE() << "no record of declarant " << digit;
  }
  std::string text(const char* name) const {
    auto v = table_ ? table_->text(name) : xb::Result<std::string>(xb::Errc::not_found, "no table");
    return v ? *v : "?";
  }
  double number(const char* name) const {
    auto v = table_ ? table_->number(name) : xb::Result<double>(xb::Errc::not_found, "no table");
    return v ? *v : -1;
  }

 private:
  std::unique_ptr<xb::Table> table_;
};

bool checker_accepts_list(const FixtureDir& dir) {
  return testing_support::xbase_verify("--fields --strict " + std::string(store::kLista) + " " +
                                           std::string(store::kListaIndex.file),
                                       dir.path())
      .ok();
}

const KeepWaiting kNeverWait = [] { return false; };

xb::Result<ComputedReturns> finish(testing::OpenTables& tables, int family) {
  CalcState s;
  return finish_returns(s, tables.context(family), kNeverWait);
}

TEST(FinishReturns, SinglePersonBothPassesStoredOneRowOnlyIndividual) {
  FixtureDir dir;
  dir.add(single_employee());
  {
    auto tables = dir.open(xb::Access::shared);
    ASSERT_TRUE(tables);
    auto r = finish(*tables, 1);
    ASSERT_TRUE(r.is_ok()) << r.status().message();
    ASSERT_EQ(r->declarants.size(), 1u);
    EXPECT_EQ(r->declarants[0].DECLANOM, "GARCIA LOPEZ ANA");
    EXPECT_DOUBLE_EQ(r->declarants[0].CUOTA, 296.55);
    EXPECT_EQ(r->declarants[0].OBLDEC, '+');
    EXPECT_FALSE(r->sum_line());
    EXPECT_FALSE(r->joint);
    EXPECT_EQ(r->choices(), "I");
    ASSERT_TRUE(tables->lista().unlock_all().is_ok());
  }
  ASSERT_TRUE(checker_accepts_list(dir));
  const StoredRecord holder(dir, 1, 1);
  EXPECT_EQ(holder.text("TIPDECLAR"), "O");
  EXPECT_EQ(holder.text("RENIMPRES"), "- ");
  EXPECT_EQ(holder.text("OBLDEC"), "+");
  EXPECT_DOUBLE_EQ(holder.number("BASEREN"), 26100);
  EXPECT_DOUBLE_EQ(holder.number("BASEGEN"), 26100);
  EXPECT_DOUBLE_EQ(holder.number("RETENCION"), 4500);
  EXPECT_DOUBLE_EQ(holder.number("TIPOMED"), 9.46);
  EXPECT_DOUBLE_EQ(holder.number("CUOTAREN"), 4796.55);
  EXPECT_DOUBLE_EQ(holder.number("CUOTALIQ"), 4796.55);
  EXPECT_DOUBLE_EQ(holder.number("CUOTA"), 296.55);
  EXPECT_DOUBLE_EQ(holder.number("PATGENER"), 26100);
  // State and Madrid quotas of the general base less those of the minimum.
  EXPECT_DOUBLE_EQ(holder.number("PATCUOTR"), 2997.75 + 2825.55 - 527.25 - 499.50);
  // The family record of an individual family holds no joint return.
  EXPECT_EQ(StoredRecord(dir, 1, 0).text("TIPDECLAR"), " ");
}

TEST(FinishReturns, CoupleStoresIndividualAndJointResults) {
  FixtureDir dir;
  dir.add(married_couple());
  {
    auto tables = dir.open(xb::Access::shared);
    ASSERT_TRUE(tables);
    auto r = finish(*tables, 1);
    ASSERT_TRUE(r.is_ok()) << r.status().message();
    ASSERT_EQ(r->declarants.size(), 2u);
    EXPECT_DOUBLE_EQ(r->declarants[0].CUOTA, 3919.25);
    EXPECT_DOUBLE_EQ(r->declarants[1].CUOTA, 0);
    EXPECT_TRUE(r->sum_line());
    EXPECT_DOUBLE_EQ(r->MTOTCUO, 3919.25);
    ASSERT_TRUE(r->joint);
    EXPECT_DOUBLE_EQ(r->joint->CUOTA, 5504.05);
    EXPECT_EQ(r->choices(), "SC");
    ASSERT_TRUE(tables->lista().unlock_all().is_ok());
  }
  ASSERT_TRUE(checker_accepts_list(dir));
  const StoredRecord family(dir, 1, 0), spouse(dir, 1, 2);
  EXPECT_EQ(family.text("TIPDECLAR"), "O");
  EXPECT_EQ(family.text("RENIMPRES"), "- ");
  EXPECT_DOUBLE_EQ(family.number("BASEGEN"), 32000);
  EXPECT_DOUBLE_EQ(family.number("CUOTA"), 5504.05);
  EXPECT_DOUBLE_EQ(family.number("CUOTAREN"), 5504.05);
  EXPECT_EQ(family.text("SUSPENDE"), " ");
  EXPECT_DOUBLE_EQ(spouse.number("BASEGEN"), 7000);
  EXPECT_DOUBLE_EQ(spouse.number("CUOTA"), 0);
  EXPECT_EQ(spouse.text("TIPDECLAR"), "O");
}

// A single parent and a child who declares with a base above 8000, living
// with the parent: the parent's return has no descendant minimum, so it is
// the single employee's 296.55 — only when the child's first pass is stored
// before the parent's quota is computed.
FamilySpec parent_and_earning_child() {
  FamilySpec f = single_employee();
  f.persons.push_back(PersonSpec{.digit = 3, .DECLANAC = "20000101"});
  f.elements.push_back({.declarant = 3, .apartado = "A ", .valor = {{4, 30000}}});
  f.family_fields = {{"HIJO1CON", "1"}, {"HIJO1FAM", "0"}};
  return f;
}

TEST(FinishReturns, ChildsFirstPassReachesTheParentsQuotaInMemoryAndStored) {
  FixtureDir dir;
  dir.add(parent_and_earning_child());
  auto tables = dir.open(xb::Access::shared);
  ASSERT_TRUE(tables);
  const CalcContext ctx = tables->context(1);
  auto list = read_family_list(ctx);
  ASSERT_TRUE(list.is_ok());
  CalcState s;
  auto in_memory = compute_returns_in_memory(s, ctx, *list);
  ASSERT_TRUE(in_memory.is_ok()) << in_memory.status().message();
  EXPECT_DOUBLE_EQ(in_memory->declarants[0].CUOTA, 296.55);
  EXPECT_GT(list->persons[3].BASEGEN, 8000);
  EXPECT_DOUBLE_EQ(StoredRecord(dir, 1, 3).number("BASEGEN"), 0);  // nothing written

  auto stored = finish(*tables, 1);
  ASSERT_TRUE(stored.is_ok()) << stored.status().message();
  ASSERT_EQ(stored->declarants.size(), 2u);
  EXPECT_EQ(stored->choices(), "SC");  // a single parent files jointly too
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_DOUBLE_EQ(stored->declarants[i].CUOTA, in_memory->declarants[i].CUOTA) << i;
  ASSERT_TRUE(stored->joint && in_memory->joint);
  EXPECT_DOUBLE_EQ(stored->joint->CUOTA, in_memory->joint->CUOTA);
  EXPECT_DOUBLE_EQ(StoredRecord(dir, 1, 3).number("BASEGEN"), list->persons[3].BASEGEN);
}

TEST(FinishReturns, RerunOverwritesEveryFieldAndPrintingIsPendingAgain) {
  FamilySpec f = married_couple();
  const std::map<std::string, std::string> stale = {
      {"TIPDECLAR", "S"}, {"RENIMPRES", "+O"}, {"OBLDEC", "X"},     {"BASEREN", "1"},  {"GANAGEN", "1"},
      {"BASEGEN", "1"},   {"ANUHIJOS", "1"},   {"REDULIM", "1"},    {"REDULIQ", "1"},  {"GANAESP", "1"},
      {"BASEESP", "1"},   {"RETENCION", "1"},  {"PENSIEXE", "1"},   {"TIPOMED", "1"},  {"CUOTAREN", "1"},
      {"CUOTALIQ", "1"},  {"CUOTA", "1"},      {"PATGENER", "1"},   {"PATCUOTR", "1"}, {"CUOTAEFE", "1"},
      {"SUSPENDE", "+"}};
  f.family_fields = stale;
  f.persons[1].fields = stale;
  FixtureDir dir;
  dir.add(f);
  {
    auto tables = dir.open(xb::Access::shared);
    ASSERT_TRUE(tables);
    ASSERT_TRUE(finish(*tables, 1).is_ok());
    ASSERT_TRUE(tables->lista().unlock_all().is_ok());
  }
  for (int digit : {0, 2}) {
    const StoredRecord r(dir, 1, digit);
    for (const auto& [name, value] : stale) {
      if (digit == 2 && (name == "CUOTAEFE" || name == "SUSPENDE")) continue;  // the family record's only
      const bool code = value != "1";
      if (code)
        EXPECT_NE(r.text(name.c_str()).substr(0, value.size()), value) << digit << " " << name;
      else
        EXPECT_NE(r.number(name.c_str()), 1) << digit << " " << name;
    }
    EXPECT_EQ(r.text("RENIMPRES"), "- ");
  }
}

struct ChoiceCase {
  const char* what;
  FamilySpec family;
  std::string accepted, refused;
};

TEST(DeclarationChoice, OfferedAndRefusedByTheKindOfFamily) {
  FamilySpec spouse_abroad{.persons = {PersonSpec{.digit = 1}},
                           .family_fields = {{"CONYUCLA", "-"}, {"HIJO1CLA", "-"}, {"HIJO1NAC", "20100101"}}};
  FamilySpec single_parent{.persons = {PersonSpec{.digit = 1}, PersonSpec{.digit = 3, .DECLANAC = "19990101"},
                                       PersonSpec{.digit = 4, .DECLANAC = "19980101"}}};
  const ChoiceCase cases[] = {
      {"single person", single_employee(), "I-", "SCX"},
      {"spouse non-resident with children", spouse_abroad, "I-", "SC"},
      {"married couple", married_couple(), "SC-", "I"},
      {"single parent with two declaring children", single_parent, "SC-", "I"},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureDir dir;
    dir.add(c.family);
    auto tables = dir.open(xb::Access::shared);
    ASSERT_TRUE(tables);
    auto r = finish(*tables, 1);
    ASSERT_TRUE(r.is_ok()) << r.status().message();
    EXPECT_EQ(r->joint.has_value(), c.accepted.find('C') != std::string::npos);
    for (char choice : c.refused) {
      const xb::Status st = store_choice(tables->lista(), *r, choice);
      EXPECT_EQ(st.code(), xb::Errc::bad_argument) << choice;
      EXPECT_NE(st.message().find("family 1"), std::string::npos) << st.message();
    }
    for (char choice : c.accepted) {
      ASSERT_TRUE(store_choice(tables->lista(), *r, choice).is_ok()) << choice;
      ASSERT_TRUE(tables->lista().unlock_all().is_ok());
      EXPECT_EQ(StoredRecord(dir, 1, 0).text("ELEDECLAR"), choice == '-' ? " " : std::string(1, choice));
      ASSERT_TRUE(lock_family_records(tables->lista(), r->records, kNeverWait).is_ok());
    }
    EXPECT_EQ(StoredRecord(dir, 1, 0).text("SUSPENDE"), " ");
  }
}

TEST(DeclarationChoice, PaymentQuestionsAndOppositeResults) {
  struct Case {
    double holder, spouse;
    char choice;
    std::vector<std::string> messages;
    char MSUSPENDE;
  } cases[] = {
      {500, -300, 'S', {"\xA8" "FRACCIONAR 1?", "\xA8" "DEVOLUCION 2?"}, '+'},
      {-300, 500, 'S', {"\xA8" "DEVOLUCION 1?", "\xA8" "FRACCIONAR 2?"}, '+'},
      {500, 200, 'S', {"\xA8" "FRACCIONAR 1?", "\xA8" "FRACCIONAR 2?"}, ' '},
      {-500, -200, 'S', {"\xA8" "DEVOLUCION 1?", "\xA8" "DEVOLUCION 2?"}, ' '},
      {0, -300, 'S', {"\xA8" "DEVOLUCION 2?"}, ' '},
      {500, 0, 'S', {"\xA8" "FRACCIONAR 1?"}, ' '},
      {500, -300, 'C', {"\xA8" "DEVOLUCION 0?"}, ' '},  // only the joint return is asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.holder) + " " + std::to_string(c.spouse) + " " + c.choice);
    ComputedReturns r;
    r.MMENUVAL = "123";
    r.CONYUCLA = '+';
    r.records = {10, 11, 12, 13};
    r.declarants = {{'1', "", '+', c.holder}, {'2', "", '+', c.spouse}, {'3', "", '-', 0}};
    r.joint = ReturnLine{'0', "", '+', -42};
    const PaymentPlan plan = payment_plan(r, c.choice);
    std::vector<std::string> messages;
    for (const PaymentQuestion& q : plan.questions) messages.push_back(q.message());
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(plan.MSUSPENDE, c.MSUSPENDE);
    if (!plan.questions.empty()) {
      EXPECT_EQ(plan.questions[0].record, c.choice == 'C' ? 10u : c.holder ? 11u : 12u);
    }
  }
}

TEST(FinishReturns, RecordHeldByAnotherStationWaitsOrWritesNothing) {
  FamilySpec f = married_couple();
  f.family_fields = {{"RENIMPRES", "+ "}};
  FixtureDir dir;
  dir.add(f);
  auto tables = dir.open(xb::Access::shared);
  ASSERT_TRUE(tables);
  auto other = xb::Table::open(dir.file(std::string(store::kLista)), xb::Access::shared);
  ASSERT_TRUE(other.is_ok());
  auto records = find_family_records(tables->lista(), 1);
  ASSERT_TRUE(records.is_ok());
  ASSERT_TRUE((*other)->rlock((*records)[2]).is_ok());  // the spouse's record

  int waits = 0;
  CalcState s;
  auto given_up = finish_returns(s, tables->context(1), [&] { return ++waits < 3; });
  EXPECT_EQ(given_up.status().code(), xb::Errc::locked);
  EXPECT_EQ(waits, 3);
  for (std::uint32_t n : *records) EXPECT_FALSE(tables->lista().is_locked(n)) << n;
  EXPECT_EQ(StoredRecord(dir, 1, 0).text("RENIMPRES"), "+ ");
  EXPECT_DOUBLE_EQ(StoredRecord(dir, 1, 1).number("CUOTA"), 0);

  // A refusal gives back only the locks it took, never one the caller held.
  ASSERT_TRUE(tables->lista().rlock((*records)[0]).is_ok());
  EXPECT_EQ(lock_family_records(tables->lista(), *records, kNeverWait).code(), xb::Errc::locked);
  EXPECT_TRUE(tables->lista().is_locked((*records)[0]));
  EXPECT_FALSE(tables->lista().is_locked((*records)[1]));
  ASSERT_TRUE(tables->lista().unlock_all().is_ok());

  // The other station lets go while this one waits: the family is finished.
  auto finished = finish_returns(s, tables->context(1), [&] { return (*other)->unlock_all().is_ok(); });
  ASSERT_TRUE(finished.is_ok()) << finished.status().message();
  ASSERT_TRUE(tables->lista().unlock_all().is_ok());
  EXPECT_EQ(StoredRecord(dir, 1, 0).text("RENIMPRES"), "- ");
  EXPECT_DOUBLE_EQ(StoredRecord(dir, 1, 1).number("CUOTA"), 3919.25);
}

}  // namespace
}  // namespace calc
