// How the bytes of a shared data file are reached: through a shared mapping
// of the file, or by plain positioned reads and writes.
//
// A mapping is coherent with the other stations only where every station
// shares one page cache: a local disk. On network folders (SMB/CIFS, NFS,
// FUSE-based shares and the like) a client keeps mapped pages of its own and
// another machine's writes reach them late or never; there each read and
// write goes to the file system, whose locks keep the stations in step.
// VELDRANO_PLAIN_IO=1 in the environment takes the plain path everywhere.
#pragma once

namespace xb {

enum class IoPath { mapped, plain };

// The path for a file system type as statfs reports it (f_type).
IoPath io_path_for_fs_type(long fs_type);
// The path for the open file `fd`: the setting first, then its file system.
// A file system that cannot be asked takes the plain path.
IoPath io_path_for(int fd);

}  // namespace xb
