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
// its writers alone, with the folder's group where that group may write (a
// group its maker is not in stays the maker's).
void SetPermissions(int fd, const struct stat& folder, SharedWith with) {
  if (with == SharedWith::kFolderWritersOnly && (folder.st_mode & S_IWGRP) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid) != 0) {
    // Not a group of its maker's: the group bits serve the maker's group.
  }
  ::fchmod(fd, PermissionsFor(folder, with));
}

// A file of this user's own found on fd, for its folder's writers alone,
// loses the bits of each class that may not write the folder (an earlier
// version gave its lock file the folder's read bits); it is never widened.
void Narrow(int fd, const struct stat& folder) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || status.st_uid != ::geteuid()) return;
  const mode_t forbidden = ForbiddenBy(folder) & status.st_mode;
  if (forbidden != 0) ::fchmod(fd, status.st_mode & 07777 & ~forbidden);
}

// What the file under the name must be, whoever made it: a regular file
// with this one name, of any user's who may write the folder.
OpenRules RulesFor(int flags) {
  OpenRules rules;
  rules.kind = OpenKind::kFile;
  rules.owner = OpenOwner::kAnyUser;
  switch (flags & O_ACCMODE) {
    case O_WRONLY: rules.access = OpenAccess::kWrite; break;
    case O_RDWR: rules.access = OpenAccess::kReadWrite; break;
    default: rules.access = OpenAccess::kRead; break;
  }
  rules.oneName = true;
  rules.nonBlocking = (flags & O_NONBLOCK) != 0;
  return rules;
}

FileDescriptor Fail(int error) {
  errno = error;
  return FileDescriptor();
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
FileDescriptor Made(FileDescriptor fd, const OpenRules& rules, int flags, std::string* refusal) {
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return Fail(errno);
  if (status.st_nlink == 0) {
    if (refusal) *refusal = "it was removed meanwhile";
    return Fail(ENOENT);
  }
  if (status.st_nlink != 1) {
    if (refusal) *refusal = "it has another name too (a hard link)";
    return Fail(EMLINK);
  }
  return AsAsked(std::move(fd), rules, flags);
}

}  // namespace

FileDescriptor OpenSharedFile(int folderFd, const std::string& name, int flags, std::string* refusal,
                              SharedWith with) {
  if (refusal) refusal->clear();
  const OpenRules rules = RulesFor(flags);
  struct stat folder {};
  const bool folderKnown = ::fstat(folderFd, &folder) == 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    OpenedAs opened;
    FileDescriptor fd = OpenInFolder(folderFd, name, rules, &opened);
    if (fd) {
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
      return Made(std::move(fd), rules, flags, refusal);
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
