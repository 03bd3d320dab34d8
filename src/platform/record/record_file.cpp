#include "platform/record/record_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>

#include "platform/posix/open_in_folder.h"
#include "platform/posix/own_file.h"
#include "platform/posix/whole_io.h"
#include "platform/record/record_entry.h"

namespace ombrel {

namespace {

std::atomic<uint64_t> bytesRead{0};

std::string SystemText(int error) { return std::strerror(error); }

// Why the file whose status the open judged is no record of user's; "" when
// it may be.
std::string WhyNotARecord(const struct stat& status, uid_t user) {
  if (const std::string why = WhyNotWrittenBy(status, user); !why.empty()) return "it " + why;
  if (!RecordFits(static_cast<uint64_t>(status.st_size), 0)) {
    return "it holds " + std::to_string(status.st_size) + " bytes, more than a step records";
  }
  return "";
}

}  // namespace

RecordFile OpenRecordFile(int folderFd, const std::string& name, uid_t user, bool own, OthersAllowance* others) {
  RecordFile record;
  record.name = name;
  // Judged by the door on the descriptor, its size too, before a byte is
  // read; the words for a refusal are the record's own, in the order it
  // weighs them.
  OpenRules rules;
  rules.owner = user == ProcessUser() ? OpenOwner::kThisUser : OpenOwner::kAnyUser;
  rules.access = own ? OpenAccess::kReadWrite : OpenAccess::kRead;
  rules.maxSize = static_cast<uint64_t>(kMaxRecordBytes);
  rules.oneName = true;
  OpenedAs opened;
  FileDescriptor fd = OpenInFolder(folderFd, name, rules, &opened);
  if (!fd) {
    const int error = errno;
    if (opened.judged) {
      record.refusal = WhyNotARecord(opened.status, user);
      if (record.refusal.empty()) record.refusal = "it cannot be opened: " + SystemText(error);
    } else if (error == ENOENT) {
      record.missing = true;
    } else {
      record.refusal = error == ELOOP ? "it is a symbolic link" : "it cannot be opened: " + SystemText(error);
    }
    return record;
  }
  const struct stat& status = opened.status;
  record.refusal = WhyNotARecord(status, user);
  if (!record.refusal.empty()) return record;
  // No more is held in memory than is to be read: a record larger than
  // what is left of an allowance costs the allowance, not its size.
  const uint64_t size = static_cast<uint64_t>(status.st_size);
  const uint64_t toRead = others ? std::min(size, others->bytes) : size;
  try {
    record.bytes.resize(static_cast<std::size_t>(toRead));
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
  bytesRead += static_cast<uint64_t>(read);
  if (others) others->bytes -= std::min(others->bytes, static_cast<uint64_t>(read));
  // A record shorter than it was a moment ago ends where the read ended.
  record.bytes.resize(static_cast<std::size_t>(read));
  record.unread = size - std::min(size, static_cast<uint64_t>(read));
  std::string_view rest = record.bytes;
  while (record.entries <= kMaxRecordEntries && TakeRecordEntry(rest)) ++record.entries;
  record.wholeBytes = record.bytes.size() - rest.size();
  if (!RecordFits(record.bytes.size(), record.entries)) {
    record.refusal = "it holds more than the " + std::to_string(kMaxRecordEntries) + " entries a step records";
    record.bytes.clear();
    if (others) others->entries = 0;
    return record;
  }
  record.fd = std::move(fd);
  return record;
}

uint64_t RecordBytesReadSoFar() { return bytesRead; }

}  // namespace ombrel
