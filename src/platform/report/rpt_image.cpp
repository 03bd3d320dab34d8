#include "platform/report/rpt_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/errors/errno_error.h"
#include "platform/files/path_names.h"
#include "platform/posix/retry_after_signal.h"
#include "platform/text/sender_text.h"

namespace ombrel {

void RptImage::Attach(const std::string& path, bool ownOnly) {
  int error = 0;
  // The folder as the service reaches it, kept, and whose the file is: the
  // report is written after the Save dialog, and whatever another user puts
  // under the file's name, or the folder's, meanwhile is not read.
  FileDescriptor folder = path.empty() ? FileDescriptor() : files_->OpenFolder(ParentFolderName(path));
  const std::string name = FileNamePart(path);
  FileDescriptor fd;
  if (path.empty()) {
    error = ENOENT;
  } else if (!folder) {
    error = errno;
  } else {
    // Nothing is read here: a FIFO put under the name keeps no one
    // waiting, and is judged as any file.
    fd = FileDescriptor(
        RetryAfterSignal(-1, ::openat, folder.get(), name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) error = errno;
  }
  uid_t owner = 0;
  if (fd) {
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) error = errno;
    else if (S_ISDIR(status.st_mode)) error = EISDIR;
    // Judged on the file opened: whatever was found under the name a call
    // before, another user's file there now is not it.
    else if (ownOnly && status.st_uid != ::geteuid()) error = ENOENT;
    owner = status.st_uid;
  }
  if (error != 0) {
    const int32_t number = ClassicErrorNumber(error);
    throw Error(number, "QorFile.DOCUMENT",
                ClassicErrorText(number) + ": cannot attach the image file " + SenderText(path));
  }
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  attachedPath_ = ec ? path : absolute.string();
  folder_ = std::move(folder);
  name_ = name;
  owner_ = owner;
}

FileDescriptor RptImage::OpenAttached() const {
  // Opened without waiting, so that a FIFO put there meanwhile is judged
  // before anything waits on it.
  FileDescriptor now(
      RetryAfterSignal(-1, ::openat, folder_.get(), name_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!now) return now;
  struct stat named {};
  if (::fstat(now.get(), &named) != 0) return FileDescriptor();
  // This user's file, or one of the attached file's owner: another user's
  // file put under the name meanwhile (by anyone who may write the folder)
  // is never read, and for this report the file attached is gone.
  if (named.st_uid != ::geteuid() && named.st_uid != owner_) {
    errno = ENOENT;
    return FileDescriptor();
  }
  const int flags = ::fcntl(now.get(), F_GETFL);
  if (flags == -1 || ::fcntl(now.get(), F_SETFL, flags & ~O_NONBLOCK) == -1) return FileDescriptor();
  return now;
}

}  // namespace ombrel
