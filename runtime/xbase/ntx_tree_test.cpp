// The index tree: splits and joins small enough to follow page by page,
// seeks and walks, and files grown and shrunk by thousands of changes that
// the independent checker must accept.
#include "xbase/ntx_tree.h"

#include <sys/wait.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include "xbase/ntx_build.h"
#include "xbase/ntx_test_support.h"

namespace xb::ntx {
namespace {

using namespace xb::ntx::testing;

std::string pad(const std::string& s, std::size_t n) { return (s + std::string(n, ' ')).substr(0, n); }

std::unique_ptr<Tree> fresh_index(const std::string& path, std::uint16_t key_size, bool unique = false,
                                  bool descending = false, OpenMode mode = OpenMode::exclusive) {
  EXPECT_TRUE(write_index_file(path, make_header(key_size, 0, "NAME", unique, descending), nullptr, 0));
  auto tree = Tree::open(path, mode);
  EXPECT_TRUE(tree) << tree.status().message();
  return tree ? std::move(*tree) : nullptr;
}

// A tree page of the file, decoded with the file's own header.
Page page_at(const std::string& path, std::uint32_t offset) {
  std::string bytes = read_file(path);
  auto h = decode_header(reinterpret_cast<const std::uint8_t*>(bytes.data()));
  Page p;
  EXPECT_TRUE(decode_page(reinterpret_cast<const std::uint8_t*>(bytes.data()) + offset, Geometry::of(*h), offset, p));
  return p;
}

HeaderTop top_of(const std::string& path) {
  return decode_header_top(reinterpret_cast<const std::uint8_t*>(read_file(path).data()));
}

std::string first_bytes(const Page& p, std::size_t ks) {  // first two bytes of each key, joined
  std::string out;
  for (int i = 0; i < p.count; ++i) out += std::string(p.key(i, ks), 2) + (i + 1 < p.count ? "," : "");
  return out;
}

// Keys of 100 bytes give pages of 8 keys (half 4): small enough to follow.
constexpr std::uint16_t kWide = 100;
std::string wide(int n) { return pad((n < 10 ? "0" : "") + std::to_string(n), kWide); }

class SmallPages : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.file("small.ndx");
    tree = fresh_index(path, kWide);
    for (int n = 1; n <= 9; ++n) ASSERT_TRUE(tree->insert(wide(n), n));
  }
  TempDir dir;
  std::string path;
  std::unique_ptr<Tree> tree;
};

TEST_F(SmallPages, NinthKeySplitsTheLeafLowerHalfToANewPage) {
  HeaderTop top = top_of(path);
  EXPECT_EQ(top.root, 3072u);  // the new lower page took 2048, the new root 3072
  EXPECT_EQ(top.version, 1 + 9);
  Page root = page_at(path, 3072);
  EXPECT_EQ(first_bytes(root, kWide), "05");
  EXPECT_EQ(root.child, (std::vector<std::uint32_t>{2048, 1024}));
  EXPECT_EQ(first_bytes(page_at(path, 2048), kWide), "01,02,03,04");
  EXPECT_EQ(first_bytes(page_at(path, 1024), kWide), "06,07,08,09");
}

TEST_F(SmallPages, UnderfullLeafJoinsItsSiblingAndTheEmptyRootGoes) {
  ASSERT_TRUE(tree->remove(wide(7), 7));
  HeaderTop top = top_of(path);
  EXPECT_EQ(top.root, 2048u);
  EXPECT_EQ(first_bytes(page_at(path, 2048), kWide), "01,02,03,04,05,06,08,09");
  EXPECT_EQ(top.free_head, 3072u);  // old root freed last, after the joined right page
  EXPECT_EQ(page_at(path, 3072).child[0], 1024u);
  EXPECT_EQ(page_at(path, 1024).child[0], 0u);

  // A new split takes both pages back from the free chain; the file does not grow.
  ASSERT_TRUE(tree->insert(wide(10), 10));
  top = top_of(path);
  EXPECT_EQ(top.free_head, 0u);
  EXPECT_EQ(top.root, 1024u);
  EXPECT_EQ(first_bytes(page_at(path, 3072), kWide), "01,02,03,04");
  EXPECT_EQ(read_file(path).size(), 4u * 1024);
}

