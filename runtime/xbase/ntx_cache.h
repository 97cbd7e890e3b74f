// Decoded pages of one index file, keyed by their offset.
//
// The cache only holds pages; deciding when they are stale (another
// station changed the header) is the tree's business, which then calls
// clear(). Clearing costs nothing: it moves a generation on, and pages of an
// older generation count as absent (their memory is reused by the next put
// of the same offset). A page handed out stays valid until clear() or the
// next put of the same offset.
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
    return n < slots_.size() && slots_[n].generation == generation_ ? slots_[n].page.get() : nullptr;
  }
  // A page object for offset, to be filled in by the caller; counts as cached.
  Page* slot(std::uint32_t offset) {
    std::size_t n = offset / kPageSize;
    if (n >= slots_.size()) slots_.resize(n + 1);
    Slot& s = slots_[n];
    if (!s.page) {
      s.page = std::make_unique<Page>();
      ++allocated_;
    }
    s.generation = generation_;
    return s.page.get();
  }
  Page* put(std::uint32_t offset, Page page) {
    Page* p = slot(offset);
    *p = std::move(page);
    return p;
  }
  void clear() { ++generation_; }
  void forget(std::uint32_t offset) {
    std::size_t n = offset / kPageSize;
    if (n < slots_.size()) slots_[n].generation = 0;
  }
  // Frees the memory of every page (for a cache that grew too large).
  void release() {
    slots_.clear();
    allocated_ = 0;
    clear();
  }
  // Page objects in memory, current or not.
  std::size_t allocated() const { return allocated_; }

 private:
  struct Slot {
    std::unique_ptr<Page> page;
    std::uint64_t generation = 0;
  };
  std::vector<Slot> slots_;  // by page number
  std::uint64_t generation_ = 1;
  std::size_t allocated_ = 0;
};

}  // namespace xb::ntx
