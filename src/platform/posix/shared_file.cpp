#include "platform/posix/shared_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/files/path_names.h"
#include "platform/posix/folder_writers.h"
#include "platform/posix/new_file_in_folder.h"
#include "platform/posix/open_in_folder.h"
#include "platform/posix/open_rules.h"
#include "platform/posix/own_file.h"
#include "platform/posix/retry_after_signal.h"

namespace ombrel {

namespace {

// The bits of the classes that may not write folder, which a file only its
// writers may open must not give.
mode_t ForbiddenBy(const struct stat& folder) {
  return ((folder.st_mode & S_IWGRP) != 0 ? 0 : S_IRWXG) | ((folder.st_mode & S_IWOTH) != 0 ? 0 : S_IRWXO);
}

// The file made on fd, in the folder folder describes, given its bits: the
// folder's read and write bits for its readers and writers; for its writers
// alone, read and write for each class that may write the folder, with the
// folder's group where that group may write. A file that cannot be given
// the folder's group (its maker is not in it) gets no group bits: they
// would serve the maker's group, whose members may not write the folder,
// and not the folder's.
void SetPermissions(int fd, const struct stat& folder, SharedWith with) {
  mode_t bits = with == SharedWith::kFolderReadersAndWriters ? folder.st_mode & 0666 : 0666 & ~ForbiddenBy(folder);
  if (with == SharedWith::kFolderWritersOnly && (folder.st_mode & S_IWGRP) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid) != 0) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_gid != folder.st_gid) bits &= ~static_cast<mode_t>(S_IRWXG);
  }
  ::fchmod(fd, bits);
}

// The bits a file found for its folder's writers alone gives that the
// folder does not: those of each class that may not write the folder (an
// earlier version gave its lock file the folder's read bits), and its group
// bits when its group is not the folder's (they serve no writer of it).
mode_t BeyondFolder(const struct stat& file, const struct stat& folder) {
  mode_t forbidden = ForbiddenBy(folder);
  if (file.st_gid != folder.st_gid) forbidden |= S_IRWXG;
  return forbidden & file.st_mode;
}

// Whether the access control list of the file open on fd lets a user or a
// group write it whom the folder's own list does not let write the folder
// (a lock made in a folder inherits the folder's default list, which may
// name a user the folder has since stopped letting write).
bool AclBeyondFolder(int fd, const FolderWriters& folder) {
  const AccessControlList acl = AccessControlListOf(fd);
  if (!acl.unreadable.empty()) return true;
  for (const NamedAclEntry& entry : acl.named) {
    if (acl.GrantsWrite(entry) && !folder.Acl().GrantsWrite(entry)) return true;
  }
  return false;
}

// A file of this user's own found on fd with this one name, for its
// folder's writers alone, loses what it gives beyond its folder: the
// entries of its access control list (the list goes whole, its mask then
// standing as its group bits), then its bits. It is never widened. False,
// errno set, when it cannot be narrowed.
bool Narrow(int fd, struct stat file, const FolderWriters& folder) {
  if (file.st_uid != ProcessUser() || file.st_nlink != 1) return true;
  if (AclBeyondFolder(fd, folder)) {
    if (::fremovexattr(fd, "system.posix_acl_access") != 0 || ::fstat(fd, &file) != 0) return false;
  }
  if (const mode_t beyond = BeyondFolder(file, folder.Status())) ::fchmod(fd, file.st_mode & 07777 & ~beyond);
  return true;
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
      if (found.st_nlink != 1) {
        if (!OtherNamesTaken(found.st_uid, with)) return Fail(EMLINK, refusal);
        // Its other name may stand where the folder's bits no longer reach:
        // a lock that lets a class lock it that may not write the folder is
        // no lock of the folder's writers alone, and is never re-permissioned
        // here.
        if (writers && ((BeyondFolder(found, writers->Status()) & (S_IWGRP | S_IWOTH)) != 0 ||
                        AclBeyondFolder(opened.fd.get(), *writers))) {
          return Fail(EMLINK, refusal, "it has another name too (a hard link) and gives more than its folder allows");
        }
      } else if (writers && found.st_uid != ProcessUser() && AclBeyondFolder(opened.fd.get(), *writers)) {
        return Fail(EPERM, refusal, "it gives another user more than its folder allows (an access control list)");
      }
      if (writers && !Narrow(opened.fd.get(), found, *writers)) return Fail(errno);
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
      if (folderKnown) SetPermissions(fd.get(), folderStatus, with);
      struct stat made {};
      if (writers && (::fstat(fd.get(), &made) != 0 || !Narrow(fd.get(), made, *writers))) return Fail(errno);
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
