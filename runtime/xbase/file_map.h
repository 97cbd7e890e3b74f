// A shared mapping of an open data file, so that reading and writing bytes
// inside the file costs no system call; bytes that extend the file are
// written with plain writes. Where the file system does not keep mapped
// pages coherent between machines (io_path.h) nothing is mapped: every
// caller falls back to its plain reads and writes.
//
// The page cache is one for every process: what another station wrote, by
// mapping or by write, is seen at once through the mapping, and the other way
// round. The mapping reserves room beyond the end of the file so that a file
// that grows seldom needs a new mapping; only bytes inside the file as last
// measured are handed out (a page wholly past the end would fault). A station
// only shortens a shared file after taking it exclusively, which the
// open-mode lock of every other station forbids; when this station shortens
// the file itself it calls forget_size().
#pragma once

#include <cstdint>

#include "xbase/io_path.h"
#include "xbase/os_file.h"

namespace xb {

class FileMap {
 public:
  // A map of a file opened read-only is read-only.
  FileMap(const OsFile& file, bool writable) : file_(file), writable_(writable) {}
  ~FileMap() { unmap(); }
  FileMap(const FileMap&) = delete;
  FileMap& operator=(const FileMap&) = delete;

  // The bytes [offset, offset + size) when they lie inside the file (the
  // size is measured again, and the mapping extended, when they lie past
  // what was last seen); nullptr when they do not or the file cannot be
  // mapped, and the caller uses plain reads and writes.
  const std::uint8_t* bytes(std::uint64_t offset, std::size_t size) { return reach(offset, size); }
  std::uint8_t* writable_bytes(std::uint64_t offset, std::size_t size) {
    return writable_ ? reach(offset, size) : nullptr;
  }

  // Whether bytes may be written through the map; set before its first use.
  void set_writable(bool writable) { writable_ = writable; }
  // This station wrote the file up to `end` with a plain write: those bytes
  // are handed out from now on without measuring, when already mapped.
  void note_written(std::uint64_t end) {
    if (end > file_size_ && end <= mapped_) file_size_ = end;
  }
  // The file was shortened by this station: measure again before the next use.
  void forget_size() { file_size_ = 0; }
  // Before the file is closed.
  void unmap();

 private:
  std::uint8_t* reach(std::uint64_t offset, std::size_t size) {
    if (offset + size <= file_size_) return map_ + offset;
    if (unmappable_ || !measure(offset + size)) return nullptr;
    return map_ + offset;
  }
  // Measures the file and maps enough of it to hold `end`; false when the
  // file is shorter than that or cannot be mapped.
  bool measure(std::uint64_t end);

  const OsFile& file_;
  bool writable_;
  std::uint8_t* map_ = nullptr;
  std::uint64_t mapped_ = 0;     // length of the mapping (may pass the end of the file)
  std::uint64_t file_size_ = 0;  // bytes handed out: the file's size when last measured
  bool unmappable_ = false;      // plain I/O from now on: refused, or not coherent there
  bool path_chosen_ = false;     // the file system was asked (at the first use)
};

}  // namespace xb
