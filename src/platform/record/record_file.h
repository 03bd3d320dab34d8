// A record (record_entry.h) as it is found on disk, and the one check of
// whether it binds: a record is input like an envelope, since whoever could
// write it chose what it says. It binds only its writer's own files, and
// only when its writer is the one user who could have written it: a regular
// file of that user's, with one link, writable by no one else, opened
// without following a link and without waiting on a FIFO, all checked on
// the open descriptor; and no larger, in bytes or entries, than a step ever
// writes one. Anyone can put a file under a record's name in a folder they
// may write; no one but its user (and root) can make one that passes.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/posix/file_descriptor.h"
#include "platform/record/others_allowance.h"
#include "platform/record/record_entry.h"
#include "platform/record/record_entry_scanner.h"

namespace ombrel {

struct RecordFile {
  std::string name;    // its name in its folder
  FileDescriptor fd;   // open when the file passed; for reading and writing when it is ours
  std::string bytes;   // what it holds, when it passed and was read whole
  std::string refusal; // why it is not read ("it is a symbolic link"), "" when it passed or is missing
  bool missing = false;
  // Of another user's record, read in pieces: how many bytes were read,
  // and how many of the file are past them, when it was read only as far
  // as their allowance reached.
  uint64_t size = 0;  // as the open judged it
  uint64_t read = 0;
  uint64_t unread = 0;
  // Its entries, counted once as it is read, and where the last whole one
  // ends (a write cut short by a kill leaves a torn entry after it).
  std::size_t entries = 0;
  std::size_t wholeBytes = 0;
};

// Opens the record file name of user in the folder open as folderFd through
// OpenInFolder, and reads it whole when it passes: never through a link,
// never waiting on a FIFO, and nothing read of a file larger than
// kMaxRecordBytes. With own (user is this process's user, who will write
// it), it is opened for writing too. Never raises.
RecordFile OpenRecordFile(int folderFd, const std::string& name, uid_t user, bool own);

// Another user's record, opened and judged as OpenRecordFile opens and
// judges one, and not read yet: ReadRecordInPieces reads it.
RecordFile OpenOthersRecordFile(int folderFd, const std::string& name, uid_t user);

// The most of another user's record held at once: whoever may write the
// folder may plant records as large as a step's, and each costs a window
// no more memory than this, however large.
inline constexpr std::size_t kRecordPieceBytes = 64 * 1024;

// Reads another user's record, opened by OpenOthersRecordFile, kRecordPieceBytes
// at a time, only as far as what is left of others->bytes, the first bytes,
// judged on the descriptor's size before any is read; what is read is
// taken from it as it is read (the rest is not looked at; record.unread
// says how much it is). Each entry is given to each as it is found, in
// order, up to the first that is not one. False, with record.refusal,
// when the record cannot be read or holds more entries than a step
// records (then others->entries is spent, as it held more than any
// allowance): the caller then acts on nothing each was given. A record
// that went missing reads as empty. Raises only what each raises.
bool ReadRecordInPieces(RecordFile& record, OthersAllowance* others,
                        const std::function<void(const RecordEntryScanner::Found&)>& each);

// How many bytes of records this process has read, all of them together:
// what a test weighs the cost of clearing planted records by.
uint64_t RecordBytesReadSoFar();

}  // namespace ombrel
