// The path to a data file's bytes: network file systems and the setting take
// plain reads and writes, and then nothing of the file is mapped.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "xbase/io_path_test_support.h"
#include "xbase/table.h"
#include "xbase/table_test_util.h"

namespace xb {
namespace {

using testing::ScratchDir;
using testing::must_open;

TEST(IoPath, NetworkFileSystemsTakePlainReadsAndWrites) {
  struct Case {
    long fs_type;
    IoPath path;
    const char* what;
  };
  const Case cases[] = {
      {0x6969, IoPath::plain, "NFS"},
      {static_cast<long>(0xFF534D42), IoPath::plain, "CIFS"},
      {static_cast<long>(0xFE534D42), IoPath::plain, "SMB2/3"},
      {0x65735546, IoPath::plain, "FUSE"},
      {0x01021997, IoPath::plain, "9P"},
      {static_cast<long>(0xFFFFFFFFFF534D42), IoPath::plain, "CIFS sign-extended"},
      {0xEF53, IoPath::mapped, "ext4"},
      {0x58465342, IoPath::mapped, "XFS"},
      {0x01021994, IoPath::mapped, "tmpfs"},
      {static_cast<long>(0x9123683E), IoPath::mapped, "Btrfs"},
  };
  for (const Case& c : cases) EXPECT_EQ(io_path_for_fs_type(c.fs_type), c.path) << c.what;
}

bool mapped_in_this_process(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  std::string text{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
  return text.find(path) != std::string::npos;
}

class IoPaths : public testing::BothIoPaths {};
RUN_WITH_BOTH_IO_PATHS(IoPaths);

TEST_P(IoPaths, TableAndIndexAreMappedOnlyOnTheMappedPath) {
  ScratchDir dir;
  const std::string table = dir.file("P.DBF"), index = dir.file("P.NDX");
  ASSERT_OK(Table::create(table, {{"NAME", 'C', 8, 0}}));
  auto t = must_open(table, Access::shared);
  ASSERT_OK(t->create_index(index, "NAME"));
  for (const char* name : {"B", "A", "C"}) {
    ASSERT_OK(t->append_blank());
    ASSERT_OK(t->set_text("NAME", name));
    ASSERT_OK(t->commit());
  }
  ASSERT_OK(t->go_top());
  EXPECT_EQ(t->text("NAME").value(), "A       ");
  ASSERT_OK(t->rlock(2));
  ASSERT_OK(t->go_to(2));
  ASSERT_OK(t->set_text("NAME", "Z"));
  ASSERT_OK(t->commit());
  ASSERT_OK(t->go_bottom());
  EXPECT_EQ(t->text("NAME").value(), "Z       ");

  const bool mapped = GetParam() == IoPath::mapped;
  EXPECT_EQ(mapped_in_this_process(table), mapped);
  EXPECT_EQ(mapped_in_this_process(index), mapped);
}

}  // namespace
}  // namespace xb
