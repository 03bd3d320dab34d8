#include "platform/posix/shared_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/files/path_names.h"
#include "platform/posix/folder_writers.h"
#include "platform/posix/new_file_in_folder.h"
#include "platform/posix/open_in_folder.h"
#include "platform/posix/open_rules.h"
#include "platform/posix/own_file.h"
#include "platform/posix/retry_after_signal.h"

namespace ombrel {

namespace {

using Acl = AccessControlList;
constexpr uint16_t kWrite = 02;

bool Named(const AccessControlEntry& entry) { return entry.tag == Acl::kUser || entry.tag == Acl::kGroup; }

// Whether the folder lets write it whom entry, of a file of group in it for
// its writers alone, gives to: the file's owner (this user) and its mask,
// which gives no one anything of its own, always; its group class only
// where its group is the folder's, and as the folder's list lets that
// group write (not as the folder's group bits, which with a list show its
// mask); a named user or group as the folder's list lets them write.
bool FolderLets(const AccessControlEntry& entry, gid_t group, const FolderWriters& folder) {
  if (entry.tag == Acl::kOwner || entry.tag == Acl::kMask) return true;
  if (entry.tag == Acl::kOwningGroup && group != folder.Status().st_gid) return false;
  return (folder.Acl().Gives(entry.tag, entry.id) & kWrite) != 0;
}

// What a file for its folder's writers alone, whose list (its bits where it
// has none) is acl and whose group is group, gives beyond its folder: what
// each entry the folder does not let write gives, through the mask (an
// earlier version gave its lock file the folder's read bits; a lock made
// in a folder inherits its default list, which may name a user the folder
// has since stopped letting write). A list that cannot be read may give a
// named user anything.
std::vector<AccessControlEntry> BeyondFolder(const Acl& acl, gid_t group, const FolderWriters& folder) {
  if (!acl.unreadable.empty()) return {AccessControlEntry{Acl::kUser, 07, UINT32_MAX}};
  std::vector<AccessControlEntry> beyond;
  for (const AccessControlEntry& entry : acl.entries) {
    const uint16_t gives = acl.Gives(entry.tag, entry.id);
    if (gives != 0 && !FolderLets(entry, group, folder)) beyond.push_back({entry.tag, gives, entry.id});
  }
  return beyond;
}

bool WritesBeyond(const std::vector<AccessControlEntry>& beyond, bool namedOnly) {
  return std::any_of(beyond.begin(), beyond.end(), [&](const AccessControlEntry& entry) {
    return (entry.permissions & kWrite) != 0 && (!namedOnly || Named(entry));
  });
}

// Lays on the file of this user's own open on fd, whose status is file and
// whose list (its bits) is acl, for its folder's writers alone, what it is
// to give: no class and no named user or group more than the folder lets
// them (a named entry goes, a class gets nothing), the rest as it is, so it
// is never widened; but a file made here gives each class the folder lets
// write read and write. False, errno set, when a list cannot be laid.
bool LayForWriters(int fd, const struct stat& file, Acl acl, const FolderWriters& folder, bool made) {
  if (!acl.unreadable.empty()) {
    errno = ENOTSUP;
    return false;
  }
  std::erase_if(acl.entries, [&](const AccessControlEntry& entry) {
    return Named(entry) && !FolderLets(entry, file.st_gid, folder);
  });
  for (AccessControlEntry& entry : acl.entries) {
    if (!FolderLets(entry, file.st_gid, folder)) {
      entry.permissions = 0;
    } else if (made && !Named(entry)) {
      entry.permissions = 06;
    }
  }
  // Bits that cannot be set are a file system's that keeps none of its own
  // (FAT through FUSE): the file is used as it is.
  return acl.SetOn(fd, file) || !acl.extended;
}

// The file made on fd, in the folder whose status is folder, given its
// permissions: the folder's read and write bits for its readers and
// writers; for its writers alone, as LayForWriters gives a file made, with
// the folder's group where that group may write. A file that cannot be
// given the folder's group (its maker is not in it) gets no group bits:
// they would serve the maker's group, whose members may not write the
// folder, and not the folder's. False, errno set, when a list it inherited
// cannot be narrowed.
bool SetPermissions(int fd, const struct stat& folder, const FolderWriters* writers) {
  if (!writers) {
    ::fchmod(fd, folder.st_mode & 0666);
    return true;
  }
  // Where the maker cannot give it the folder's group, its group is not the
  // folder's, which LayForWriters then gives nothing.
  if ((writers->Acl().Gives(Acl::kOwningGroup) & kWrite) != 0) {
    std::ignore = ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid);
  }
  struct stat made {};
  return ::fstat(fd, &made) == 0 && LayForWriters(fd, made, AccessControlListOf(fd, made), *writers, true);
}

// Whether a file of owner with more than one name may still be used: for
// its folder's writers alone (the lock file, which holds nothing and is
// only locked), one of this user's own or root's, whom no other user can
// make a file of; for anyone else's, the other name could be any file of a
// user who may write the folder.
bool OtherNamesTaken(uid_t owner, SharedWith with) {
  return with == SharedWith::kFolderWritersOnly && IsThisUserOrRoot(owner);
}

// What the file under the name must be, whoever made it: the lock file, or
// the log (a regular file with this one name); either of any user's who may
// write the folder.
OpenRule RuleFor(int flags, SharedWith with) {
  const OpenRule& rule = with == SharedWith::kFolderWritersOnly ? open_rules::kLock : open_rules::kLog;
  return rule.NonBlocking((flags & O_NONBLOCK) != 0);
}

FileDescriptor Fail(int error) {
  errno = error;
  return FileDescriptor();
}

// A regular file refused for its other names.
FileDescriptor Fail(int error, std::string* refusal, const char* why = "it has another name too (a hard link)") {
  if (refusal) *refusal = why;
  return Fail(error);
}

// The file open on fd as the caller asked: appending when asked (the door
// opens without O_APPEND), blocking unless asked otherwise. Invalid with
// errno set when it cannot be set so.
FileDescriptor AsAsked(FileDescriptor fd, const OpenRule& rule, int flags) {
  const int status = ::fcntl(fd.get(), F_GETFL);
  if (status == -1) return Fail(errno);
  int wanted = status | (flags & O_APPEND);
  wanted = rule.nonBlocking ? wanted | O_NONBLOCK : wanted & ~O_NONBLOCK;
  if (wanted != status && ::fcntl(fd.get(), F_SETFL, wanted) == -1) return Fail(errno);
  return fd;
}

// The file this call made on fd, judged as the door judges one found: a
// regular file it is, but someone may have given it a second name or
// removed it since.
FileDescriptor Made(FileDescriptor fd, const OpenRule& rule, int flags, std::string* refusal, SharedWith with) {
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return Fail(errno);
  if (status.st_nlink == 0) {
    if (refusal) *refusal = "it was removed meanwhile";
    return Fail(ENOENT);
  }
  if (status.st_nlink != 1 && !OtherNamesTaken(status.st_uid, with)) return Fail(EMLINK, refusal);
  return AsAsked(std::move(fd), rule, flags);
}

}  // namespace

