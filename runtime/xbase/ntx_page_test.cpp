// Page codec: decoding pages written by another program, round trips, and
// the damage a decoder must refuse.
#include "xbase/ntx_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace xb::ntx {
namespace {

// Reads a whole sample file; a missing file yields an empty vector rather than an error, so the
// size and decode checks that follow are what catch it.
std::vector<std::uint8_t> read_sample(const std::string& name) {
  std::ifstream in(std::string(VELDRANO_SHARED_DIR) + "/formats/samples/" + name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(NtxPage, MaxItemsFormula) {
  // Pairs of key size and expected max_items_for result, up to kMaxKeySize; every expected value
  // is even, and the header checks below expect half_page at exactly half (66 and 33, 62 and 31).
  const std::pair<int, int> cases[] = {{1, 90}, {5, 66}, {6, 62}, {8, 54}, {11, 46}, {12, 44}, {20, 32}, {256, 2}};
  for (auto [key, max] : cases) EXPECT_EQ(max_items_for(static_cast<std::uint16_t>(key)), max) << "key " << key;
}

TEST(NtxPage, DecodesHeaderAndLeafOfTiny) {
  auto file = read_sample("tiny.ntx");
  // Two pages: the header at 0 and a single leaf at 1024, the root named in the header.
  ASSERT_EQ(file.size(), 2048u);
  auto h = decode_header(file.data());
  ASSERT_TRUE(h) << h.status().message();
  EXPECT_EQ(h->top, (HeaderTop{6, 1, 1024, 0}));
  EXPECT_EQ(h->key_size, 5);
  EXPECT_EQ(h->max_items, 66);
  EXPECT_EQ(h->half_page, 33);
  EXPECT_EQ(h->key_expr, "NAME");
  EXPECT_FALSE(h->unique);

  Page p;
  ASSERT_TRUE(decode_page(file.data() + 1024, Geometry::of(*h), 1024, p));
  ASSERT_EQ(p.count, 3);
  EXPECT_TRUE(p.is_leaf());
  // Three 5-byte keys back to back ("Apple", "fig  ", "pear "); record numbers 2, 3, 1 show
  // entries follow key order, not record order.
  EXPECT_EQ(p.keys, "Applefig  pear ");
  EXPECT_EQ(p.recno, (std::vector<std::uint32_t>{2, 3, 1}));
}

TEST(NtxPage, InnerPageGoesThroughOffsetTableAndIgnoresRightmostLeftovers) {
  auto file = read_sample("many.ntx");
  auto h = decode_header(file.data());
  ASSERT_TRUE(h);
  ASSERT_EQ(h->top.root, 3072u);
  Page p;
  ASSERT_TRUE(decode_page(file.data() + 3072, Geometry::of(*h), 3072, p));
  ASSERT_EQ(p.count, 4);
  // Five links for four keys, 1024 being the rightmost; recno holds only four values because the
  // rightmost item's record and key bytes are never decoded.
  EXPECT_EQ(p.child, (std::vector<std::uint32_t>{5120, 2048, 4096, 6144, 1024}));
  EXPECT_EQ(p.recno, (std::vector<std::uint32_t>{86, 63, 97, 49}));
  EXPECT_EQ(std::string(p.key(0, 20), 4), "K182");
  EXPECT_EQ(std::string(p.key(3, 20), 4), "K813");
}

TEST(NtxPage, UniqueDescendingAndForFlags) {
  auto u = decode_header(read_sample("tinyu.ntx").data());
  ASSERT_TRUE(u);
  EXPECT_TRUE(u->unique);
  EXPECT_TRUE(u->descending);
  auto f = read_sample("forx.ntx");
  auto fh = decode_header(f.data());
  ASSERT_TRUE(fh);
  EXPECT_TRUE(fh->has_for_condition());
  EXPECT_EQ(fh->for_expr, "NAME < \"X\"");
  EXPECT_EQ(fh->top.free_head, 0xC00u);
  // The free list starts at 0xC00 (3072), and that page's link names 1024 as the next free page.
  auto next = decode_free_link(f.data() + 0xC00, Geometry::of(*fh), 0xC00);
  ASSERT_TRUE(next);
  EXPECT_EQ(*next, 1024u);
}

TEST(NtxPage, HeaderAndPageRoundTrip) {
  Header h = make_header(6, 0, "str(RENTANUM,3)+str(DECLANUM,1)+APARTADO", true, false);
  // Non-default version, root and free head, so every HeaderTop field is checked by the round
  // trip.
  h.top = {6, 9, 4096, 2048};
  std::vector<std::uint8_t> buf(kPageSize);
  ASSERT_TRUE(encode_header(h, buf.data()));
  auto back = decode_header(buf.data());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->top, h.top);
  EXPECT_EQ(back->key_expr, h.key_expr);
  EXPECT_EQ(back->max_items, 62);
  EXPECT_EQ(back->half_page, 31);
  EXPECT_TRUE(back->unique);

  Geometry g = Geometry::of(h);
  Page p;
  p.count = 2;
  p.child = {1024, 3072, 5120};
  p.recno = {7, 8};
  p.keys = "aaaaaabbbbbb";
  // The buffer that held the header is reused; encode_page writes every byte, unused ones as
  // zeros, so nothing of the header is left to disturb the decode.
  encode_page(p, g, buf.data());
  Page q;
  ASSERT_TRUE(decode_page(buf.data(), g, 0, q));
  EXPECT_EQ(q.child, p.child);
  EXPECT_EQ(q.recno, p.recno);
  EXPECT_EQ(q.keys, p.keys);

  encode_free_page(7168, g, buf.data());
  auto link = decode_free_link(buf.data(), g, 0);
  ASSERT_TRUE(link);
  EXPECT_EQ(*link, 7168u);
}

TEST(NtxPage, RefusesDamageAndForeignExtensions) {
  auto file = read_sample("many.ntx");
  auto h = decode_header(file.data());
  ASSERT_TRUE(h);
  Geometry g = Geometry::of(*h);
  Page p;
  using Mutation = void (*)(std::uint8_t* page);
  // Each mutation breaks one tree-page invariant at a fixed byte of the root page at 3072 and must
  // be reported as damaged.
  const std::pair<const char*, Mutation> page_cases[] = {
      {"count above max", [](std::uint8_t* pg) { pg[0] = 33; }},
      {"offset table entry off the slot grid", [](std::uint8_t* pg) { pg[2] = 0x99; }},
      {"offset table entry repeated", [](std::uint8_t* pg) { pg[2] = 0x60; }},
      {"leaf link inside an inner page", [](std::uint8_t* pg) { std::memset(pg + 0x98, 0, 4); }},
      {"child link off the page grid", [](std::uint8_t* pg) { pg[0x98] = 7; }},
  };
  for (auto [what, mutate] : page_cases) {
    auto copy = file;
    mutate(copy.data() + 3072);
    EXPECT_EQ(decode_page(copy.data() + 3072, g, 3072, p).code(), Errc::damaged) << what;
  }

  auto copy = file;
  copy[1] = 0x01;  // signature bit 0x0100 (record-ordered equal keys)
  EXPECT_EQ(decode_header(copy.data()).status().code(), Errc::unsupported);
  copy = file;
  // Key size here is 20 with item size 28; a key size of 30 would need items of 38.
  copy[14] = 30;  // key size no longer matches item size
  EXPECT_EQ(decode_header(copy.data()).status().code(), Errc::damaged);
  copy = file;
  // With 28-byte items, 200 items need 2 * (200 + 2) + 201 * 28 = 6032 bytes, far past the 1024 of
  // a page.
  copy[18] = 200;  // max items that cannot fit a page
  EXPECT_EQ(decode_header(copy.data()).status().code(), Errc::damaged);
}

}  // namespace
}  // namespace xb::ntx
