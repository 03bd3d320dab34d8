// The file in which one user's steps in a workspace record the names they
// are about to give, beside the workspace's lock file: "Ombrel.<uid>.record",
// or, when something else has that name, "Ombrel.<uid>.<digits>.record",
// whose 16 hexadecimal digits no one can foresee. Only that user writes it
// (made by the step with O_EXCL, mode 0644), and what it says binds only
// that user's files: a record is read only when it is a regular file with
// one link, owned by the user its name gives, and writable by no one else,
// all checked on the open descriptor. Anyone can put a file under such a
// name in a shared folder; no one but its user (and root) can make one that
// passes, and no one can take in advance every name a step may make its
// record under.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/envelope/envelope_limits.h"
#include "platform/posix/file_descriptor.h"

namespace ombrel {

// The most entries a step records: each document of the largest envelope
// read under its entry's name and its FILENAME in the envelope's folder
// and, a photo, in the picture folder. A record of more is none of a
// step's, and is refused whole.
inline constexpr std::size_t kMaxRecordEntries = 3 * kMaxListedDocuments;
// The most bytes a step's record holds: those entries at 67 bytes each,
// about what a document named by its GUID in XML/ takes. A step whose names
// would take more records none of them (and says so); a larger file is
// refused unread.
inline constexpr off_t kMaxRecordBytes = 64 * 1024 * 1024;

// The record file's first name for user, the one a step makes when it is
// free: "Ombrel.<uid>.record".
std::string RecordFileName(uid_t user);
// A record file's name for user with unpredictable as its 16 hexadecimal
// digits: "Ombrel.<uid>.<digits>.record".
std::string RecordFileName(uid_t user, std::uint64_t unpredictable);
// The user a record file's name gives, of either form; nothing for any
// other name.
std::optional<uid_t> RecordFileUser(std::string_view name);

struct RecordFile {
  std::string name;    // its name in the workspace's folder
  FileDescriptor fd;   // open when the file passed; for reading and writing when it is ours
  std::string bytes;   // what it holds, when it passed
  std::string refusal; // why it is not read, "" when it passed or is missing
  bool missing = false;
};

// Opens the record file name of user in the folder open as workspaceFd, and
// reads it when it passes; never through a link, never waiting on a FIFO.
// With own (user is this process's user), it is opened for writing too.
// Never raises.
RecordFile OpenRecordFile(int workspaceFd, const std::string& name, uid_t user, bool own);

// Makes a new, empty record file of this process's user in the folder open
// as workspaceFd, open for reading and writing: under the first name when
// it is free, else under a name with digits drawn afresh for each try, so
// that no name another user made first is ever opened. Its name, or the
// refusal that says why none could be made (a read-only folder). Never
// raises.
RecordFile MakeRecordFile(int workspaceFd);

}  // namespace ombrel
