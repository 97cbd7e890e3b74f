// Memory-variable files: the sample file written by another program read
// value by value and written back byte for byte, unknown variables kept,
// and damaged files refused as error values.
#include "testing/temp_dir.h"
#include "xbase/mem_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace xb::mem;

namespace {

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string sample() { return read_bytes(fs::path(VELDRANO_SHARED_DIR) / "formats/samples/vars.mem"); }

class MemFileTest : public ::testing::Test {
 protected:
  testing_support::TempDir folder_{"memtest"};
  fs::path dir_ = folder_.path();
};

// The variables of the sample as the program would hold them.
Vars sample_vars() {
  Vars v;
  EXPECT_TRUE(v.set("mPrice", Number::of(-1234.56, 2)));
  EXPECT_TRUE(v.set("mName", std::string("Hola")));
  EXPECT_TRUE(v.set("mFlag", true));
  EXPECT_TRUE(v.set("mEmpty", std::string()));
  EXPECT_TRUE(v.set("mDay", DateValue{*rt::make_date(2024, 2, 29)}));
  EXPECT_TRUE(v.set("mCount", Number::of(42)));
  return v;
}

}  // namespace

TEST_F(MemFileTest, RestoresEveryValueOfTheSample) {
  auto vars = restore((fs::path(VELDRANO_SHARED_DIR) / "formats/samples/vars.mem").string());
  ASSERT_TRUE(vars) << vars.status().message();
  EXPECT_EQ(vars->size(), 6u);
  ASSERT_NE(vars->number("MPRICE"), nullptr);
  EXPECT_EQ(*vars->number("MPRICE"), (Number{-1234.56, 13, 2}));
  EXPECT_EQ(*vars->number("mcount"), (Number{42, 10, 0}));
  ASSERT_NE(vars->text("MNAME"), nullptr);
  EXPECT_EQ(*vars->text("MNAME"), "Hola");
  EXPECT_EQ(*vars->text("MEMPTY"), "");
  ASSERT_NE(vars->logical("MFLAG"), nullptr);
  EXPECT_TRUE(*vars->logical("MFLAG"));
  ASSERT_NE(vars->date("MDAY"), nullptr);
  EXPECT_EQ(vars->date("MDAY")->day, 2460370);
  EXPECT_EQ(vars->text("MPRICE"), nullptr);  // typed look-up of another type
}

