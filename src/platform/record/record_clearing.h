// Clears what a step that did not finish left: the names its record
// (record_entry.h) lists and has not given up, each only while it still
// holds what the step recorded for it, and only where the record's writer
// could have removed it itself. The one way a record is acted on: a
// window's step's record in the workspace, and an unpacking's in its
// pending folder. A record is input like an envelope: whoever could write it
// chose what it says, so it binds only its writer's own files, in folders
// below the record's folder reached without following a link, and what it
// costs is bounded by what a step writes: each folder opened once, each
// file read once and never past its recorded size nor through its holes,
// and another user's files read only up to an allowance.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors/error.h"

namespace ombrel {

// How many files of a kind (removed, left) the clearing of one record names
// for the log; the rest are counted.
inline constexpr std::size_t kMostToldPerRecord = 16;

// How many bytes of another user's files a window reads to clear that
// user's records, all of them together: about a second of reading from a
// disk. A genuine step of theirs that wrote more leaves the rest to their
// own next window, and no planted record costs more.
inline constexpr uint64_t kMostReadOfAnotherUser = uint64_t{100} * 1024 * 1024;

// How many entries of another user's records, all of them together, a
// window reads (each record counting one at least), those that name no
// place it acts on too: some tens of times what a step records for a large
// order, and about a second of work however they are spelled (each in
// folders of its own, each naming a file to read) or spread over records.
// Once it is spent, no more of that user's records are read; the rest stay
// for that user's own next window. The bytes of their records read count
// against kMostReadOfAnotherUser as the bytes of their files do. Of a record
// read, the names in the watched folder past the allowance are still given
// back while they hold that user's files.
inline constexpr std::size_t kMostLookedAtOfAnotherUser = 20000;

struct RecordClearing {
  uid_t writer = 0;
  // The record is this process's user's own: what stays is given back to
  // be written over it, and the folders' rights are the existing rules'.
  bool own = false;
  // The user's stale temporaries in each folder the record names go too,
  // once its names there are cleared (a window's step's own record: a dead
  // step may have left its pending folder or a copy's temporary).
  bool clearTemporaries = false;
  // The folder, open, where the files to be named were written before
  // they had their names (an unpacking's pending files/); -1 for none. An
  // empty file under a name is the placeholder claimed for its file while
  // that file is still there with the recorded size: a name given by a
  // move is first claimed empty, then the file renamed over it.
  int pendingFd = -1;
  // A folder, as a record spells it ("Pix/"), whose names that stay are
  // all given back: the picture folder, where a report looks for photos.
  std::string watched;
  // At most this many bytes of the writer's files are read; a file that
  // would take more stays, and is told.
  uint64_t readAllowance = std::numeric_limits<uint64_t>::max();
  // At most this many of the record's entries are read to be acted on, the
  // first, those that name no place inside the workspace too; the others
  // are passed over and counted.
  std::size_t entryAllowance = std::numeric_limits<std::size_t>::max();
};

struct ClearedRecord {
  // The first kMostToldPerRecord files removed (workspace, folders and
  // name), and how many were removed in all.
  std::vector<std::string> removed;
  std::size_t removedCount = 0;
  // The same for the recorded files that stay: one that held the recorded
  // bytes and could not be removed, or could not be looked at. leftCount
  // counts files, each once however many entries name it.
  std::vector<std::string> left;
  std::size_t leftCount = 0;
  // The folders (workspace and folders) of what was removed or stays, each
  // once, the first kMostToldPerRecord; moreFolders counts the rest.
  std::vector<std::string> folders;
  std::size_t moreFolders = 0;
  // The names that stay in the watched folder, and those past the entry
  // allowance there that hold a file of the writer's.
  std::vector<std::string> leftWatched;
  // Of the writer's own record: the entries that stay, as the record
  // holds them, and how many.
  std::string kept;
  std::size_t keptEntries = 0;
  // Why the first file that stays stays.
  std::optional<Error> failure;
  // Entries that name no place inside the workspace: never written by a
  // step, so not acted on.
  std::size_t ignored = 0;
  // Entries past the entry allowance, not acted on.
  std::size_t passedOver = 0;
  // What the clearing took of the allowances: the entries acted on, and the
  // bytes of files read.
  std::size_t actedOn = 0;
  uint64_t bytesRead = 0;
  // False when clearing stopped part-way (out of memory): then the whole
  // record stays as it was.
  bool complete = true;
};

// Removes each file the record (its bytes, written by how.writer) lists
// and has not given up, below the folder open as folderFd and spelled
// folder ("" or ending in "/"), when it is the writer's file (see
// MayBeWritersFile) of the recorded size and CRC-32, or the placeholder of
// one still pending, in a folder where the writer may remove files
// (user_rights.h; a folder whose rights cannot be read keeps another
// user's files). Each folder is opened once, and a file read at most once,
// and only when owner, links and size already match. A name that is
// missing or holds anything else is not the step's any more and is
// dropped. Every decision is made on descriptors of the folder and the
// file, never on a path looked up twice nor on inode numbers or times.
// Never raises.
ClearedRecord ClearRecordedFiles(int folderFd, const std::string& folder, const RecordClearing& how,
                                 std::string_view record);

}  // namespace ombrel
