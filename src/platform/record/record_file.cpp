#include "platform/record/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "platform/posix/own_file.h"
#include "platform/posix/retry_after_signal.h"
#include "platform/posix/whole_io.h"
#include "platform/record/record_entry.h"

namespace ombrel {

namespace {

std::string SystemText(int error) { return std::strerror(error); }

// Why the file open as fd is no record of user's; "" when it may be.
std::string WhyNotARecord(int fd, uid_t user, struct stat& status) {
  if (::fstat(fd, &status) != 0) return "it cannot be looked at: " + SystemText(errno);
  if (const std::string why = WhyNotWrittenBy(status, user); !why.empty()) return "it " + why;
  if (status.st_size > kMaxRecordBytes) {
    return "it holds " + std::to_string(status.st_size) + " bytes, more than a step records";
  }
  return "";
}

}  // namespace

RecordFile OpenRecordFile(int folderFd, const std::string& name, uid_t user, bool own) {
  RecordFile record;
  record.name = name;
  const int flags = (own ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  FileDescriptor fd(RetryAfterSignal(-1, ::openat, folderFd, name.c_str(), flags));
  if (!fd) {
    const int error = errno;
    if (error == ENOENT) {
      record.missing = true;
    } else {
      record.refusal = error == ELOOP ? "it is a symbolic link" : "it cannot be opened: " + SystemText(error);
    }
    return record;
  }
  struct stat status {};
  record.refusal = WhyNotARecord(fd.get(), user, status);
  if (!record.refusal.empty()) return record;
  try {
    record.bytes.resize(static_cast<std::size_t>(status.st_size));
  } catch (const std::bad_alloc&) {
    record.refusal = "there is no memory to read its " + std::to_string(status.st_size) + " bytes";
    return record;
  }
  const ssize_t read = ReadFullAt(fd.get(), record.bytes.data(), record.bytes.size(), 0);
  if (read < 0) {
    record.refusal = "it cannot be read: " + SystemText(errno);
    record.bytes.clear();
    return record;
  }
  // A record shorter than it was a moment ago ends where the read ended.
  record.bytes.resize(static_cast<std::size_t>(read));
  if (CountRecordEntries(record.bytes, kMaxRecordEntries) > kMaxRecordEntries) {
    record.refusal = "it holds more than the " + std::to_string(kMaxRecordEntries) + " entries a step records";
    record.bytes.clear();
    return record;
  }
  record.fd = std::move(fd);
  return record;
}

}  // namespace ombrel
