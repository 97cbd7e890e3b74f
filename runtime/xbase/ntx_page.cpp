// Codec of the NTX header page and tree pages; see ntx_page.h for the
// invariants a decoded page keeps.
#include "xbase/ntx_page.h"

#include <cstring>

namespace xb::ntx {
namespace {

// Fields are little-endian; these helpers read and write byte by byte, so the result does not
// depend on the host's byte order.
std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

// A NUL-terminated text of at most `size` bytes (no terminator needed when full).
std::string get_text(const std::uint8_t* p, std::size_t size) {
  // Stops at the first NUL or after size bytes, so a field filled to its end still yields its full
  // text.
  std::size_t n = 0;
  while (n < size && p[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(p), n);
}

// Every page error uses Errc::damaged and names the offset passed in.
Status damaged(std::uint32_t at, const std::string& what) {
  return Status(Errc::damaged, "index page at " + std::to_string(at) + ": " + what);
}

// A page holds a 2-byte count, an offset table of max_items + 1 two-byte entries and max_items + 1
// items, the extra item carrying only the rightmost child. For key size 6 that is 2 * 64 + 63 * 14
// = 1010 bytes.
bool geometry_fits(std::uint16_t max_items, std::uint16_t item_size) {
  return 2u * (max_items + 2u) + (max_items + 1u) * item_size <= kPageSize;
}

// Maps each offset-table entry to its slot number; false when the table is
// not a permutation of the slot positions.
bool read_offset_table(const std::uint8_t* bytes, const Geometry& g, std::vector<std::uint16_t>& slots) {
  // One entry more than max_items, for the rightmost child link.
  const std::uint32_t entries = g.max_items + 1u;
  slots.resize(entries);
  std::vector<bool> seen(entries, false);
  for (std::uint32_t i = 0; i < entries; ++i) {
    std::uint32_t off = get16(bytes + 2 + 2 * i);
    // Each offset must lie at or after the first slot, fall on an item boundary and name a slot
    // not yet seen; with as many entries as slots, that makes the table a permutation.
    if (off < g.slot_base()) return false;
    std::uint32_t rel = off - g.slot_base();
    if (rel % g.item_size != 0) return false;
    std::uint32_t slot = rel / g.item_size;
    if (slot >= entries || seen[slot]) return false;
    seen[slot] = true;
    // slots[i] is the physical slot that holds logical entry i.
    slots[i] = static_cast<std::uint16_t>(slot);
  }
  return true;
}

}  // namespace

// Worked examples: key size 6 gives 1022 / 16 - 1 = 62, which is kept; key size 8 gives 1022 / 18
// - 1 = 55, which is odd and becomes 54; key size 256 gives 2, left alone by the max > 2 test.
std::uint16_t max_items_for(std::uint16_t key_size) {
  int max = 1022 / (key_size + 10) - 1;
  if (max > 2 && max % 2 == 1) --max;
  return static_cast<std::uint16_t>(max);
}

Header make_header(std::uint16_t key_size, std::uint16_t key_decimals, std::string key_expr, bool unique,
                   bool descending) {
  Header h;
  h.top.signature = kSigBase;
  h.top.version = 1;
  // Each item is a 4-byte child offset, a 4-byte record number, then the key.
  h.item_size = static_cast<std::uint16_t>(key_size + 8);
  h.key_size = key_size;
  h.key_decimals = key_decimals;
  h.max_items = max_items_for(key_size);
  // For example, 31 when max_items is 62.
  h.half_page = static_cast<std::uint16_t>(h.max_items / 2);
  h.key_expr = std::move(key_expr);
  h.unique = unique;
  h.descending = descending;
  return h;
}

// Signature, version, root and free-list head sit at bytes 0, 2, 4 and 8.
HeaderTop decode_header_top(const std::uint8_t* bytes) {
  return {get16(bytes), get16(bytes + 2), get32(bytes + 4), get32(bytes + 8)};
}

void encode_header_top(const HeaderTop& top, std::uint8_t* bytes) {
  put16(bytes, top.signature);
  put16(bytes + 2, top.version);
  put32(bytes + 4, top.root);
  put32(bytes + 8, top.free_head);
}

Result<Header> decode_header(const std::uint8_t* page) {
  Header h;
  h.top = decode_header_top(page);
  auto bad = [](const std::string& what) { return Result<Header>(Errc::damaged, "index header: " + what); };
  std::uint16_t sig = h.top.signature;
  // Any signature bit outside kSigSupported is checked first and reported as unsupported, not
  // damaged; after that, the base bits must be present unless the signature is exactly 0x0003.
  if ((sig & ~kSigSupported) != 0)
    return Result<Header>(Errc::unsupported, "index header: signature " + std::to_string(sig) +
                                                 " uses an extension this engine does not support");
  if ((sig & kSigBase) != kSigBase && sig != 0x0003) return bad("unknown signature " + std::to_string(sig));
  h.item_size = get16(page + 12);
  h.key_size = get16(page + 14);
  h.key_decimals = get16(page + 16);
  h.max_items = get16(page + 18);
  h.half_page = get16(page + 20);
  // Key size must be in range, item size must be key size + 8, and max_items must be at least 2
  // and small enough for geometry_fits.
  if (h.key_size < 1 || h.key_size > kMaxKeySize) return bad("key size " + std::to_string(h.key_size));
  if (h.item_size != h.key_size + 8) return bad("item size does not match the key size");
  if (h.max_items < 2 || !geometry_fits(h.max_items, h.item_size))
    return bad("max items " + std::to_string(h.max_items) + " does not fit a page");
  // The root must be non-zero, since offset 0 is the header page, and page-aligned; the free-list
  // head may be 0 but must also be aligned.
  if (h.top.root == 0 || h.top.root % kPageSize != 0) return bad("root offset " + std::to_string(h.top.root));
  if (h.top.free_head % kPageSize != 0) return bad("free page offset " + std::to_string(h.top.free_head));
  // Reads up to kMaxExprLength + 1 bytes; an empty expression is rejected.
  h.key_expr = get_text(page + kOffKeyExpr, kMaxExprLength + 1);
  if (h.key_expr.empty()) return bad("no key expression");
  h.unique = page[kOffUnique] != 0;
  h.descending = page[kOffDescending] != 0;
  // The FOR text is read only when the header says a condition exists; otherwise for_expr stays
  // empty.
  if (h.has_for_condition()) h.for_expr = get_text(page + kOffForExpr, kMaxExprLength + 1);
  h.tag_name = get_text(page + kOffTagName, kTagNameSize);
  return h;
}

Status encode_header(const Header& h, std::uint8_t* page) {
  // Lengths are checked before the page is touched, so a refused header leaves the page bytes as
  // they were.
  if (h.key_expr.size() > kMaxExprLength || h.for_expr.size() > kMaxExprLength)
    return Status(Errc::bad_argument, "index expression longer than 255 characters");
  if (h.tag_name.size() > 10) return Status(Errc::bad_argument, "index tag name longer than 10 characters");
  // Zero-filling first ends every text shorter than its area with NUL and clears all unused bytes.
  std::memset(page, 0, kPageSize);
  encode_header_top(h.top, page);
  put16(page + 12, h.item_size);
  put16(page + 14, h.key_size);
  put16(page + 16, h.key_decimals);
  put16(page + 18, h.max_items);
  put16(page + 20, h.half_page);
  std::memcpy(page + kOffKeyExpr, h.key_expr.data(), h.key_expr.size());
  page[kOffUnique] = h.unique ? 1 : 0;
  page[kOffDescending] = h.descending ? 1 : 0;
  std::memcpy(page + kOffForExpr, h.for_expr.data(), h.for_expr.size());
  std::memcpy(page + kOffTagName, h.tag_name.data(), h.tag_name.size());
  return {};
}

Status decode_page(const std::uint8_t* bytes, const Geometry& g, std::uint32_t at, Page& out) {
  // A page decodes in logical order through the offset table: entry i gives a child, a record
  // number and a key, and entry count gives only the rightmost child.
  std::uint16_t count = get16(bytes);
  if (count > g.max_items) return damaged(at, "count " + std::to_string(count) + " above the page's capacity");
  // The buffer is reused per thread, so each decode avoids a fresh allocation and threads never
  // share it.
  thread_local std::vector<std::uint16_t> slots;
  if (!read_offset_table(bytes, g, slots)) return damaged(at, "offset table is not a permutation of the slots");
  out.count = count;
  out.child.resize(count + 1u);
  out.recno.resize(count);
  out.keys.resize(static_cast<std::size_t>(count) * g.key_size);
  for (std::uint32_t i = 0; i <= count; ++i) {
    const std::uint8_t* item = bytes + g.slot_offset(slots[i]);
    out.child[i] = get32(item);
    if (i == count) break;
    out.recno[i] = get32(item + 4);
    std::memcpy(out.keys.data() + static_cast<std::size_t>(i) * g.key_size, item + 8, g.key_size);
  }
  // A page is a leaf when its first child is 0; then every child must be 0, and on an inner page
  // none may be.
  bool leaf = out.child[0] == 0;
  for (std::uint32_t i = 0; i <= count; ++i) {
    if ((out.child[i] == 0) != leaf) return damaged(at, "mixes child links and leaf items");
    if (out.child[i] % kPageSize != 0) return damaged(at, "child link " + std::to_string(out.child[i]));
  }
  // Record numbers are 1-based, so 0 marks a damaged item.
  for (std::uint32_t i = 0; i < count; ++i)
    if (out.recno[i] == 0) return damaged(at, "record number 0");
  return {};
}

Result<std::uint32_t> decode_free_link(const std::uint8_t* bytes, const Geometry& g, std::uint32_t at) {
  // A free page must report zero keys; its link to the next free page sits in the child field of
  // logical entry 0.
  if (get16(bytes) != 0) return damaged(at, "free page holds keys");
  thread_local std::vector<std::uint16_t> slots;
  if (!read_offset_table(bytes, g, slots)) return damaged(at, "offset table is not a permutation of the slots");
  std::uint32_t next = get32(bytes + g.slot_offset(slots[0]));
  if (next % kPageSize != 0) return damaged(at, "free page link " + std::to_string(next));
  return next;
}

// Writes an identity offset table, with entry i pointing at slot i, so logical and physical order
// agree; decode_page accepts any permutation.
void encode_page(const Page& page, const Geometry& g, std::uint8_t* bytes) {
  std::memset(bytes, 0, kPageSize);
  put16(bytes, page.count);
  for (std::uint32_t i = 0; i <= g.max_items; ++i) put16(bytes + 2 + 2 * i, static_cast<std::uint16_t>(g.slot_offset(i)));
  for (std::uint32_t i = 0; i <= page.count; ++i) {
    std::uint8_t* item = bytes + g.slot_offset(i);
    put32(item, page.child[i]);
    if (i == page.count) break;
    put32(item + 4, page.recno[i]);
    std::memcpy(item + 8, page.key(i, g.key_size), g.key_size);
  }
}

// Uses the same identity table as encode_page, so decode_free_link finds the link through entry 0
// at slot 0.
void encode_free_page(std::uint32_t next_free, const Geometry& g, std::uint8_t* bytes) {
  std::memset(bytes, 0, kPageSize);
  for (std::uint32_t i = 0; i <= g.max_items; ++i) put16(bytes + 2 + 2 * i, static_cast<std::uint16_t>(g.slot_offset(i)));
  put32(bytes + g.slot_offset(0), next_free);
}

}  // namespace xb::ntx
