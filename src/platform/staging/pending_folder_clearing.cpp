#include "platform/staging/pending_folder_clearing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/files/path_names.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/file_lock.h"
#include "platform/posix/folder_names.h"
#include "platform/posix/locked_open.h"
#include "platform/posix/open_in_folder.h"
#include "platform/posix/open_rules.h"
#include "platform/posix/own_file.h"
#include "platform/record/record_clearing.h"
#include "platform/record/record_entry.h"
#include "platform/record/record_file.h"
#include "platform/staging/pending_folder_layout.h"
#include "platform/posix/pauses_for_tests.h"
#include "platform/text/sender_text.h"

namespace ombrel {

namespace {

using namespace pending_layout;

// what, then the system's words for error.
std::string Cause(const std::string& what, int error) { return what + ": " + std::strerror(error); }
// The same for the errno of the call just failed, taken before anything else.
std::string CauseNow(const char* what) {
  const int error = errno;
  return Cause(what, error);
}

// Whether name is gone from the folder open as fd, removed now or before.
bool Removed(int fd, const std::string& name, int flags = 0) {
  return ::unlinkat(fd, name.c_str(), flags) == 0 || errno == ENOENT;
}

// Removes what the pending folder open as fd holds in files/, once every
// claim is settled. "" or why not.
std::string ClearFilesFolder(int fd) {
  const FileDescriptor files = OpenFolderAt(fd, kFiles);
  if (!files) {
    const int error = errno;
    return error == ENOENT ? "" : Cause("its files cannot be opened", error);
  }
  for (const std::string& file : FolderNames(files.get())) {
    if (!Removed(files.get(), file)) {
      const int error = errno;
      return Cause("its file \"" + SenderText(file) + "\" cannot be removed", error);
    }
  }
  return "";
}

// The record of the pending folder open as fd, in bytes; why it does not
// bind, or "" when it does or there is none. Beside what makes any record
// the user's (record_file.h), a pending folder's names only plain names:
// those in the folder it stands in.
std::string ReadRecord(int fd, std::string& bytes) {
  RecordFile record = OpenRecordFile(fd, kRecord, ProcessUser(), false);
  if (!record.refusal.empty()) return "its record is not read: " + record.refusal;
  // An earlier version's record spelled its entries in words: its claims
  // are not read as this version's, so its names stay for the user to judge.
  if (record.bytes.starts_with("claim ") || record.bytes.starts_with("release ")) {
    return "its record is an earlier version's, which this one does not read";
  }
  std::string_view rest = record.bytes;
  while (const std::optional<RecordEntry> entry = TakeRecordEntry(rest)) {
    if (!IsPlainFileName(entry->path)) {
      return "its record claims \"" + SenderText(std::string(entry->path)) + "\", which is not a plain file name";
    }
  }
  bytes = std::move(record.bytes);
  return "";
}

// Deletes each name record claims that holds the file the step gave it, as
// any of the user's own records is cleared, each decided while files/ still
// holds what was not yet named: a kill on the way leaves what the next
// clean-up decides the same way. "" when every claim is settled; otherwise
// why the first was not, and the record must stay for the next clean-up.
std::string TakeBackClaims(int folderFd, int fd, std::string_view record) {
  const FileDescriptor files = OpenFolderAt(fd, kFiles);
  if (!files && errno != ENOENT) return CauseNow("its files cannot be opened");
  RecordClearing how;
  how.writer = ProcessUser();
  how.pendingFd = files.get();
  const ClearedRecord cleared = ClearRecordedFiles(folderFd, "", how, record);
  return cleared.failure ? cleared.failure->description() : "";
}

std::string Clear(int folderFd, int fd, const std::string& name, FileDescriptor lock, KeptMark mark) {
  bool kept = mark == KeptMark::kMade;
  if (mark == KeptMark::kLookAtIt) {
    struct stat status {};
    int error = FaultForTests(StagingFault::kKeptMarkLookedAt);
    if (error == 0 && ::fstatat(fd, kKept, &status, AT_SYMLINK_NOFOLLOW) != 0) error = errno;
    if (error != 0 && error != ENOENT) return Cause("whether its names were kept cannot be looked at", error);
    kept = error == 0;
  }
  if (!kept) {
    std::string record;
    if (std::string why = ReadRecord(fd, record); !why.empty()) return why;
    if (std::string why = TakeBackClaims(folderFd, fd, record); !why.empty()) return why;
    if (std::string why = ClearFilesFolder(fd); !why.empty()) return why;
  }
  // Once the record is gone nothing here claims a name: it goes before
  // anything that may stay busy, so a folder left for the next clean-up
  // never decides about a name given since. The mark, which decides what
  // the record's names become, goes after it.
  if (!Removed(fd, kRecord)) return CauseNow("its record cannot be removed");
  if (!Removed(fd, kKept)) return CauseNow("its mark of names kept cannot be removed");
  bool cleared = true;
  if (const FileDescriptor files = OpenFolderAt(fd, kFiles)) {
    for (const std::string& file : FolderNames(files.get())) cleared = Removed(files.get(), file) && cleared;
  }
  cleared = Removed(fd, kFiles, AT_REMOVEDIR) && cleared;
  // What a FUSE or NFS mount keeps of a file removed while open.
  for (const std::string& entry : FolderNames(fd)) {
    if (entry != kLock) cleared = Removed(fd, entry) && cleared;
  }
  // Closed before its name goes: a FUSE mount keeps a file removed while
  // open under a hidden name of its own, which would keep the folder. While
  // something is left, the lock file stays, so the next clean-up finds the
  // folder as it finds any other.
  lock.Reset();
  if (!cleared) return "";
  ::unlinkat(fd, kLock, 0);
  ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR);
  return "";
}

// Removes entry from the folder open as fd when it is this user's.
void RemoveOwnEntry(int fd, const std::string& entry, uid_t user) {
  struct stat status {};
  if (::fstatat(fd, entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && status.st_uid == user) {
    ::unlinkat(fd, entry.c_str(), 0);
  }
}

// A pending folder without a lock file that an rmdir found not empty. This
// version makes the lock file before anything else in it and removes it
// after everything else, so one that holds any of its names now is live (its
// lock file made since it was looked for) or being cleared by whoever holds
// its lock: it stays. One that holds only what a mount keeps of files
// removed while open is what a clearing left: they go, and it, once they
// are no longer busy. Anything else (an earlier version's pending folder, a
// folder of the user's under such a name) is nothing this version made, and
// is left as it is, with why. "" or why.
std::string RemoveLocklessFolder(int folderFd, const std::string& name, int fd, uid_t user) {
  const std::vector<std::string> entries = FolderNames(fd);
  for (const std::string& entry : entries) {
    if (entry == kLock || entry == kFiles || entry == kRecord || entry == kKept) return "";
  }
  if (!std::all_of(entries.begin(), entries.end(), IsHiddenLeftover)) {
    return "it has no lock file and holds files no clean-up of this version made";
  }
  for (const std::string& entry : entries) RemoveOwnEntry(fd, entry, user);
  ::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR);
  return "";
}

std::string RemoveStale(int folderFd, const std::string& name) {
  const uid_t user = ProcessUser();
  const FileDescriptor fd = OpenFolderAt(folderFd, name);
  if (!fd) {
    const int error = errno;
    // One of another user's that this one may not even open.
    struct stat named {};
    if (::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(named.st_mode) &&
        named.st_uid != user) {
      return "it " + BelongsToAnotherUser(named.st_uid);
    }
    return error == ENOENT || error == ELOOP || error == ENOTDIR ? "" : Cause("it cannot be opened", error);
  }
  struct stat folder {};
  if (::fstat(fd.get(), &folder) != 0) return CauseNow("it cannot be looked at");
  if (folder.st_uid != user) return AnotherUsersTemporary(fd.get(), kLock, folder.st_uid);
  LockedOpen lock = OpenLocked(fd.get(), kLock, 0);
  switch (lock.result) {
    case LockedOpenResult::kLocked:
      break;
    case LockedOpenResult::kHeld:
    case LockedOpenResult::kNotNamed:
      return "";
    case LockedOpenResult::kLockFailed:
      return Cause("its lock file cannot be locked", lock.error);
    case LockedOpenResult::kNotOpened:
      if (lock.error == ELOOP) return "its lock file is a symbolic link";
      if (lock.error == ENXIO || lock.error == EISDIR) return "its lock file is not a regular file";
      if (lock.error != ENOENT) return Cause("its lock file cannot be opened", lock.error);
      PauseForTests(StagingPause::kNoLockFound);
      // No lock file: a folder whose making was cut short before it, or
      // whose clearing was after it, is empty; one being made right now
      // loses it and takes another name. An rmdir removes only an empty
      // folder.
      if (::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) == 0) return "";
      if (const int error = errno; error == ENOTEMPTY || error == EEXIST) {
        return RemoveLocklessFolder(folderFd, name, fd.get(), user);
      }
      return "";
  }
  // Its lock file is the user's own, or the folder is not the user's step's.
  struct stat locked {};
  if (::fstat(lock.fd.get(), &locked) != 0) return CauseNow("its lock file cannot be looked at");
  if (locked.st_uid != user) return "its lock file " + BelongsToAnotherUser(locked.st_uid);
  // Only one that no one holds, and still the one under that name.
  if (!NamesOpenFile(folderFd, name, fd.get())) return "";
  return ClearPendingFolder(folderFd, fd.get(), name, std::move(lock.fd), KeptMark::kLookAtIt);
}

}  // namespace

FileDescriptor OpenFolderAt(int folderFd, const std::string& name) {
  // Anyone's: the caller says what it makes of another user's.
  return std::move(OpenInFolder(folderFd, name, open_rules::kListing).fd);
}

std::string ClearPendingFolder(int folderFd, int fd, const std::string& name, FileDescriptor lock,
                               KeptMark mark) noexcept {
  try {
    return Clear(folderFd, fd, name, std::move(lock), mark);
  } catch (...) {
    // Out of memory, reading a record of many names: it stays as it is.
    // Short enough to need no memory of its own.
    return "out of memory";
  }
}

std::string AnotherUsersTemporary(int dirFd, const std::string& name, uid_t owner) {
  const Opened lock = OpenInFolder(dirFd, name, open_rules::kProbedLock);
  if (lock && LockHeld(lock.fd.get())) return "";
  return "it " + BelongsToAnotherUser(owner);
}

std::string RemoveStalePendingFolder(int folderFd, const std::string& name) noexcept {
  try {
    return RemoveStale(folderFd, name);
  } catch (...) {
    return "out of memory";
  }
}

}  // namespace ombrel
