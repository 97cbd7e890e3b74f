// On-disk codec of NTX-layout index pages: the header page (page 0) and the
// tree pages. Pages are 1024 bytes, addressed by their byte offset, every
// integer little-endian.
//
// Invariants kept here: a decoded header has only the signature bits this
// engine supports (0x0001 FOR condition, 0x0002, 0x0004), a key size of
// 1..256, item size = key size + 8, and a max-items value whose offset table
// and item slots fit in one page. A decoded tree page has count <= max items,
// an offset table that is a permutation of the max + 1 slot positions, and
// either every child link 0 (leaf) or every child link a non-zero page offset
// (inner). The record and key bytes of item `count` (the rightmost link) are
// never decoded. Encoding writes the offset table in slot order (entry i names
// slot i) and zeros in every unused byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "xbase/status.h"

namespace xb::ntx {

inline constexpr std::uint32_t kPageSize = 1024;
inline constexpr std::uint16_t kMaxKeySize = 256;
inline constexpr std::size_t kMaxExprLength = 255;  // plus the terminating NUL
inline constexpr std::size_t kHeaderTopSize = 12;   // signature, version, root, free

// Signature bits.
inline constexpr std::uint16_t kSigForCondition = 0x0001;
inline constexpr std::uint16_t kSigBase = 0x0006;      // 0x0002 | 0x0004, set in every current file
inline constexpr std::uint16_t kSigSupported = 0x0007;  // anything else is a foreign extension

// Header field offsets.
inline constexpr std::size_t kOffKeyExpr = 22;
inline constexpr std::size_t kOffUnique = 278;
inline constexpr std::size_t kOffDescending = 280;
inline constexpr std::size_t kOffForExpr = 282;
inline constexpr std::size_t kOffTagName = 538;
inline constexpr std::size_t kTagNameSize = 12;

// The first 12 bytes of the header: all a writer changes after creation.
struct HeaderTop {
  std::uint16_t signature = kSigBase;
  std::uint16_t version = 0;
  std::uint32_t root = 0;
  std::uint32_t free_head = 0;  // first free page, 0 = none
  bool operator==(const HeaderTop&) const = default;
};

struct Header {
  HeaderTop top;
  std::uint16_t item_size = 0;
  std::uint16_t key_size = 0;
  std::uint16_t key_decimals = 0;
  std::uint16_t max_items = 0;
  std::uint16_t half_page = 0;
  std::string key_expr;
  bool unique = false;
  bool descending = false;
  std::string for_expr;  // empty unless the FOR bit is set
  std::string tag_name;

  bool has_for_condition() const { return (top.signature & kSigForCondition) != 0; }
};

// Most keys one page holds, for a new file with keys of key_size bytes.
std::uint16_t max_items_for(std::uint16_t key_size);

// A fresh header for a new index (signature 6, version 1, root and free 0).
Header make_header(std::uint16_t key_size, std::uint16_t key_decimals, std::string key_expr, bool unique,
                   bool descending);

HeaderTop decode_header_top(const std::uint8_t* bytes);
void encode_header_top(const HeaderTop& top, std::uint8_t* bytes);
// Decodes and validates a whole header page (kPageSize bytes).
Result<Header> decode_header(const std::uint8_t* page);
// Writes a whole header page (kPageSize bytes); fails on over-long texts.
Status encode_header(const Header& header, std::uint8_t* page);

// Where the parts of a tree page lie, given a header's key size and max items.
struct Geometry {
  std::uint16_t key_size = 0;
  std::uint16_t item_size = 0;
  std::uint16_t max_items = 0;

  static Geometry of(const Header& h) { return {h.key_size, h.item_size, h.max_items}; }
  std::uint32_t slot_base() const { return 2u * (max_items + 2u); }
  std::uint32_t slot_offset(std::uint32_t slot) const { return slot_base() + slot * item_size; }
};

// A decoded tree page. Item i (i < count) is key i with its record number
// and the child holding the keys before it; child[count] is the rightmost
// link. In a leaf every child is 0. A free page decodes with count 0 and
// child[0] = the next free page.
struct Page {
  std::uint16_t count = 0;
  std::vector<std::uint32_t> child{0};   // count + 1 links
  std::vector<std::uint32_t> recno;      // count record numbers
  std::string keys;                      // count * key_size bytes

  bool is_leaf() const { return child[0] == 0; }
  const char* key(std::size_t i, std::size_t key_size) const { return keys.data() + i * key_size; }
};

// Decodes and validates one tree page (kPageSize bytes); `at` names the
// page's offset in messages.
Status decode_page(const std::uint8_t* bytes, const Geometry& g, std::uint32_t at, Page& out);
// Decodes a free page's link to the next free page.
Result<std::uint32_t> decode_free_link(const std::uint8_t* bytes, const Geometry& g, std::uint32_t at);
void encode_page(const Page& page, const Geometry& g, std::uint8_t* bytes);
void encode_free_page(std::uint32_t next_free, const Geometry& g, std::uint8_t* bytes);

}  // namespace xb::ntx
