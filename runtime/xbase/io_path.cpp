#include "xbase/io_path.h"

#include <sys/vfs.h>

#include <algorithm>
#include <iterator>
#include <cstdlib>
#include <cstring>

namespace xb {
namespace {

// File systems whose mapped pages are not kept coherent between machines
// (values of linux/magic.h and of the file systems' own sources).
constexpr unsigned long kPlainFileSystems[] = {
    0x6969,      // NFS
    0x517B,      // SMB (old client)
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2/SMB3
    0x65735546,  // FUSE (sshfs, virtiofs, glusterfs, vmhgfs …)
    0x01021997,  // 9P (v9fs)
    0x00C36400,  // Ceph
    0x5346414F,  // AFS
    0x6B414653,  // kAFS
    0x73757245,  // Coda
    0x564C,      // NCP
    0x0BD00BD0,  // Lustre
    0x786F4256,  // VirtualBox shared folders
};

bool plain_io_forced() {
  const char* v = std::getenv("VELDRANO_PLAIN_IO");
  return v != nullptr && std::strcmp(v, "1") == 0;
}

}  // namespace

IoPath io_path_for_fs_type(long fs_type) {
  const auto type = static_cast<unsigned long>(fs_type) & 0xFFFFFFFFu;
  return std::find(std::begin(kPlainFileSystems), std::end(kPlainFileSystems), type) != std::end(kPlainFileSystems)
             ? IoPath::plain
             : IoPath::mapped;
}

IoPath io_path_for(int fd) {
  if (plain_io_forced()) return IoPath::plain;
  struct statfs fs;
  if (::fstatfs(fd, &fs) != 0) return IoPath::plain;
  return io_path_for_fs_type(static_cast<long>(fs.f_type));
}

}  // namespace xb