TEST_F(SmallPages, UnderfullLeafBorrowsFromAFullSiblingToBalance) {
  for (int n = 10; n <= 12; ++n) ASSERT_TRUE(tree->insert(wide(n), n));
  ASSERT_TRUE(tree->remove(wide(2), 2));
  EXPECT_EQ(first_bytes(page_at(path, 2048), kWide), "01,03,04,05,06");
  EXPECT_EQ(first_bytes(page_at(path, 3072), kWide), "07");
  EXPECT_EQ(first_bytes(page_at(path, 1024), kWide), "08,09,10,11,12");
}

TEST_F(SmallPages, InnerKeyIsReplacedByItsPredecessor) {
  for (int n = 10; n <= 12; ++n) ASSERT_TRUE(tree->insert(wide(n), n));
  ASSERT_TRUE(tree->remove(wide(5), 5));  // root key; 04 moves up, the left leaf keeps 3 and borrows
  Page root = page_at(path, 3072);
  ASSERT_EQ(root.count, 1);
  EXPECT_EQ(first_bytes(page_at(path, 2048), kWide) + "|" + first_bytes(root, kWide) + "|" +
                first_bytes(page_at(path, 1024), kWide),
            "01,02,03,04,06|07|08,09,10,11,12");
}

TEST_F(SmallPages, SeekComparesOnlyTheGivenPrefix) {
  struct Case {
    std::string value;
    std::optional<int> found;  // record of the entry the seek stops on
  } cases[] = {{"05", 5}, {"0", 1}, {"", 1}, {"055", 6}, {"00", 1}, {"1", std::nullopt}, {wide(9), 9}};
  for (const Case& c : cases) {
    auto e = tree->seek(c.value);
    ASSERT_TRUE(e) << e.status().message();
    if (!c.found) {
      EXPECT_FALSE(*e) << c.value;
      continue;
    }
    ASSERT_TRUE(*e) << c.value;
    EXPECT_EQ((*e)->recno, static_cast<std::uint32_t>(*c.found)) << c.value;
  }
}

TEST_F(SmallPages, NeighbourOfAnEntryThatIsGone) {
  auto e = tree->seek("05");
  ASSERT_TRUE(e && *e);
  IndexEntry at = **e;
  ASSERT_TRUE(tree->remove(at.key, at.recno));
  auto after = tree->next(at), before = tree->prev(at);
  ASSERT_TRUE(after && *after && before && *before);
  EXPECT_EQ((*after)->recno, 6u);
  EXPECT_EQ((*before)->recno, 4u);
}

TEST(NtxTree, EqualKeysKeepInsertionOrderAcrossPagesAndSeekFindsTheFirst) {
  TempDir dir;
  auto tree = fresh_index(dir.file("eq.ndx"), kWide);
  // 30 equal keys spread over several pages, between smaller and larger ones.
  std::vector<std::uint32_t> order = {50};
  ASSERT_TRUE(tree->insert(wide(1), 50));
  ASSERT_TRUE(tree->insert(wide(3), 51));
  for (std::uint32_t r = 40; r > 10; --r) ASSERT_TRUE(tree->insert(wide(2), r));
  auto all = walk(*tree);
  ASSERT_EQ(all.size(), 32u);
  for (std::uint32_t i = 0; i < 30; ++i) EXPECT_EQ(all[1 + i].recno, 40 - i);
  auto first_two = tree->seek("02");
  ASSERT_TRUE(first_two && *first_two);
  EXPECT_EQ((*first_two)->recno, 40u);
  // Removing one in the middle of the run finds exactly that entry.
  ASSERT_TRUE(tree->remove(wide(2), 25));
  all = walk(*tree);
  EXPECT_EQ(all.size(), 31u);
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const IndexEntry& e) { return e.recno == 25; }), 0);
  EXPECT_EQ(tree->remove(wide(2), 25).code(), Errc::not_found);
}

TEST(NtxTree, UniqueKeepsTheFirstRecordOfEachKey) {
  TempDir dir;
  auto tree = fresh_index(dir.file("u.ndx"), 4, /*unique=*/true);
  ASSERT_TRUE(tree->insert("abcd", 1));
  ASSERT_TRUE(tree->insert("abcd", 2));
  ASSERT_TRUE(tree->insert("abce", 3));
  auto all = walk(*tree);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].recno, 1u);
  EXPECT_TRUE(tree->remove("abcd", 2));  // never held: nothing to do
  EXPECT_EQ(walk(*tree).size(), 2u);
}

