// One-pass writing of a new index file from the keys of every record.
//
// The keys are sorted (equal keys in record order; in a unique index only
// the first record of each key value is kept) and written level by level:
// full pages, one key between neighbouring pages going up to the next level,
// and when the last page of a level would be under half full, it and the one
// before share their keys; the root comes last. Every page but the root then
// holds at least max/2 keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "xbase/ntx_buffer.h"
#include "xbase/ntx_page.h"
#include "xbase/status.h"

namespace xb::ntx {

// 0-based record indices in index order; keys holds count keys of key_size
// bytes, the key of record r at (r - 1) * key_size.
BigArray<std::uint32_t> sort_keys(const char* keys, std::uint32_t count, std::uint16_t key_size, bool descending);

// Creates (or empties) the file at path and writes the whole index into it.
// The header gives key size, expression and options; root and version are
// set here.
Status write_index_file(const std::string& path, Header header, const char* keys, std::uint32_t count);

}  // namespace xb::ntx
