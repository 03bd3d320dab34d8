#include "platform/record/record_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>

#include "platform/posix/open_in_folder.h"
#include "platform/posix/open_rules.h"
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

// The record file name of user, opened and judged; not read.
RecordFile OpenJudged(int folderFd, const std::string& name, uid_t user, bool own) {
  RecordFile record;
  record.name = name;
  // Judged by the door on the descriptor, its size too, before a byte is
  // read; the words for a refusal are the record's own, in the order it
  // weighs them. A regular file's reads never wait, whatever its flags
  // say: another user's record, one of the thousands anyone may plant, is
  // left non-blocking rather than costing two more calls each.
  const OpenRule rule = user != ProcessUser() ? open_rules::kOtherUsersRecord.NonBlocking(true)
                        : own                   ? open_rules::kThisUsersRecord
                                                : open_rules::kPendingRecord;
  Opened opened = OpenInFolder(folderFd, name, rule);
  if (!opened) {
    const int error = opened.error;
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
  record.refusal = WhyNotARecord(opened.status, user);
  if (!record.refusal.empty()) return record;
  record.size = static_cast<uint64_t>(opened.status.st_size);
  record.fd = std::move(opened.fd);
  return record;
}

std::string TooManyEntries() {
  return "it holds more than the " + std::to_string(kMaxRecordEntries) + " entries a step records";
}

}  // namespace

RecordFile OpenRecordFile(int folderFd, const std::string& name, uid_t user, bool own) {
  RecordFile record = OpenJudged(folderFd, name, user, own);
  if (!record.fd) return record;
  FileDescriptor fd = std::move(record.fd);
  try {
    record.bytes.resize(static_cast<std::size_t>(record.size));
  } catch (const std::bad_alloc&) {
    record.refusal = "there is no memory to read its " + std::to_string(record.size) + " bytes";
    return record;
  }
  const ssize_t read = ReadFullAt(fd.get(), record.bytes.data(), record.bytes.size(), 0);
  if (read < 0) {
    record.refusal = "it cannot be read: " + SystemText(errno);
    record.bytes.clear();
    return record;
  }
  bytesRead += static_cast<uint64_t>(read);
  // A record shorter than it was a moment ago ends where the read ended.
  record.bytes.resize(static_cast<std::size_t>(read));
  std::string_view rest = record.bytes;
  while (record.entries <= kMaxRecordEntries && TakeRecordEntry(rest)) ++record.entries;
  record.wholeBytes = record.bytes.size() - rest.size();
  if (!RecordFits(record.bytes.size(), record.entries)) {
    record.refusal = TooManyEntries();
    record.bytes.clear();
    return record;
  }
  record.fd = std::move(fd);
  return record;
}

RecordFile OpenOthersRecordFile(int folderFd, const std::string& name, uid_t user) {
  return OpenJudged(folderFd, name, user, false);
}

bool ReadRecordInPieces(RecordFile& record, OthersAllowance* others,
                        const std::function<void(const RecordEntryScanner::Found&)>& each) {
  if (!record.fd) return true;
  // No more is read than is left of the allowance: a record larger than
  // that costs the allowance, not its size.
  const uint64_t toRead = std::min(record.size, others->bytes);
  std::string piece;
  try {
    piece.resize(static_cast<std::size_t>(std::min<uint64_t>(toRead, kRecordPieceBytes)));
  } catch (const std::bad_alloc&) {
    record.refusal = "there is no memory to read its " + std::to_string(record.size) + " bytes";
    return false;
  }
  RecordEntryScanner scanner;
  while (record.read < toRead) {
    const std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(toRead - record.read, piece.size()));
    const ssize_t read = ReadFullAt(record.fd.get(), piece.data(), want, static_cast<off_t>(record.read));
    if (read < 0) {
      record.refusal = "it cannot be read: " + SystemText(errno);
      return false;
    }
    // Each piece costs what it holds, as it is read.
    bytesRead += static_cast<uint64_t>(read);
    others->bytes -= std::min(others->bytes, static_cast<uint64_t>(read));
    record.read += static_cast<uint64_t>(read);
    // Past the entries a step records, and past what is no entry, the rest
    // is read, and costs as read, but not looked at.
    std::string_view input(piece.data(), static_cast<std::size_t>(read));
    while (record.entries <= kMaxRecordEntries && !scanner.Broken()) {
      const std::optional<RecordEntryScanner::Found> found = scanner.Take(input);
      if (!found) break;
      ++record.entries;
      record.wholeBytes += static_cast<std::size_t>(found->length);
      if (record.entries <= kMaxRecordEntries) each(*found);
    }
    // A record shorter than it was a moment ago ends where the read ended.
    if (static_cast<std::size_t>(read) < want) break;
  }
  record.unread = record.size - std::min(record.size, record.read);
  if (!RecordFits(record.read, record.entries)) {
    record.refusal = TooManyEntries();
    others->entries = 0;
    return false;
  }
  return true;
}

uint64_t RecordBytesReadSoFar() { return bytesRead; }

}  // namespace ombrel
