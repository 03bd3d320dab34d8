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
// and another user's records and files read only up to that user's
// allowance (others_allowance.h).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors/error.h"
#include "platform/record/others_allowance.h"
#include "platform/record/record_file.h"
#include "platform/record/record_folders.h"

namespace ombrel {

// How many lines of a kind the log tells, the rest counted: the files
// removed, the files left and their folders, of one record's clearing and
// of a step's; the records refused when a step takes the lock.
inline constexpr std::size_t kMostToldPerKind = 16;

struct RecordClearing {
  uid_t writer = 0;
  // Another user's record: what is left of that user's allowance, which the
  // clearing spends, one entry for each entry read (one at least) and the
  // bytes of the files read; at most as many of its entries as are left are
  // read to be acted on, the first, and the others are passed over and
  // counted. nullptr for this process's user's own record: what stays is
  // given back to be written over it, and the folders' rights are the
  // existing rules'.
  OthersAllowance* others = nullptr;
  // The folder, open, where the files to be named were written before
  // they had their names (an unpacking's pending files/); -1 for none. An
  // empty file under a name is the placeholder claimed for its file while
  // that file is still there with the recorded size: a name given by a
  // move is first claimed empty, then the file renamed over it.
  int pendingFd = -1;
  // A folder, as a record spells it ("Pix/"), whose names that stay are
  // all given back: the picture folder, where a report looks for photos.
  std::string watched;
  // Called with each folder the record names, open, and its spelling, once
  // the record's names there are cleared: a window's step's own record
  // clears the user's stale temporaries there too (a dead step may have
  // left its pending folder or a copy's temporary). nullptr for nothing.
  void (*afterEachFolder)(int folderFd, const std::string& folder) = nullptr;
  // The folders below the record's folder, held for every record a window
  // clears there, so that each is reached and judged once for all of them
  // (record_folders.h); nullptr to hold them for this record alone.
  RecordFolders* folders = nullptr;
};

struct ClearedRecord {
  // The first kMostToldPerKind files removed (workspace, folders and
  // name), and how many were removed in all.
  std::vector<std::string> removed;
  std::size_t removedCount = 0;
  // The same for the recorded files that stay: one that held the recorded
  // bytes and could not be removed, or could not be looked at. leftCount
  // counts files, each once however many entries name it.
  std::vector<std::string> left;
  std::size_t leftCount = 0;
  // The folders (workspace and folders) of what was removed or stays, each
  // once, the first kMostToldPerKind; moreFolders counts the rest.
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

// The same for another user's record, opened by OpenOthersRecordFile, and
// how.others that user's allowance: the record is read as it is acted on,
// a piece at a time (ReadRecordInPieces), and of what is read only the
// places of the entries the allowance reaches are held, so that it costs
// a window no more memory than a step of that user's would have recorded.
// Nothing is removed until all of it is read: refused then (record.refusal
// says why), none of it is acted on, and nothing is told. Never raises.
ClearedRecord ClearOthersRecordedFiles(int folderFd, const std::string& folder, const RecordClearing& how,
                                       RecordFile& record);

}  // namespace ombrel
