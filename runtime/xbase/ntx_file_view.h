// The bytes of an open index file as a station reaches them: through a shared
// mapping of the file where it covers them, else by positioned reads and
// writes.
//
// Every operation of a station reads the header's first 12 bytes and every
// change writes pages and those bytes again; through the mapping that costs
// no system call. The page cache is one for every process, so what another
// station wrote (by mapping or by write) is seen at once, and the other way
// round. The mapping covers the file as long as it was when last mapped;
// pages beyond (the file grew) are written with plain writes, after which
// (or when such a page is read) the mapping is extended. A station only shortens an
// index file after taking it exclusively, which the open-mode lock we hold
// forbids, so the mapped bytes stay inside the file.
#pragma once

#include <sys/mman.h>

#include <cstring>

#include "xbase/ntx_page.h"
#include "xbase/os_file.h"

namespace xb::ntx {

class FileView {
 public:
  // A view of a file opened read-only maps it read-only and refuses writes.
  FileView(OsFile& file, bool writable) : file_(file), writable_(writable) { (void)remap(); }
  ~FileView() { unmap(); }
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;

  Result<HeaderTop> read_top() {
    std::uint8_t bytes[kHeaderTopSize];
    if (covers(0, sizeof bytes)) {
      std::memcpy(bytes, map_, sizeof bytes);
    } else if (Status s = file_.read_exact(0, bytes, sizeof bytes); !s) {
      return s;
    }
    return decode_header_top(bytes);
  }

  Status write_top(const HeaderTop& top) {
    std::uint8_t bytes[kHeaderTopSize];
    encode_header_top(top, bytes);
    return write(0, bytes, sizeof bytes);
  }

  // The page's bytes: inside the mapping, or read into `scratch`.
  Result<const std::uint8_t*> page(std::uint32_t offset, std::uint8_t* scratch) {
    if (!covers(offset, kPageSize)) (void)remap();
    if (covers(offset, kPageSize)) return static_cast<const std::uint8_t*>(map_ + offset);
    if (Status s = file_.read_exact(offset, scratch, kPageSize); !s) return s;
    return static_cast<const std::uint8_t*>(scratch);
  }

  Status write(std::uint64_t offset, const std::uint8_t* bytes, std::size_t size) {
    if (!writable_) return Status(Errc::bad_argument, "index opened read-only: " + file_.path());
    if (covers(offset, size)) {
      std::memcpy(map_ + offset, bytes, size);
      return {};
    }
    if (Status s = file_.write_at(offset, bytes, size); !s) return s;
    (void)remap();  // the file grew: cover the new pages for the next writes
    return {};
  }

 private:
  bool covers(std::uint64_t offset, std::size_t size) const { return map_ && offset + size <= length_; }

  // Maps the file as long as it is now (a failure leaves plain I/O).
  Status remap() {
    auto size = file_.size();
    if (!size) return size.status();
    if (*size <= length_) return {};
    void* p = map_ ? ::mremap(map_, length_, *size, MREMAP_MAYMOVE)
                   : ::mmap(nullptr, *size, PROT_READ | (writable_ ? PROT_WRITE : 0), MAP_SHARED, file_.fd(), 0);
    if (p == MAP_FAILED) {
      unmap();
      return Status(Errc::io, "cannot map " + file_.path());
    }
    map_ = static_cast<std::uint8_t*>(p);
    length_ = *size;
    return {};
  }

  void unmap() {
    if (map_) ::munmap(map_, length_);
    map_ = nullptr;
    length_ = 0;
  }

  OsFile& file_;
  bool writable_;
  std::uint8_t* map_ = nullptr;
  std::uint64_t length_ = 0;
};

}  // namespace xb::ntx