TEST_F(MemFileTest, SavesTheSampleByteForByte) {
  const fs::path path = dir_ / "vars.mem";
  ASSERT_TRUE(save(path.string(), sample_vars(), "M"));
  EXPECT_EQ(read_bytes(path), sample());
  // The save went through a temporary file that is gone afterwards.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(MemFileTest, SavesOnlyTheVariablesOfThePrefix) {
  Vars v = sample_vars();
  ASSERT_TRUE(v.set("MMEMCOLOR", std::string("+")));
  ASSERT_TRUE(v.set("MMEMDOS", std::string("-")));
  auto back = decode(encode(v, "mmem"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->size(), 2u);
  EXPECT_EQ(*back->text("MMEMDOS"), "-");
  EXPECT_EQ(back->find("MNAME"), nullptr);
}

TEST_F(MemFileTest, UnknownVariablesSurviveRestoreAndSave) {
  // A file from a newer program: a number of unusual width and decimals, a
  // long text and an empty date this program knows nothing of.
  Vars newer = sample_vars();
  ASSERT_TRUE(newer.set("MMEMNUEVO", Number{3.125, 7, 3}));
  ASSERT_TRUE(newer.set("MMEMTEXTO", std::string(300, 'x')));
  ASSERT_TRUE(newer.set("MMEMFECHA", DateValue{}));
  ASSERT_TRUE(newer.set("MMEMCOLOR", std::string("N")));
  const fs::path path = dir_ / "RENMEMOR.MEM";
  ASSERT_TRUE(save(path.string(), newer, "MMEM"));
  const std::string before = read_bytes(path);

  Vars program;  // knows only its colour setting, which it changes
  ASSERT_TRUE(program.set("MMEMCOLOR", std::string("+")));
  auto restored = restore(path.string());
  ASSERT_TRUE(restored);
  program.merge(*restored);
  EXPECT_EQ(*program.text("MMEMCOLOR"), "N");  // the file overwrites the default
  ASSERT_TRUE(program.set("MMEMCOLOR", std::string("+")));
  ASSERT_TRUE(save(path.string(), program, "MMEM"));

  auto again = restore(path.string());
  ASSERT_TRUE(again);
  EXPECT_EQ(*again->number("MMEMNUEVO"), (Number{3.125, 7, 3}));
  EXPECT_EQ(again->text("MMEMTEXTO")->size(), 300u);
  EXPECT_EQ(again->date("MMEMFECHA")->day, rt::kEmptyDate);
  EXPECT_EQ(*again->text("MMEMCOLOR"), "+");

  // With the setting put back, the file is the same as before, byte for byte.
  ASSERT_TRUE(program.set("MMEMCOLOR", std::string("N")));
  EXPECT_EQ(encode(program, "MMEM"), before);
}

TEST_F(MemFileTest, LongestTextAndTypeWithoutHighBit) {
  Vars v;
  ASSERT_TRUE(v.set("MLARGO", std::string(kMaxTextLength, 'a')));
  std::string bytes = encode(v, "");
  EXPECT_EQ(static_cast<unsigned char>(bytes[16]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[17]), 0xFF);
  bytes[11] = 'C';  // some writers leave the high bit clear
  auto back = decode(bytes);
  ASSERT_TRUE(back) << back.status().message();
  EXPECT_EQ(back->text("MLARGO")->size(), kMaxTextLength);

  EXPECT_FALSE(v.set("MLARGO", std::string(kMaxTextLength + 1, 'a')));
  EXPECT_FALSE(v.set("MDEMASIADOL", true));  // 11 characters
  EXPECT_FALSE(v.set("", true));
  EXPECT_FALSE(v.set("M X", true));
}

TEST_F(MemFileTest, EveryCutOfTheSampleIsRefused) {
  const std::string whole = sample();
  for (std::size_t n = 0; n < whole.size(); ++n) {
    auto vars = decode(std::string_view(whole).substr(0, n));
    ASSERT_FALSE(vars) << "cut at " << n;
    EXPECT_EQ(vars.status().code(), xb::Errc::damaged);
  }
}

TEST_F(MemFileTest, DamagedHeadersAreRefused) {
  struct Case {
    const char* what;
    std::size_t offset;
    unsigned char byte;
  };
  const Case cases[] = {
      {"unknown type", 11, 0xD8},               // 'X' with the high bit
      {"empty name", 0, 0x00},
      {"text longer than the file", 0x39, 0xFF},  // MNAME length high byte
  };
  for (const Case& c : cases) {
    std::string bytes = sample();
    bytes[c.offset] = static_cast<char>(c.byte);
    auto vars = decode(bytes);
    ASSERT_FALSE(vars) << c.what;
    EXPECT_EQ(vars.status().code(), xb::Errc::damaged) << c.what;
  }
  // A date that is not a day number (MDAY's value made 0.5).
  std::string bytes = sample();
  const unsigned char half[8] = {0, 0, 0, 0, 0, 0, 0xE0, 0x3F};
  bytes.replace(0xAF, 8, reinterpret_cast<const char*>(half), 8);
  EXPECT_FALSE(decode(bytes));
}

TEST_F(MemFileTest, MissingFileIsNotFound) {
  auto vars = restore((dir_ / "NOHAY.MEM").string());
  ASSERT_FALSE(vars);
  EXPECT_EQ(vars.status().code(), xb::Errc::not_found);
}
