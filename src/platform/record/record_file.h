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
#include <string>

#include "platform/posix/file_descriptor.h"
#include "platform/record/others_allowance.h"
#include "platform/record/record_entry.h"

namespace ombrel {

struct RecordFile {
  std::string name;    // its name in its folder
  FileDescriptor fd;   // open when the file passed; for reading and writing when it is ours
  std::string bytes;   // what it holds, when it passed
  std::string refusal; // why it is not read ("it is a symbolic link"), "" when it passed or is missing
  bool missing = false;
  // Bytes of the file past those read, when another user's record was
  // read only as far as their allowance reached.
  uint64_t unread = 0;
  // Its entries, counted once as it is read, and where the last whole one
  // ends (a write cut short by a kill leaves a torn entry after it).
  std::size_t entries = 0;
  std::size_t wholeBytes = 0;
};

// Opens the record file name of user in the folder open as folderFd through
// OpenInFolder, and reads it when it passes: never through a link, never
// waiting on a FIFO, and nothing read of a file larger than kMaxRecordBytes.
// With own (user is this process's user, who will write it), it is opened
// for writing too. Another user's record is read only as far as what is
// left of others->bytes, the first bytes, judged on the descriptor's size
// before any is read, and what is read is taken from it (the rest is not
// looked at; unread says how much it is); one refused for its entries
// once read spends others->entries, as it held more than any allowance.
// Never raises.
RecordFile OpenRecordFile(int folderFd, const std::string& name, uid_t user, bool own,
                          OthersAllowance* others = nullptr);

// How many bytes of records this process has read, all of them together:
// what a test weighs the cost of clearing planted records by.
uint64_t RecordBytesReadSoFar();

}  // namespace ombrel
