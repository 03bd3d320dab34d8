#include "platform/report/rpt_image.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/errors/errno_error.h"
#include "platform/files/path_names.h"
#include "platform/posix/open_in_folder.h"
#include "platform/posix/open_rules.h"
#include "platform/posix/own_file.h"
#include "platform/report/photo_bounds.h"
#include "platform/text/sender_text.h"

namespace ombrel {

namespace {

// Whether the door refused what stands under the name as another user's
// doing rather than failing to reach it: another user's link or file, or
// no regular file.
bool TakenByAnother(const Opened& opened) {
  switch (opened.refusal) {
    case Refusal::kLink: return opened.linkOwner.has_value();
    case Refusal::kNotFile:
    case Refusal::kOtherUser: return true;
    default: return false;
  }
}

}  // namespace

void RptImage::Attach(const std::string& path, std::shared_ptr<const FileDescriptor> placed) {
  int error = 0;
  std::string refused;
  // The folder as the service reaches it, kept, and whose the file is: the
  // report is written after the Save dialog, and whatever another user puts
  // under the file's name, or the folder's, meanwhile is not read.
  FileDescriptor folder =
      path.empty() || placed ? FileDescriptor() : files_->OpenFolder(ParentFolderName(path));
  const std::string name = FileNamePart(path);
  const uint64_t room = room_ ? std::min(kMaxPhotoBytes, room_(*this)) : kMaxPhotoBytes;
  // A photo is anyone's file (another user's in Pix/ is that folder's
  // content), reached through a link only of this user's own or root's.
  const OpenRule rule = open_rules::kPhoto.Within(room);
  Opened opened;
  if (path.empty()) {
    error = ENOENT;
  } else if (placed) {
    // The file the step placed, whatever its name gives by now.
    opened.judged = *placed && ::fstat(placed->get(), &opened.status) == 0;
    if (!opened.judged) {
      error = ENOENT;
    } else if (static_cast<uint64_t>(opened.status.st_size) > rule.maxSize) {
      error = EFBIG;
      opened.refusal = Refusal::kTooLarge;
      refused = opened.Why(rule);
    }
  } else if (!folder) {
    error = errno;
  } else {
    // Nothing is read here, and nothing waits: what stands under the name
    // is judged on the descriptor.
    opened = OpenInFolder(folder.get(), name, rule);
    if (!opened) {
      error = opened.error;
      refused = opened.Why(rule);
    }
  }
  if (error != 0) {
    const int32_t number = ClassicErrorNumber(error);
    throw Error(number, "QorFile.DOCUMENT",
                ClassicErrorText(number) + ": cannot attach the image file " + SenderText(path) +
                    (refused.empty() ? "" : ": it " + refused));
  }
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  attachedPath_ = ec ? path : absolute.string();
  folder_ = std::move(folder);
  name_ = name;
  owner_ = opened.status.st_uid;
  size_ = static_cast<uint64_t>(opened.status.st_size);
  placed_ = std::move(placed);
}

FileDescriptor RptImage::OpenAttached() const {
  if (placed_) {
    // The file held, whatever its name gives by now: a duplicate, which the
    // writer reads at offsets of its own, never the holder's. Invalid once
    // the step has closed it.
    if (!*placed_) {
      errno = ENOENT;
      return FileDescriptor();
    }
    return FileDescriptor(::fcntl(placed_->get(), F_DUPFD_CLOEXEC, 0));
  }
  // Judged on the descriptor before anything reads it; its size is judged
  // by the writer, which reads no further than the size attached.
  Opened now = OpenInFolder(folder_.get(), name_, open_rules::kPhoto);
  if (!now) {
    // Another user's link or anything not a regular file: for this report
    // the file attached is gone from its name.
    errno = TakenByAnother(now) ? ENOENT : now.error;
    return FileDescriptor();
  }
  // This user's file, or one of the attached file's owner: another user's
  // file put under the name meanwhile is never read, and for this report
  // the file attached is gone.
  if (now.status.st_uid != ProcessUser() && now.status.st_uid != owner_) {
    errno = ENOENT;
    return FileDescriptor();
  }
  return std::move(now.fd);
}

}  // namespace ombrel