FileDescriptor OpenSharedFile(int folderFd, const std::string& name, int flags, std::string* refusal,
                              SharedWith with) {
  if (refusal) refusal->clear();
  const OpenRule rule = RuleFor(flags, with);
  struct stat folderStatus {};
  const bool folderKnown = ::fstat(folderFd, &folderStatus) == 0;
  const std::optional<FolderWriters> writers =
      folderKnown && with == SharedWith::kFolderWritersOnly ? std::optional(FolderWriters(folderFd, folderStatus))
                                                            : std::nullopt;
  for (int attempt = 0; attempt < 3; ++attempt) {
    Opened opened = OpenInFolder(folderFd, name, rule);
    if (opened) {
      const struct stat& found = opened.status;
      const Acl acl = writers ? AccessControlListOf(opened.fd.get(), found) : Acl();
      const std::vector<AccessControlEntry> beyond = writers ? BeyondFolder(acl, found.st_gid, *writers)
                                                             : std::vector<AccessControlEntry>();
      if (found.st_nlink != 1) {
        if (!OtherNamesTaken(found.st_uid, with)) return Fail(EMLINK, refusal);
        // Its other name may stand where the folder no longer reaches: a
        // lock that lets a class or a named user or group lock it that may
        // not write the folder is no lock of the folder's writers alone, and
        // is never re-permissioned here.
        if (WritesBeyond(beyond, false)) {
          return Fail(EMLINK, refusal, "it has another name too (a hard link) and gives more than its folder allows");
        }
      } else if (found.st_uid != ProcessUser()) {
        if (WritesBeyond(beyond, true)) {
          return Fail(EPERM, refusal, "it gives another user more than its folder allows (an access control list)");
        }
      } else if (!beyond.empty() && !LayForWriters(opened.fd.get(), found, acl, *writers, false)) {
        return Fail(errno);
      }
      return AsAsked(std::move(opened.fd), rule, flags);
    }
    if (opened.refusal != Refusal::kNone || opened.error != ENOENT) {
      if (refusal) {
        const std::string why = opened.Why(rule);
        *refusal = why.empty() ? why : "it " + why;
      }
      return Fail(opened.error);
    }
    // Made exclusively, so only its maker sets its bits; after the create,
    // since the umask narrows what open gives.
    FileDescriptor fd = NewFileInFolder(folderFd, name, with == SharedWith::kFolderWritersOnly ? 0600 : 0666,
                                        with == SharedWith::kFolderWritersOnly ? NewFileWrites::kReadAndWrite
                                                                               : NewFileWrites::kAnywhere);
    if (fd) {
      if (folderKnown && !SetPermissions(fd.get(), folderStatus, writers ? &*writers : nullptr)) return Fail(errno);
      return Made(std::move(fd), rule, flags, refusal, with);
    }
    if (errno != EEXIST) return fd;
    // Another process made it meanwhile: that one is opened, and judged.
  }
  return Fail(EEXIST);
}

FileDescriptor OpenSharedFile(const std::string& path, int flags, std::string* refusal, SharedWith with) {
  if (refusal) refusal->clear();
  const std::string folder = ParentFolderName(path);
  const FileDescriptor folderFd = OpenChosenFolder(folder);
  if (!folderFd) return FileDescriptor();
  return OpenSharedFile(folderFd.get(), FileNamePart(path), flags, refusal, with);
}

}  // namespace ombrel
