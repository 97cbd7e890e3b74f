// One-pass index build: a stable radix sort of fixed-size keys packed into
// machine words (a comparison sort for long keys), then pages encoded
// into a reused buffer and written 512 pages per call.
#include "xbase/ntx_build.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "xbase/ntx_buffer.h"
#include "xbase/os_file.h"

namespace xb::ntx {
namespace {

// A key packed big-endian into W words (so word order is key order), with
// its record index.
template <int W>
struct Packed {
  std::array<std::uint64_t, W> word;
  std::uint32_t index;
};

template <int W>
std::uint8_t digit(const Packed<W>& e, int byte_from_left) {
  return static_cast<std::uint8_t>(e.word[byte_from_left / 8] >> (8 * (7 - byte_from_left % 8)));
}

// Least-significant-digit radix sort on the key bytes, last byte first; each
// pass is stable, so equal keys keep record order. Passes where every
// element has the same byte are skipped.
template <int W>
BigArray<std::uint32_t> radix_sort(const char* keys, std::uint32_t count, std::uint16_t ks, bool descending) {
  BigArray<Packed<W>> a(count), b(count);
  for (std::uint32_t r = 0; r < count; ++r) {
    const auto* k = reinterpret_cast<const std::uint8_t*>(keys) + static_cast<std::size_t>(r) * ks;
    Packed<W>& e = a[r];
    e.word.fill(0);
    for (int i = 0; i < ks; ++i) e.word[i / 8] |= static_cast<std::uint64_t>(k[i]) << (8 * (7 - i % 8));
    if (descending)
      for (auto& w : e.word) w = ~w;
    e.index = r;
  }
  for (int pos = ks - 1; pos >= 0; --pos) {
    std::array<std::uint32_t, 256> counts{};
    for (const auto& e : a) ++counts[digit(e, pos)];
    if (std::any_of(counts.begin(), counts.end(), [&](std::uint32_t c) { return c == count; })) continue;
    std::uint32_t sum = 0;
    for (auto& c : counts) {
      std::uint32_t here = c;
      c = sum;
      sum += here;
    }
    for (const auto& e : a) b[counts[digit(e, pos)]++] = e;
    a.swap(b);
  }
  BigArray<std::uint32_t> order(count);
  for (std::uint32_t i = 0; i < count; ++i) order[i] = a[i].index;
  return order;
}

BigArray<std::uint32_t> comparison_sort(const char* keys, std::uint32_t count, std::uint16_t ks, bool descending) {
  BigArray<std::uint32_t> order(count);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
    int c = std::memcmp(keys + static_cast<std::size_t>(x) * ks, keys + static_cast<std::size_t>(y) * ks, ks);
    return descending ? c > 0 : c < 0;
  });
  return order;
}

// Returns how many entries are left at the front of order.
std::size_t keep_first_of_each_key(BigArray<std::uint32_t>& order, const char* keys, std::uint16_t ks) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (kept > 0 && std::memcmp(keys + static_cast<std::size_t>(order[i]) * ks,
                                keys + static_cast<std::size_t>(order[kept - 1]) * ks, ks) == 0)
      continue;
    order[kept++] = order[i];
  }
  return kept;
}

void put32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }  // little-endian host (x86-64)

// Keys per page of a level of `total` keys: full pages, each followed by the
// key that goes up; when that leaves the last page under half full, it and
// the page before share their keys evenly.
std::vector<std::uint32_t> page_sizes(std::size_t total, std::uint32_t max) {
  std::vector<std::uint32_t> sizes;
  std::size_t rest = total;
  while (rest > max) {
    sizes.push_back(max);
    rest -= max + 1;
  }
  if (sizes.empty() || rest >= max / 2) {
    sizes.push_back(static_cast<std::uint32_t>(rest));
    return sizes;
  }
  std::size_t shared = max + rest;  // both pages' keys, without the one between them
  sizes.back() = static_cast<std::uint32_t>(shared / 2);
  sizes.push_back(static_cast<std::uint32_t>(shared - shared / 2));
  return sizes;
}

