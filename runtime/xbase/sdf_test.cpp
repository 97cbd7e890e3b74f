// Fixed-width text export and import through a table.
#include "xbase/sdf.h"

#include <gtest/gtest.h>

#include <fstream>

#include "xbase/table_test_util.h"

namespace xb {
namespace {

using testing::ScratchDir;
using testing::must_open;
using testing::read_bytes;

const std::vector<FieldDef> kFields = {
    {"CODE", 'C', 4, 0}, {"AMOUNT", 'N', 7, 2}, {"DAY", 'D', 8, 0}, {"OK", 'L', 1, 0}};

void write_text(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(Sdf, ExportWritesFieldsSideBySideAndImportReadsThemBack) {
  ScratchDir dir;
  std::string path = dir.file("A.DBF");
  ASSERT_OK(Table::create(path, kFields));
  auto t = must_open(path, Access::exclusive);
  ASSERT_OK(t->append_blank());
  ASSERT_OK(t->set_text("CODE", "ab"));
  ASSERT_OK(t->set_number("AMOUNT", -12.5));
  ASSERT_OK(t->set_date("DAY", *rt::make_date(2018, 12, 31)));
  ASSERT_OK(t->set_logical("OK", true));
  ASSERT_OK(t->append_blank());  // blank: no date, logical false
  ASSERT_OK(t->append_blank());
  ASSERT_OK(t->set_text("CODE", "gone"));
  ASSERT_OK(t->delete_record());

  std::string text = dir.file("A.TXT");
  ASSERT_OK(export_sdf(*t, text));
  EXPECT_EQ(read_bytes(text),
            "ab   -12.5020181231T\r\n"
            "                   F\r\n");

  std::string copy = dir.file("B.DBF");
  ASSERT_OK(Table::create(copy, kFields));
  auto b = must_open(copy, Access::shared);
  ASSERT_OK(import_sdf(*b, text));
  ASSERT_EQ(*b->reccount(), 2u);
  ASSERT_OK(b->go_to(1));
  EXPECT_EQ(b->record_bytes(), " ab   -12.5020181231T");
  EXPECT_FALSE(b->is_locked(1));
  EXPECT_TRUE(testing::independent_check(copy));
}

TEST(Sdf, ImportPadsShortLinesAndReportsBadValues) {
  ScratchDir dir;
  std::string path = dir.file("A.DBF");
  ASSERT_OK(Table::create(path, kFields));
  auto t = must_open(path, Access::exclusive);
  std::string text = dir.file("IN.TXT");
  write_text(text, "xy     3\r\nzz      1.520180101\r\n\x1a");
  ASSERT_OK(import_sdf(*t, text));
  ASSERT_EQ(*t->reccount(), 2u);
  ASSERT_OK(t->go_to(1));
  EXPECT_EQ(*t->number("AMOUNT"), 3);
  EXPECT_EQ(*t->date("DAY"), rt::kEmptyDate);
  ASSERT_OK(t->go_to(2));
  EXPECT_EQ(*t->text("AMOUNT"), "   1.50");
  EXPECT_EQ(*t->date("DAY"), *rt::make_date(2018, 1, 1));

  struct Case {
    const char* line;
    Errc code;
  } cases[] = {
      {"ab  12x4567", Errc::bad_argument},              // not a number
      {"ab      1.020181332", Errc::bad_argument},      // no such date
      {"ab  1234567", Errc::does_not_fit},               // 1234567.00 needs ten places
  };
  for (const auto& c : cases) {
    write_text(text, std::string("ok  \n") + c.line + "\n");
    Status s = import_sdf(*t, text);
    EXPECT_EQ(s.code(), c.code) << c.line;
    EXPECT_NE(s.message().find("line 2"), std::string::npos) << s.message();
  }
  EXPECT_EQ(import_sdf(*t, dir.file("NONE.TXT")).code(), Errc::not_found);
}

}  // namespace
}  // namespace xb
