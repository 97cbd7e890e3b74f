// Changes to an index tree: insert with page split, remove with join or
// balance of underfull pages, the free-page chain, and the write-out of a
// change (pages first, then the header's 12 bytes with version + 1).
//
// A change edits the cached pages in place and lists them as dirty; when
// anything fails before the write-out, the cache is dropped and the header
// re-read, so no half-made change survives in memory.
#include <algorithm>
#include <cstring>

#include "xbase/ntx_tree.h"

namespace xb::ntx {
namespace {

void insert_item(Page& p, int pos, std::string_view key, std::uint32_t recno, std::uint32_t left_child) {
  p.keys.insert(static_cast<std::size_t>(pos) * key.size(), key);
  p.recno.insert(p.recno.begin() + pos, recno);
  p.child.insert(p.child.begin() + pos, left_child);
  ++p.count;
}

// Removes key pos with the child link on its right.
void erase_item(Page& p, int pos, std::size_t ks) {
  p.keys.erase(static_cast<std::size_t>(pos) * ks, ks);
  p.recno.erase(p.recno.begin() + pos);
  p.child.erase(p.child.begin() + pos + 1);
  --p.count;
}

// Keys [from, to) of p, with their children [from, to].
Page slice(const Page& p, int from, int to, std::size_t ks) {
  Page out;
  out.count = static_cast<std::uint16_t>(to - from);
  out.keys = p.keys.substr(static_cast<std::size_t>(from) * ks, static_cast<std::size_t>(to - from) * ks);
  out.recno.assign(p.recno.begin() + from, p.recno.begin() + to);
  out.child.assign(p.child.begin() + from, p.child.begin() + to + 1);
  return out;
}

// left + separator + right as one page (may exceed a page's capacity).
Page concat(const Page& left, const char* sep_key, std::uint32_t sep_recno, const Page& right, std::size_t ks) {
  Page out = left;
  out.keys.append(sep_key, ks);
  out.keys += right.keys;
  out.recno.push_back(sep_recno);
  out.recno.insert(out.recno.end(), right.recno.begin(), right.recno.end());
  out.child.insert(out.child.end(), right.child.begin(), right.child.end());
  out.count = static_cast<std::uint16_t>(left.count + right.count + 1);
  return out;
}

}  // namespace

Status Tree::check_change(std::string_view key, std::uint32_t recno) const {
  if (key.size() != geo_.key_size)
    return Status(Errc::bad_argument, "index " + path() + ": key of " + std::to_string(key.size()) +
                                          " bytes for a key size of " + std::to_string(geo_.key_size));
  if (recno == 0) return Status(Errc::bad_argument, "index " + path() + ": record number 0");
  if (!writable_) return Status(Errc::bad_argument, "index " + path() + " opened read-only");
  if (header_.has_for_condition())
    return Status(Errc::unsupported, "index " + path() + " has a FOR condition; it can be read but not updated here");
  return {};
}

Status Tree::insert(std::string_view key, std::uint32_t recno) {
  if (Status s = check_change(key, recno); !s) return s;
  Access a(*this, LockKind::write);
  if (!a.status()) return a.status();
  top_before_ = header_.top;
  return finish_change(insert_locked(key, recno));
}

Status Tree::remove(std::string_view key, std::uint32_t recno) {
  if (Status s = check_change(key, recno); !s) return s;
  Access a(*this, LockKind::write);
  if (!a.status()) return a.status();
  top_before_ = header_.top;
  return finish_change(remove_locked(key, recno));
}

Status Tree::replace(std::string_view old_key, std::string_view new_key, std::uint32_t recno) {
  if (Status s = check_change(old_key, recno); !s) return s;
  if (Status s = check_change(new_key, recno); !s) return s;
  if (old_key == new_key) return {};
  Access a(*this, LockKind::write);
  if (!a.status()) return a.status();
  top_before_ = header_.top;
  Status s = remove_locked(old_key, recno);
  if (s) s = insert_locked(new_key, recno);
  return finish_change(std::move(s));
}

Status Tree::finish_change(Status status) {
  if (status) status = commit();
  if (!status) {  // forget every page edited in memory
    cache_.clear();
    header_.top = top_before_;
    stale_ = true;
  }
  dirty_.clear();
  file_end_ = 0;
  cursor_valid_ = false;
  return status;
}

Status Tree::insert_locked(std::string_view key, std::uint32_t recno) {
  Path path;
  if (header_.unique) {  // only the first record of each key value is kept
    if (Status s = descend(Bound::lower, key, path); !s) return s;
    auto candidate = cut_to_candidate(path);
    if (!candidate) return candidate.status();
    if (*candidate) {
      auto pg = page(path.back().page);
      if (!pg) return pg.status();
      if (std::memcmp((*pg)->key(path.back().idx, geo_.key_size), key.data(), key.size()) == 0) return {};
    }
  }
  if (Status s = gap_path(key, path); !s) return s;
  auto leaf = page(path.back().page);
  if (!leaf) return leaf.status();
  insert_item(**leaf, path.back().idx, key, recno, 0);
  mark_dirty(path.back().page);
  for (std::size_t d = path.size(); d-- > 0;) {
    auto pg = page(path[d].page);
    if (!pg) return pg.status();
    if ((*pg)->count <= geo_.max_items) break;
    if (Status s = split(path, d); !s) return s;
  }
  return {};
}

// Splits the over-full page at path[depth]: its lower half goes to a new
// page, the middle key moves up, the upper half stays where it was.
Status Tree::split(Path& path, std::size_t depth) {
  const std::size_t ks = geo_.key_size;
  const std::uint32_t old_offset = path[depth].page;
  auto new_offset = allocate_page();
  if (!new_offset) return new_offset.status();
  auto pg = page(old_offset);
  if (!pg) return pg.status();
  Page& full = **pg;
  const int lower = (geo_.max_items + 1) / 2;
  Page low = slice(full, 0, lower, ks);
  std::string up_key(full.key(lower, ks), ks);
  std::uint32_t up_recno = full.recno[lower];
  full = slice(full, lower + 1, full.count, ks);
  cache_.put(*new_offset, std::move(low));
  mark_dirty(*new_offset);
  mark_dirty(old_offset);
  if (depth == 0) {
    auto root_offset = allocate_page();
    if (!root_offset) return root_offset.status();
    Page root;
    insert_item(root, 0, up_key, up_recno, *new_offset);
    root.child[1] = old_offset;
    cache_.put(*root_offset, std::move(root));
    mark_dirty(*root_offset);
    header_.top.root = *root_offset;
    return {};
  }
  auto parent = page(path[depth - 1].page);
  if (!parent) return parent.status();
  insert_item(**parent, path[depth - 1].idx, up_key, up_recno, *new_offset);
  mark_dirty(path[depth - 1].page);
  return {};
}

Status Tree::remove_locked(std::string_view key, std::uint32_t recno) {
  Path path;
  auto found = locate(key, recno, path);
  if (!found) return found.status();
  if (!*found) {
    if (header_.unique) return {};
    return Status(Errc::not_found, "index " + file_name() + ": no entry for record " + std::to_string(recno));
  }
  const std::size_t ks = geo_.key_size;
  auto holder = page(path.back().page);
  if (!holder) return holder.status();
  if (!(*holder)->is_leaf()) {  // overwrite with the predecessor, then take that out of its leaf
    Path to_pred = path;
    auto moved = step_prev(to_pred);
    if (!moved) return moved.status();
    auto leaf = page(to_pred.back().page);
    if (!leaf) return leaf.status();
    const int i = path.back().idx;
    const int last = to_pred.back().idx;
    std::memcpy((*holder)->keys.data() + static_cast<std::size_t>(i) * ks, (*leaf)->key(last, ks), ks);
    (*holder)->recno[i] = (*leaf)->recno[last];
    mark_dirty(path.back().page);
    path = std::move(to_pred);
  }
  auto leaf = page(path.back().page);
  if (!leaf) return leaf.status();
  erase_item(**leaf, path.back().idx, ks);
  mark_dirty(path.back().page);
  return rebalance(path);
}

// Joins or balances every underfull page on the path, bottom up, then
// replaces an emptied inner root by its only child.
Status Tree::rebalance(Path& path) {
  const std::size_t ks = geo_.key_size;
  const int half = geo_.max_items / 2;
  for (std::size_t d = path.size() - 1; d > 0; --d) {
    auto pg = page(path[d].page);
    if (!pg) return pg.status();
    if ((*pg)->count >= half) break;
    auto parent_r = page(path[d - 1].page);
    if (!parent_r) return parent_r.status();
    Page& parent = **parent_r;
    if (parent.count == 0) return Status(Errc::damaged, "index " + file_name() + ": inner page without keys");
    const int c = path[d - 1].idx;
    const int sep = c > 0 ? c - 1 : c;
    const std::uint32_t left_offset = parent.child[sep], right_offset = parent.child[sep + 1];
    auto left = page(left_offset);
    if (!left) return left.status();
    auto right = page(right_offset);
    if (!right) return right.status();
    Page joined = concat(**left, parent.key(sep, ks), parent.recno[sep], **right, ks);
    mark_dirty(left_offset);
    mark_dirty(path[d - 1].page);
    if (joined.count <= geo_.max_items) {
      **left = std::move(joined);
      erase_item(parent, sep, ks);
      free_page(right_offset);
      continue;
    }
    const int nl = (joined.count - 1) / 2;
    std::memcpy(parent.keys.data() + static_cast<std::size_t>(sep) * ks, joined.key(nl, ks), ks);
    parent.recno[sep] = joined.recno[nl];
    **left = slice(joined, 0, nl, ks);
    **right = slice(joined, nl + 1, joined.count, ks);
    mark_dirty(right_offset);
    break;
  }
  auto root = page(header_.top.root);
  if (!root) return root.status();
  if ((*root)->count == 0 && !(*root)->is_leaf()) {
    std::uint32_t old_root = header_.top.root;
    header_.top.root = (*root)->child[0];
    free_page(old_root);
  }
  return {};
}

// A page for new use: the head of the free chain, else a new one at the end.
Result<std::uint32_t> Tree::allocate_page() {
  if (std::uint32_t head = header_.top.free_head; head != 0) {
    auto pg = page(head);
    if (!pg) return pg.status();
    if ((*pg)->count != 0 || (*pg)->child[0] == head)
      return Status(Errc::damaged, "index " + file_name() + ": broken free-page chain at " + std::to_string(head));
    header_.top.free_head = (*pg)->child[0];
    return head;
  }
  if (file_end_ == 0) {
    auto size = file_.size();
    if (!size) return size.status();
    if (*size % kPageSize != 0 || *size < 2 * kPageSize)
      return Status(Errc::damaged, "index " + file_name() + ": size is not a whole number of pages");
    file_end_ = *size;
  }
  if (file_end_ + kPageSize > 0xFFFFFFFFull)
    return Status(Errc::does_not_fit, "index " + file_name() + " cannot grow beyond 4 GB");
  std::uint32_t offset = static_cast<std::uint32_t>(file_end_);
  file_end_ += kPageSize;
  return offset;
}

void Tree::free_page(std::uint32_t offset) {
  Page free_page;
  free_page.child[0] = header_.top.free_head;
  cache_.put(offset, std::move(free_page));
  mark_dirty(offset);
  header_.top.free_head = offset;
}

// Writes the dirty pages (runs of neighbouring pages in one write), then the
// header's first 12 bytes with the version moved on.
Status Tree::commit() {
  if (dirty_.empty() && header_.top == top_before_) return {};
  std::sort(dirty_.begin(), dirty_.end());
  dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
  std::vector<std::uint8_t> run;
  for (std::size_t i = 0; i < dirty_.size();) {
    std::size_t j = i + 1;
    while (j < dirty_.size() && dirty_[j] == dirty_[j - 1] + kPageSize) ++j;
    run.resize((j - i) * kPageSize);
    for (std::size_t k = i; k < j; ++k) encode_page(*cache_.find(dirty_[k]), geo_, run.data() + (k - i) * kPageSize);
    if (Status s = view_.write(dirty_[i], run.data(), run.size()); !s) return s;
    i = j;
  }
  header_.top.version = static_cast<std::uint16_t>(header_.top.version + 1);
  return view_.write_top(header_.top);
}

}  // namespace xb::ntx
