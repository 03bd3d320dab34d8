#include "platform/posix/shared_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/path_names.h"
#include "platform/posix/open_in_folder.h"
#include "platform/posix/retry_after_signal.h"

namespace ombrel {

namespace {

// The bits a file made in folder gets.
mode_t PermissionsFor(const struct stat& folder, SharedWith with) {
  if (with == SharedWith::kFolderReadersAndWriters) return folder.st_mode & 0666;
  return S_IRUSR | S_IWUSR | ((folder.st_mode & S_IWGRP) != 0 ? S_IRGRP | S_IWGRP : 0) |
         ((folder.st_mode & S_IWOTH) != 0 ? S_IROTH | S_IWOTH : 0);
}

// The bits of the classes that may not write folder, which a file only its
// writers may open must not give.
mode_t ForbiddenBy(const struct stat& folder) {
  return ((folder.st_mode & S_IWGRP) != 0 ? 0 : S_IRWXG) | ((folder.st_mode & S_IWOTH) != 0 ? 0 : S_IRWXO);
}

// The file made on fd, in the folder folder describes, given its bits: for
// its writers alone, with the folder's group where that group may write. A
// file that cannot be given the folder's group (its maker is not in it)
// gets no group bits: they would serve the maker's group, whose members
// may not write the folder, and not the folder's.
void SetPermissions(int fd, const struct stat& folder, SharedWith with) {
  mode_t bits = PermissionsFor(folder, with);
  if (with == SharedWith::kFolderWritersOnly && (folder.st_mode & S_IWGRP) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid) != 0) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_gid != folder.st_gid) bits &= ~static_cast<mode_t>(S_IRWXG);
  }
  ::fchmod(fd, bits);
}

// A file of this user's own found on fd, for its folder's writers alone,
// loses the bits of each class that may not write the folder (an earlier
// version gave its lock file the folder's read bits), and its group bits
// when its group is not the folder's (they serve no writer of the folder);
// it is never widened. One with another name is left as it is: that name
// may be any file of this user's.
void Narrow(int fd, const struct stat& folder) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_uid != ::geteuid() || status.st_nlink != 1) return;
  mode_t forbidden = ForbiddenBy(folder);
  if (status.st_gid != folder.st_gid) forbidden |= S_IRWXG;
  forbidden &= status.st_mode;
  if (forbidden != 0) ::fchmod(fd, status.st_mode & 07777 & ~forbidden);
}

// Whether a file of owner with more than one name may still be used: for
// its folder's writers alone (the lock file, which holds nothing and is
// only locked), one of this user's own or root's, whom no other user can
// make a file of; for anyone else's, the other name could be any file of a
// user who may write the folder.
bool OtherNamesTaken(uid_t owner, SharedWith with) {
  return with == SharedWith::kFolderWritersOnly && (owner == ::geteuid() || owner == 0);
}

// What the file under the name must be, whoever made it: a regular file
// with this one name, of any user's who may write the folder.
OpenRules RulesFor(int flags, SharedWith with) {
  OpenRules rules;
  rules.kind = OpenKind::kFile;
  rules.owner = OpenOwner::kAnyUser;
  switch (flags & O_ACCMODE) {
    case O_WRONLY: rules.access = OpenAccess::kWrite; break;
    case O_RDWR: rules.access = OpenAccess::kReadWrite; break;
    default: rules.access = OpenAccess::kRead; break;
  }
  // Whose file has other names is judged here, for the lock file.
  rules.oneName = with != SharedWith::kFolderWritersOnly;
  rules.nonBlocking = (flags & O_NONBLOCK) != 0;
  return rules;
}

FileDescriptor Fail(int error) {
  errno = error;
  return FileDescriptor();
}

// A regular file refused for its other names.
FileDescriptor Fail(int error, std::string* refusal) {
  if (refusal) *refusal = "it has another name too (a hard link)";
  return Fail(error);
}

// The file open on fd as the caller asked: appending when asked (the door
// opens without O_APPEND), blocking unless asked otherwise. Invalid with
// errno set when it cannot be set so.
FileDescriptor AsAsked(FileDescriptor fd, const OpenRules& rules, int flags) {
  const int status = ::fcntl(fd.get(), F_GETFL);
  if (status == -1) return Fail(errno);
  int wanted = status | (flags & O_APPEND);
  if (!rules.nonBlocking) wanted &= ~O_NONBLOCK;
  if (wanted != status && ::fcntl(fd.get(), F_SETFL, wanted) == -1) return Fail(errno);
  return fd;
}

// The file this call made on fd, judged as the door judges one found: a
// regular file it is, but someone may have given it a second name or
// removed it since.
FileDescriptor Made(FileDescriptor fd, const OpenRules& rules, int flags, std::string* refusal, SharedWith with) {
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return Fail(errno);
  if (status.st_nlink == 0) {
    if (refusal) *refusal = "it was removed meanwhile";
    return Fail(ENOENT);
  }
  if (status.st_nlink != 1 && !OtherNamesTaken(status.st_uid, with)) return Fail(EMLINK, refusal);
  return AsAsked(std::move(fd), rules, flags);
}

}  // namespace

FileDescriptor OpenSharedFile(int folderFd, const std::string& name, int flags, std::string* refusal,
                              SharedWith with) {
  if (refusal) refusal->clear();
  const OpenRules rules = RulesFor(flags, with);
  struct stat folder {};
  const bool folderKnown = ::fstat(folderFd, &folder) == 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    OpenedAs opened;
    FileDescriptor fd = OpenInFolder(folderFd, name, rules, &opened);
    if (fd) {
      if (opened.status.st_nlink != 1 && !OtherNamesTaken(opened.status.st_uid, with)) return Fail(EMLINK, refusal);
      if (with == SharedWith::kFolderWritersOnly && folderKnown) Narrow(fd.get(), folder);
      return AsAsked(std::move(fd), rules, flags);
    }
    const int error = errno;
    if (error != ENOENT || opened.judged) {
      if (refusal) {
        const std::string why = RefusedAs(error, opened, rules);
        *refusal = why.empty() ? why : "it " + why;
      }
      return Fail(error);
    }
    // Made exclusively, so only its maker sets its bits; after the create,
    // since the umask narrows what open gives.
    fd = FileDescriptor(RetryAfterSignal(-1, ::openat, folderFd, name.c_str(), OpenFlags(rules) | O_CREAT | O_EXCL,
                                         with == SharedWith::kFolderWritersOnly ? 0600 : 0666));
    if (fd) {
      if (folderKnown) SetPermissions(fd.get(), folder, with);
      return Made(std::move(fd), rules, flags, refusal, with);
    }
    if (errno != EEXIST) return fd;
    // Another process made it meanwhile: that one is opened, and judged.
  }
  return Fail(EEXIST);
}

FileDescriptor OpenSharedFile(const std::string& path, int flags, std::string* refusal, SharedWith with) {
  if (refusal) refusal->clear();
  const std::string folder = ParentFolderName(path);
  const FileDescriptor folderFd(
      RetryAfterSignal(-1, ::open, folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folderFd) return FileDescriptor();
  return OpenSharedFile(folderFd.get(), FileNamePart(path), flags, refusal, with);
}

}  // namespace ombrel
