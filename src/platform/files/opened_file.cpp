/*
 * Reads an open descriptor's fstat status into its kind, its size and whether this process's user
 * owns it.
 */
#include "platform/files/opened_file.h"

#include <sys/stat.h>
#include "platform/posix/own_file.h"

namespace ombrel {

std::optional<OpenedFile> DescribeOpened(const FileDescriptor& fd) {
  struct stat status {};
  if (!fd || ::fstat(fd.get(), &status) != 0) return std::nullopt;
  OpenedFile file;
  file.regular = S_ISREG(status.st_mode);
  // A negative size counts as 0, never as a huge unsigned value.
  file.size = status.st_size < 0 ? 0 : static_cast<uint64_t>(status.st_size);
  file.ownedByThisUser = status.st_uid == ProcessUser();
  return file;
}

}  // namespace ombrel
