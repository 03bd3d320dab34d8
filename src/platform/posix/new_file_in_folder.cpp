#include "platform/posix/new_file_in_folder.h"

#include <fcntl.h>

#include "platform/posix/retry_after_signal.h"

namespace ombrel {

FileDescriptor NewFileInFolder(int folderFd, const std::string& name, mode_t mode, NewFileWrites writes) {
  // O_EXCL alone already refuses a link under the name; O_NOFOLLOW says so
  // to whoever reads the flags.
  int flags = O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  flags |= writes == NewFileWrites::kReadAndWrite ? O_RDWR : O_WRONLY;
  if (writes == NewFileWrites::kAtEnd) flags |= O_APPEND;
  return FileDescriptor(RetryAfterSignal(-1, ::openat, folderFd, name.c_str(), flags, mode));
}

}  // namespace ombrel
