// Decoded pages of one index file, keyed by their offset.
//
// The cache only holds pages; deciding when they are stale (another
// station changed the header) is the tree's business, which then calls
// clear(). A page handed out stays valid until clear() or the next put of
// the same offset.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "xbase/ntx_page.h"

namespace xb::ntx {

class PageCache {
 public:
  Page* find(std::uint32_t offset) const {
    std::size_t n = offset / kPageSize;
    return n < pages_.size() ? pages_[n].get() : nullptr;
  }
  Page* put(std::uint32_t offset, Page page) {
    std::size_t n = offset / kPageSize;
    if (n >= pages_.size()) pages_.resize(n + 1);
    if (!pages_[n]) ++held_;
    pages_[n] = std::make_unique<Page>(std::move(page));
    return pages_[n].get();
  }
  void clear() {
    pages_.clear();
    held_ = 0;
  }
  std::size_t held() const { return held_; }

 private:
  std::vector<std::unique_ptr<Page>> pages_;  // by page number
  std::size_t held_ = 0;
};

}  // namespace xb::ntx