TEST(NtxTree, DescendingIndexKeepsReverseOrderAndSeeksDownward) {
  TempDir dir;
  auto tree = fresh_index(dir.file("d.ndx"), 3, false, /*descending=*/true);
  for (std::uint32_t r = 1; r <= 300; ++r) ASSERT_TRUE(tree->insert(pad(std::to_string(r % 100 + 100), 3), r));
  auto all = walk(*tree);
  ASSERT_EQ(all.size(), 300u);
  EXPECT_EQ(all.front().key, "199");
  EXPECT_EQ(all.back().key, "100");
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](auto& a, auto& b) { return a.key > b.key; }));
  auto e = tree->seek("15");  // first key whose two bytes are <= "15" in byte order
  ASSERT_TRUE(e && *e);
  EXPECT_EQ((*e)->key, "159");
}

TEST(NtxTree, RefusesWrongKeysAndUpdatesOfAForIndex) {
  TempDir dir;
  auto tree = fresh_index(dir.file("k.ndx"), 4);
  EXPECT_EQ(tree->insert("abc", 1).code(), Errc::bad_argument);
  EXPECT_EQ(tree->insert("abcd", 0).code(), Errc::bad_argument);
  auto forx = Tree::open(dir.copy_sample("forx.ntx"), OpenMode::exclusive);
  ASSERT_TRUE(forx);
  EXPECT_EQ((*forx)->insert(pad("A", (*forx)->header().key_size), 1).code(), Errc::unsupported);
}

