#include "platform/posix/no_replace_rename.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/file_descriptor.h"

namespace ombrel {

namespace {

// Whether errno from a rename with flags means the file system has none.
bool NoRenameFlags(int error) { return error == EINVAL || error == ENOSYS || error == ENOTSUP; }

// A check that to is absent, then a plain rename: not atomic.
int RenameIfAbsent(int fromFolder, const char* from, int toFolder, const char* to) {
  struct stat existing {};
  if (::fstatat(toFolder, to, &existing, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  if (const int error = errno; error != ENOENT) return error;
  if (::renameat(fromFolder, from, toFolder, to) == 0) return 0;
  return errno;
}

}  // namespace

int RenameOpenFileNoReplace(int fromFolder, const char* from, int toFolder, const char* to) {
  if (::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0) return 0;
  if (const int error = errno; !NoRenameFlags(error)) return error;
  return RenameIfAbsent(fromFolder, from, toFolder, to);
}

int RenameOverOwnClaim(int fromFolder, const char* from, int toFolder, const char* to) {
  if (::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0) return 0;
  if (const int error = errno; !NoRenameFlags(error)) return error;
  // Closed before the rename: a FUSE mount keeps a file replaced while open
  // under a hidden name of its own.
  FileDescriptor claim(::openat(toFolder, to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!claim) return errno;
  claim.Reset();
  if (::renameat(fromFolder, from, toFolder, to) == 0) return 0;
  const int error = errno;
  struct stat left {};
  if (::fstatat(toFolder, to, &left, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(left.st_mode) && left.st_size == 0) {
    ::unlinkat(toFolder, to, 0);
  }
  return error;
}

}  // namespace ombrel
