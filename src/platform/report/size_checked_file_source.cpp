#include "platform/report/size_checked_file_source.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/posix/retry_after_signal.h"
#include "platform/posix/whole_io.h"

namespace ombrel {

SizeCheckedFileSource::SizeCheckedFileSource(FileDescriptor file, const struct stat& status,
                                             std::optional<uint64_t> size)
    : file_(std::move(file)), status_(status), size_(size) {
  if (!size_ && S_ISREG(status_.st_mode)) size_ = static_cast<uint64_t>(status_.st_size);
  zip_error_init(&error_);
}

zip_int64_t SizeCheckedFileSource::Fail(int cause) {
  zip_error_set(&error_, ZIP_ER_READ, cause);
  return -1;
}

zip_int64_t SizeCheckedFileSource::Read(void* data, zip_uint64_t length) {
  const bool plain = S_ISREG(status_.st_mode);
  if (size_ && length > *size_ - copied_) {
    // Never past the size: at its end, the file must still have it, and
    // hold nothing past it (a file of /proc states a size of 0).
    length = *size_ - copied_;
    if (length == 0) {
      struct stat status {};
      char beyond = 0;
      if (::fstat(file_.get(), &status) != 0 || static_cast<uint64_t>(status.st_size) != *size_ ||
          (plain && ReadFullAt(file_.get(), &beyond, 1, static_cast<off_t>(*size_)) != 0)) {
        return Changed();
      }
      return 0;
    }
  }
  const ssize_t n = plain ? ReadFullAt(file_.get(), data, length, static_cast<off_t>(copied_))
                          : RetryAfterSignal(ssize_t{-1}, ::read, file_.get(), data, length);
  if (n < 0) return Fail(errno);
  if (n == 0 && length > 0 && size_) return Changed();  // it ended before its size
  copied_ += static_cast<zip_uint64_t>(n);
  return n;
}

zip_int64_t SizeCheckedFileSource::Changed() {
  changedSize_ = true;
  return Fail(0);
}

zip_int64_t SizeCheckedFileSource::Callback(void* state, void* data, zip_uint64_t length,
                                            zip_source_cmd_t command) {
  SizeCheckedFileSource& self = *static_cast<SizeCheckedFileSource*>(state);
  switch (command) {
    case ZIP_SOURCE_SUPPORTS:
      // Read once, start to end: a copy read twice could not be checked.
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    case ZIP_SOURCE_STAT: {
      // The entry is written for the size it must hold, whatever the file says now.
      auto* stat = static_cast<zip_stat_t*>(data);
      zip_stat_init(stat);
      stat->mtime = self.status_.st_mtime;
      stat->valid |= ZIP_STAT_MTIME;
      if (self.size_) {
        stat->size = *self.size_;
        stat->valid |= ZIP_STAT_SIZE;
      }
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_OPEN:
      self.copied_ = 0;
      return 0;
    case ZIP_SOURCE_READ:
      return self.Read(data, length);
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&self.error_, data, length);
    default:
      zip_error_set(&self.error_, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace ombrel