TEST(NtxTree, AFileWeMayNotWriteIsReadButNeverChanged) {
  TempDir dir;
  const std::string path = dir.copy_sample("many.ntx");
  std::filesystem::permissions(dir.file(""), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  // A separate station without the power to write to it (root writes anything, so drop to "nobody").
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    auto tree = Tree::open(path, OpenMode::shared);
    if (!tree) ::_exit(11);
    if (walk(**tree).size() != 120) ::_exit(12);
    ::_exit((*tree)->insert(pad("K000", 20), 121).code() == Errc::bad_argument ? 0 : 13);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "station exit " << WEXITSTATUS(status);
  EXPECT_EQ(read_file(path), read_file(sample("many.ntx")));
}

TEST(NtxTree, PageLoopIsReportedAsDamage) {
  TempDir dir;
  std::string path = dir.file("loop.ndx");
  {
    auto tree = fresh_index(path, kWide);
    for (int n = 1; n <= 9; ++n) ASSERT_TRUE(tree->insert(wide(n), n));
  }
  // Point the root's right link back at the root itself.
  std::string bytes = read_file(path);
  Page root = page_at(path, 3072);
  root.child[1] = 3072;
  Geometry g{kWide, kWide + 8, max_items_for(kWide)};
  encode_page(root, g, reinterpret_cast<std::uint8_t*>(bytes.data()) + 3072);
  std::ofstream(path, std::ios::binary) << bytes;
  auto tree = Tree::open(path, OpenMode::exclusive);
  ASSERT_TRUE(tree);
  auto e = (*tree)->last();
  EXPECT_EQ(e.status().code(), Errc::damaged);
}

// Every leaf at the same depth, every page but the root at least half full.
void expect_balanced(const std::string& path) {
  const int half = max_items_for(kWide) / 2;
  std::vector<int> leaf_depths;
  std::function<void(std::uint32_t, int)> visit = [&](std::uint32_t offset, int depth) {
    Page p = page_at(path, offset);
    if (depth > 0) {
      EXPECT_GE(p.count, half) << "page " << offset;
    }
    if (p.is_leaf()) return leaf_depths.push_back(depth);
    for (std::uint32_t child : p.child) visit(child, depth + 1);
  };
  visit(top_of(path).root, 0);
  EXPECT_EQ(std::count(leaf_depths.begin(), leaf_depths.end(), leaf_depths.front()),
            static_cast<long>(leaf_depths.size()));
}

// Random inserts and removals on pages of 8 keys (a deep tree that splits,
// joins and borrows all the time), compared after every few steps with a
// plain list kept in the same order: by key, equal keys as inserted.
TEST(NtxTree, RandomChangesOnSmallPagesKeepTheSameOrderAsAPlainList) {
  TempDir dir;
  const std::string path = dir.file("model.ndx");
  auto tree = fresh_index(path, kWide);
  std::vector<IndexEntry> model;
  std::mt19937 rng(11);
  std::uint32_t next_recno = 1;
  for (int step = 1; step <= 4000; ++step) {
    bool grow = model.size() < 40 || rng() % 100 < (step < 2500 ? 60 : 35);
    if (grow) {
      IndexEntry e{wide(static_cast<int>(rng() % 60)), next_recno++};
      ASSERT_TRUE(tree->insert(e.key, e.recno));
      auto after = std::upper_bound(model.begin(), model.end(), e, [](auto& a, auto& b) { return a.key < b.key; });
      model.insert(after, e);
    } else {
      auto victim = model.begin() + rng() % model.size();
      ASSERT_TRUE(tree->remove(victim->key, victim->recno)) << "step " << step;
      model.erase(victim);
    }
    if (step % 97 == 0) {
      ASSERT_EQ(pairs(walk(*tree)), pairs(model)) << "step " << step;
    }
    if (step % 1000 == 0) expect_balanced(path);
  }
  while (!model.empty()) {
    ASSERT_TRUE(tree->remove(model.back().key, model.back().recno));
    model.pop_back();
  }
  EXPECT_EQ(walk(*tree).size(), 0u);
  EXPECT_EQ(page_at(path, top_of(path).root).count, 0);
}

// Keys of record r of the churn tests: many duplicates, eight bytes.
std::string churn_name(std::uint32_t r, int round) {
  return pad("K" + std::to_string((r * 7919u + round * 104729u) % 1500u), 8);
}

TEST(NtxTree, GrownByInsertsThenShrunkToEmptyPassesTheChecker) {
  TempDir dir;
  const std::string table = dir.file("churn.dbf"), index = dir.file("churn.ndx");
  const std::uint32_t n = 6000;
  auto tree = fresh_index(index, 8);
  std::vector<std::string> names(n);
  for (std::uint32_t r = 1; r <= n; ++r) {
    names[r - 1] = churn_name(r, 0);
    ASSERT_TRUE(tree->insert(names[r - 1], r));
  }
  write_name_table(table, 8, names);
  std::string report;
  EXPECT_EQ(run_verify(table + " " + index, &report), 0) << report;

  // Order: by key, equal keys in insertion (here record) order; backwards the same reversed.
  auto all = walk(*tree);
  ASSERT_EQ(all.size(), n);
  std::vector<IndexEntry> expected;
  for (std::uint32_t r = 1; r <= n; ++r) expected.push_back({names[r - 1], r});
  std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.key < b.key; });
  EXPECT_EQ(pairs(all), pairs(expected));
  auto back = walk_back(*tree);
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(pairs(back), pairs(all));

  // Key changes of a third of the records.
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    std::uint32_t r = 1 + rng() % n;
    std::string changed = churn_name(r, i + 1);
    ASSERT_TRUE(tree->replace(names[r - 1], changed, r));
    names[r - 1] = changed;
  }
  write_name_table(table, 8, names);
  EXPECT_EQ(run_verify(table + " " + index, &report), 0) << report;

  // Remove the upper half in random order: the index must then match the
  // table cut to its lower half.
  std::vector<std::uint32_t> upper;
  for (std::uint32_t r = n / 2 + 1; r <= n; ++r) upper.push_back(r);
  std::shuffle(upper.begin(), upper.end(), rng);
  for (std::uint32_t r : upper) ASSERT_TRUE(tree->remove(names[r - 1], r)) << r;
  names.resize(n / 2);
  write_name_table(table, 8, names);
  EXPECT_EQ(run_verify(table + " " + index, &report), 0) << report;

  for (std::uint32_t r = n / 2; r >= 1; --r) ASSERT_TRUE(tree->remove(names[r - 1], r)) << r;
  write_name_table(table, 8, {});
  EXPECT_EQ(run_verify(table + " " + index, &report), 0) << report;
  auto none = tree->first();
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
  EXPECT_NE(top_of(index).free_head, 0u);

  // Growing again takes the freed pages before the file grows.
  const auto size = read_file(index).size();
  for (std::uint32_t r = 1; r <= 1000; ++r) ASSERT_TRUE(tree->insert(churn_name(r, 0), r));
  EXPECT_EQ(read_file(index).size(), size);
}

}  // namespace
}  // namespace xb::ntx
