#include "platform/posix/locked_open.h"

#include <fcntl.h>

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/posix/file_identity.h"
#include "platform/posix/file_lock.h"
#include "platform/posix/new_file_in_folder.h"
#include "platform/posix/open_in_folder.h"
#include "platform/posix/open_rules.h"

namespace ombrel {

LockedOpen OpenLocked(int folderFd, const std::string& name, int createFlags, mode_t mode) {
  LockedOpen opened;
  // One made here is a regular file no one else chose; one found may be
  // anything another user put under the name, and is opened through the
  // door.
  FileDescriptor fd;
  if ((createFlags & O_CREAT) != 0) {
    fd = NewFileInFolder(folderFd, name, mode, NewFileWrites::kReadAndWrite);
  } else {
    fd = std::move(OpenInFolder(folderFd, name, open_rules::kTakenLock).fd);
  }
  if (!fd) {
    opened.error = errno;
    return opened;
  }
  switch (TryLockFile(fd.get())) {
    case FileLockResult::kFailed: {
      opened.error = errno;
      opened.result = LockedOpenResult::kLockFailed;
      // A file made here that cannot be locked goes again, closed first: a
      // FUSE or NFS mount keeps a file removed while open under a hidden name.
      const bool made = (createFlags & O_EXCL) != 0 && NamesOpenFile(folderFd, name, fd.get());
      fd.Reset();
      if (made) ::unlinkat(folderFd, name.c_str(), 0);
      return opened;
    }
    case FileLockResult::kHeld:
      opened.result = LockedOpenResult::kHeld;
      return opened;
    case FileLockResult::kLocked:
      break;
  }
  if (!NamesOpenFile(folderFd, name, fd.get())) {
    opened.result = LockedOpenResult::kNotNamed;
    return opened;
  }
  opened.fd = std::move(fd);
  opened.result = LockedOpenResult::kLocked;
  return opened;
}

}  // namespace ombrel
