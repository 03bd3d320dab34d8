/*
 * Maps the file-type bits of a mode to the word the log and error boxes show.
 */
#include "platform/posix/file_kind.h"

#include <sys/stat.h>

namespace ombrel {

std::string FileKindName(mode_t mode) {
  switch (mode & S_IFMT) {
    case S_IFREG: return "file";
    case S_IFDIR: return "folder";
    case S_IFLNK: return "symbolic link";
    case S_IFIFO: return "FIFO";
    case S_IFSOCK: return "socket";
    // Block and character devices, and any unlisted type bits, all read as device.
    default: return "device";
  }
}

}  // namespace ombrel
