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

void RptImage::AttachFile(const std::string& path) {
  int error = 0;
  // The folder as the service reaches it, kept: the report may be written
  // after the current folder has changed, and whatever is moved in under
  // the folder's name meanwhile is not read.
  FileDescriptor folder = path.empty() ? FileDescriptor() : files_->OpenFolder(ParentFolderName(path));
  const std::string name = FileNamePart(path);
  FileDescriptor fd;
  if (path.empty()) {
    error = ENOENT;
  } else if (!folder) {
    error = errno;
  } else {
    fd = FileDescriptor(RetryAfterSignal(-1, ::openat, folder.get(), name.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) error = errno;
  }
  if (fd) {
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) error = errno;
    else if (S_ISDIR(status.st_mode)) error = EISDIR;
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
}

FileDescriptor RptImage::OpenAttached() const {
  return FileDescriptor(RetryAfterSignal(-1, ::openat, folder_.get(), name_.c_str(), O_RDONLY | O_CLOEXEC));
}

}  // namespace ombrel