class LevelWriter {
 public:
  LevelWriter(const Geometry& g, const char* keys) : g_(g), keys_(keys), table_(2u * (g.max_items + 1u)) {
    for (std::uint32_t i = 0; i <= g.max_items; ++i) {
      std::uint32_t off = g.slot_offset(i);
      table_[2 * i] = static_cast<std::uint8_t>(off);
      table_[2 * i + 1] = static_cast<std::uint8_t>(off >> 8);
    }
  }

  // Writes one level of pages from `items` (record indices in order) and,
  // above the leaves, `children` (one more page offset than items). Returns
  // the record indices that go up; `pages` gets the new pages' offsets.
  Result<std::vector<std::uint32_t>> write(OsFile& file, std::uint32_t& next_offset, const std::uint32_t* items,
                                           std::size_t item_count, const std::vector<std::uint32_t>& children,
                                           std::vector<std::uint32_t>& pages) {
    auto sizes = page_sizes(item_count, g_.max_items);
    std::vector<std::uint32_t> up;
    pages.clear();
    std::size_t pos = 0, cpos = 0, buffered = 0;
    for (std::size_t j = 0; j < sizes.size(); ++j) {
      encode(buffer_.data() + buffered * kPageSize, items + pos, sizes[j],
             children.empty() ? nullptr : children.data() + cpos);
      pos += sizes[j];
      cpos += sizes[j] + 1;
      pages.push_back(next_offset);
      next_offset += kPageSize;
      if (j + 1 < sizes.size()) up.push_back(items[pos++]);
      if (++buffered == kPagesPerWrite || j + 1 == sizes.size()) {
        if (Status s = file.write_at(next_offset - buffered * kPageSize, buffer_.data(), buffered * kPageSize); !s)
          return s;
        buffered = 0;
      }
    }
    return up;
  }

 private:
  void encode(std::uint8_t* page, const std::uint32_t* items, std::uint32_t n, const std::uint32_t* children) {
    std::memset(page, 0, kPageSize);
    page[0] = static_cast<std::uint8_t>(n);
    page[1] = static_cast<std::uint8_t>(n >> 8);
    std::memcpy(page + 2, table_.data(), table_.size());
    std::uint8_t* item = page + g_.slot_base();
    for (std::uint32_t i = 0; i < n; ++i, item += g_.item_size) {
      put32(item, children ? children[i] : 0);
      put32(item + 4, items[i] + 1);
      std::memcpy(item + 8, keys_ + static_cast<std::size_t>(items[i]) * g_.key_size, g_.key_size);
    }
    put32(item, children ? children[n] : 0);
  }

  static constexpr std::size_t kPagesPerWrite = 512;

  Geometry g_;
  const char* keys_;
  std::vector<std::uint8_t> table_;  // the offset table, slot order
  BigArray<std::uint8_t> buffer_{kPagesPerWrite * kPageSize};
};

}  // namespace

BigArray<std::uint32_t> sort_keys(const char* keys, std::uint32_t count, std::uint16_t key_size, bool descending) {
  if (key_size <= 8) return radix_sort<1>(keys, count, key_size, descending);
  if (key_size <= 16) return radix_sort<2>(keys, count, key_size, descending);
  return comparison_sort(keys, count, key_size, descending);
}

Status write_index_file(const std::string& path, Header header, const char* keys, std::uint32_t count) {
  auto order = sort_keys(keys, count, header.key_size, header.descending);
  std::size_t entries = header.unique ? keep_first_of_each_key(order, keys, header.key_size) : order.size();

  auto file = OsFile::create(path);
  if (!file) return file.status();
  LevelWriter writer(Geometry::of(header), keys);
  std::uint32_t next_offset = kPageSize;
  std::vector<std::uint32_t> children, pages;
  auto up = writer.write(*file, next_offset, order.data(), entries, children, pages);
  while (up && pages.size() > 1) {
    std::vector<std::uint32_t> items = std::move(*up);
    children = pages;
    up = writer.write(*file, next_offset, items.data(), items.size(), children, pages);
  }
  if (!up) return up.status();
  header.top.root = pages.front();
  header.top.free_head = 0;
  header.top.version = 1;
  std::uint8_t page0[kPageSize];
  if (Status s = encode_header(header, page0); !s) return s;
  return file->write_at(0, page0, kPageSize);
}

}  // namespace xb::ntx
