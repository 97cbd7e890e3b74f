// The print channel: the text file (positions, page break and closing lines,
// the Windows character set, replaced each time), the printer path (the
// page-length command, the system's code page, form feeds), the settings
// it reads, and the viewer run directly with the file as its one argument.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "print/print_channel.h"
#include "print/viewer.h"
#include "print/windows_text.h"
#include "testing/temp_dir.h"

namespace print {
namespace {

using testing_support::TempDir;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kRule(kRuleWidth, '-');

ChannelSettings to_file() {
  ChannelSettings c;
  c.to_file = true;
  return c;
}

ChannelSettings printer_at(const std::string& path, int page_length = 66) {
  ChannelSettings c;
  c.to_file = false;
  c.printer = path;
  c.page_length = page_length;
  return c;
}

TEST(PrintChannel, TextFileLinesRulesAndWindowsCharacters) {
  TempDir dir;
  {
    // A longer earlier report of the same name is replaced, not overwritten in place.
    auto old = Channel::open(to_file(), dir.str(), "COMPARA.TXT");
    ASSERT_TRUE(old.is_ok());
    ASSERT_TRUE((*old)->say(40, 0, std::string(200, 'x')).is_ok());
    ASSERT_TRUE((*old)->close().is_ok());
  }
  auto c = Channel::open(to_file(), dir.str(), "COMPARA.TXT");
  ASSERT_TRUE(c.is_ok());
  Channel& ch = **c;
  // "Año", "¿Sí?" and a frame character in code page 850.
  ASSERT_TRUE(ch.say(0, 0, "INFORME").is_ok());
  ASSERT_TRUE(ch.say(0, 10, "A\xA4o   ").is_ok());  // trailing blanks go
  ASSERT_TRUE(ch.say(2, 3, "\xA8S\xA1?\xCD|").is_ok());
  EXPECT_EQ(ch.say(2, 4, "back").code(), xb::Errc::bad_argument);
  EXPECT_EQ(ch.say(1, 0, "up").code(), xb::Errc::bad_argument);
  ASSERT_TRUE(ch.page_break().is_ok());
  EXPECT_EQ(ch.line(), 0);
  ASSERT_TRUE(ch.say(1, 1, "\x82").is_ok());
  ASSERT_TRUE(ch.close().is_ok());
  EXPECT_EQ(slurp(dir.file("COMPARA.TXT")), "INFORME   A\xF1o\r\n"
                                            "\r\n"
                                            "   \xBFS\xED? |\r\n" +
                                                kRule + "\r\n\r\n \xE9\r\n" + kRule + "\r\n");
}

// The text file under its own name is always a complete report: the new one
// takes the name at close(), and one never closed leaves the old one and no
// temporary file behind.
TEST(PrintChannel, TextFileTakesItsNameOnlyWhenClosed) {
  TempDir dir;
  const auto files = [&dir] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.str())) names.push_back(e.path().filename());
    return names;
  };
  {
    auto first = Channel::open(to_file(), dir.str(), "COMPARA.TXT");
    ASSERT_TRUE(first.is_ok());
    ASSERT_TRUE((*first)->say(0, 0, "OLD").is_ok());
    ASSERT_TRUE((*first)->close().is_ok());
  }
  const std::string old = slurp(dir.file("COMPARA.TXT"));
  {
    auto dropped = Channel::open(to_file(), dir.str(), "COMPARA.TXT");
    ASSERT_TRUE(dropped.is_ok());
    ASSERT_TRUE((*dropped)->say(0, 0, "NEW").is_ok());
    ASSERT_TRUE((*dropped)->page_break().is_ok());
    EXPECT_EQ(files().size(), 2u);  // the old report and the one being written
    EXPECT_EQ(slurp(dir.file("COMPARA.TXT")), old);
    // Negative places are refused rather than padded.
    EXPECT_EQ((*dropped)->say(-1, 0, "x").code(), xb::Errc::bad_argument);
    EXPECT_EQ((*dropped)->say(3, -5, "x").code(), xb::Errc::bad_argument);
  }
  EXPECT_EQ(files(), std::vector<std::string>{"COMPARA.TXT"});
  EXPECT_EQ(slurp(dir.file("COMPARA.TXT")), old);
}

TEST(PrintChannel, PrinterGetsPageLengthOwnCodePageAndEjects) {
  TempDir dir;
  const ChannelSettings printer = printer_at(dir.file("lp0"), 72);
  EXPECT_TRUE(printer_ready(printer));
  EXPECT_FALSE(printer_ready(printer_at(dir.file("no/such/lp"))));
  auto c = Channel::open(printer, dir.str(), "IGNORED.TXT");
  ASSERT_TRUE(c.is_ok());
  ASSERT_TRUE((*c)->say(1, 2, "A\xA4o").is_ok());
  ASSERT_TRUE((*c)->page_break().is_ok());
  ASSERT_TRUE((*c)->say(0, 0, "x").is_ok());
  ASSERT_TRUE((*c)->close().is_ok());
  EXPECT_EQ(slurp(dir.file("lp0")), std::string("\x1b" "C") + char(72) + "\r\n  A\xA4o\fx\f");
  EXPECT_FALSE(std::ifstream(dir.file("IGNORED.TXT")).good());
}

TEST(PrintChannel, SettingsTrimmedWithDefaults) {
  xb::mem::Vars v;
  ASSERT_TRUE(v.set("MMEMIMPWIN", std::string("-")).is_ok());
  ASSERT_TRUE(v.set("MMEMDIRWIN", std::string("mousepad                     ")).is_ok());
  ASSERT_TRUE(v.set("MMEMPAGINA", xb::mem::Number::of(60)).is_ok());
  const ChannelSettings c = channel_settings(v);
  EXPECT_FALSE(c.to_file);
  EXPECT_EQ(c.viewer, "mousepad");
  EXPECT_EQ(c.page_length, 60);
  EXPECT_EQ(channel_settings(xb::mem::Vars()).viewer, "less");
}

TEST(Viewer, RunDirectlyWithTheFileAsItsOneArgument) {
  TempDir dir;
  // A viewer that notes how many arguments it got and the first one.
  const std::string viewer = dir.file("viewer");
  std::ofstream(viewer) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/seen\"\n";
  ::chmod(viewer.c_str(), 0755);
  const std::string file = dir.file("A B;$(x).TXT");
  std::ofstream(file) << "report";
  ASSERT_TRUE(run_viewer(viewer, file).is_ok());
  EXPECT_EQ(slurp(dir.file("seen")), "1|" + file);

  const xb::Status missing = run_viewer(dir.file("no-such-viewer"), file);
  EXPECT_FALSE(missing.is_ok());
  EXPECT_EQ(missing.message().find('\n'), std::string::npos);
  EXPECT_NE(missing.message().find("no-such-viewer"), std::string::npos) << missing.message();
  EXPECT_NE(missing.message().find(file), std::string::npos) << missing.message();
  EXPECT_EQ(slurp(file), "report");
}

}  // namespace
}  // namespace print
