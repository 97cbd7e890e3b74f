// The bytes of an open index file as a station reaches them: through a shared
// mapping of the file where it covers them, else by positioned reads and
// writes.
//
// Every operation of a station reads the header's first 12 bytes and every
// change writes pages and those bytes again; through the mapping that costs
// no system call. Pages past the end of the file (it grew) are written with
// plain writes; the mapping reaches them at their next use.
#pragma once

#include <cstring>

#include "xbase/file_map.h"
#include "xbase/ntx_page.h"
#include "xbase/os_file.h"

namespace xb::ntx {

class FileView {
 public:
  // A view of a file opened read-only maps it read-only and refuses writes.
  FileView(OsFile& file, bool writable) : file_(file), writable_(writable), map_(file, writable) {}

  Result<HeaderTop> read_top() {
    std::uint8_t bytes[kHeaderTopSize];
    if (const std::uint8_t* mapped = map_.bytes(0, sizeof bytes)) {
      std::memcpy(bytes, mapped, sizeof bytes);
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
    if (const std::uint8_t* mapped = map_.bytes(offset, kPageSize)) return mapped;
    if (Status s = file_.read_exact(offset, scratch, kPageSize); !s) return s;
    return static_cast<const std::uint8_t*>(scratch);
  }

  Status write(std::uint64_t offset, const std::uint8_t* bytes, std::size_t size) {
    if (!writable_) return Status(Errc::bad_argument, "index opened read-only: " + file_.path());
    if (std::uint8_t* mapped = map_.writable_bytes(offset, size)) {
      std::memcpy(mapped, bytes, size);
      return {};
    }
    return file_.write_at(offset, bytes, size);
  }

 private:
  OsFile& file_;
  bool writable_;
  FileMap map_;
};

}  // namespace xb::ntx
