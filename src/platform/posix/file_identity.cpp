#include "platform/posix/file_identity.h"

#include <fcntl.h>

#include "platform/posix/file_crc.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/open_in_folder.h"
#include "platform/posix/open_rules.h"

namespace ombrel {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool NamesOpenFile(int folderFd, const std::string& name, int fd) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 &&
         ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named);
}

std::optional<uint64_t> RegularFileSize(int folderFd, const std::string& name) {
  struct stat named {};
  if (::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) {
    return std::nullopt;
  }
  return static_cast<uint64_t>(named.st_size);
}

bool HoldsBytesOf(int folderFd, const std::string& name, uint64_t size, uint32_t crc) {
  if (RegularFileSize(folderFd, name) != size) return false;
  // Looked at again once open: the name may have been given another file
  // (a link, a FIFO, one larger) since.
  const Opened opened = OpenInFolder(folderFd, name, open_rules::kMovedFile.Within(size));
  if (!opened || static_cast<uint64_t>(opened.status.st_size) != size) return false;
  return Crc32OfFile(opened.fd.get(), size) == crc;
}

}  // namespace ombrel
