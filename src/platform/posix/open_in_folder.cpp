#include "platform/posix/open_in_folder.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/retry_after_signal.h"

namespace ombrel {

namespace {

bool IsPlainName(const std::string& name, OpenKind kind) {
  if (name == ".") return kind == OpenKind::kFolder;
  return !name.empty() && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// The flags of the one open. The name is one plain name, so O_NOFOLLOW on
// its one component already says what RESOLVE_NO_SYMLINKS would; openat
// keeps the call an ordinary libc one, which every file system and every
// kernel since 2.6 answers the same way.
int FlagsFor(const OpenRules& rules) {
  int flags = O_NOFOLLOW | O_CLOEXEC;
  if (rules.kind == OpenKind::kFolder) flags |= O_DIRECTORY;
  switch (rules.access) {
    case OpenAccess::kPathOnly: return flags | O_PATH;
    case OpenAccess::kRead: flags |= O_RDONLY; break;
    case OpenAccess::kWrite: flags |= O_WRONLY; break;
    case OpenAccess::kReadWrite: flags |= O_RDWR; break;
  }
  // Never waiting for a FIFO's writer or a device, never taking a terminal.
  return flags | O_NONBLOCK | O_NOCTTY;
}

bool Trusted(uid_t owner) { return owner == ::geteuid() || owner == 0; }

FileDescriptor Fail(int error) {
  errno = error;
  return FileDescriptor();
}

// The symbolic link under name, when it is one: followed for a link its
// user or root made and rules let through, refused (ELOOP) otherwise. The
// link is held while its text is read, so the text is the judged link's.
// Invalid with errno set, also when name is no link (original is then the
// error that stands).
FileDescriptor ThroughLink(int folderFd, const std::string& name, int flags, const OpenRules& rules,
                           OpenedAs& opened, int original) {
  const FileDescriptor link(RetryAfterSignal(-1, ::openat, folderFd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  if (!link || ::fstat(link.get(), &status) != 0 || !S_ISLNK(status.st_mode)) return Fail(original);
  opened.linkOwner = status.st_uid;
  if (!rules.followOwnLinks || !Trusted(status.st_uid)) return Fail(ELOOP);
  char target[PATH_MAX];
  const ssize_t length = ::readlinkat(link.get(), "", target, sizeof target);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return Fail(ELOOP);
  target[length] = '\0';
  return FileDescriptor(RetryAfterSignal(-1, ::openat, folderFd, target, flags & ~O_NOFOLLOW));
}

// Why the descriptor's file may not be used under rules: an errno, or 0.
int Judge(const struct stat& status, const OpenRules& rules) {
  if (rules.kind == OpenKind::kFolder) {
    if (!S_ISDIR(status.st_mode)) return ENOTDIR;
  } else if (S_ISDIR(status.st_mode)) {
    return EISDIR;
  } else if (!S_ISREG(status.st_mode)) {
    return ENXIO;
  }
  switch (rules.owner) {
    case OpenOwner::kThisUser:
      if (status.st_uid != ::geteuid()) return EPERM;
      break;
    case OpenOwner::kThisUserOrRoot:
      if (!Trusted(status.st_uid)) return EPERM;
      break;
    case OpenOwner::kAnyUser: break;
  }
  if (rules.kind == OpenKind::kFolder) return 0;
  // Removed while it was opened: nothing the caller does with it is seen
  // under the name.
  if (status.st_nlink == 0) return ENOENT;
  if (rules.oneName && status.st_nlink != 1) return EMLINK;
  if (status.st_size < 0 || static_cast<uint64_t>(status.st_size) > rules.maxSize) return EFBIG;
  return 0;
}

}  // namespace

FileDescriptor OpenInFolder(int folderFd, const std::string& name, const OpenRules& rules, OpenedAs* opened) {
  OpenedAs found;
  OpenedAs& as = opened ? *opened : found;
  as = OpenedAs();
  if (!IsPlainName(name, rules.kind)) return Fail(EINVAL);
  const int flags = OpenFlags(rules);
  FileDescriptor fd(RetryAfterSignal(-1, ::openat, folderFd, name.c_str(), flags));
  if (!fd) {
    const int error = errno;
    // ELOOP for a link opened O_NOFOLLOW; some kernels say ENOTDIR for a
    // link opened as a folder.
    if (error != ELOOP && error != ENOTDIR) return Fail(error);
    fd = ThroughLink(folderFd, name, flags, rules, as, error);
    if (!fd) return fd;
  }
  if (::fstat(fd.get(), &as.status) != 0) return Fail(errno);
  // O_PATH with O_NOFOLLOW opens a link itself rather than refusing it.
  if (S_ISLNK(as.status.st_mode)) {
    fd = ThroughLink(folderFd, name, flags, rules, as, ELOOP);
    if (!fd) return fd;
    if (::fstat(fd.get(), &as.status) != 0) return Fail(errno);
  }
  as.judged = true;
  if (const int refused = Judge(as.status, rules)) return Fail(refused);
  if (rules.access != OpenAccess::kPathOnly && !rules.nonBlocking) {
    const int status = ::fcntl(fd.get(), F_GETFL);
    if (status == -1 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) == -1) return Fail(errno);
  }
  return fd;
}

int OpenFlags(const OpenRules& rules) { return FlagsFor(rules); }

std::string RefusedAs(int error, const OpenedAs& opened, const OpenRules& rules) {
  switch (error) {
    case ELOOP: return opened.linkOwner ? "is a symbolic link" : "";
    case EISDIR:
    case ENXIO: return "is not a file";
    // With a plain name in a folder, the kernel says these of the name
    // itself.
    case ENOTDIR: return "is not a folder";
    case EPERM:
      return opened.judged ? "belongs to another user (uid " + std::to_string(opened.status.st_uid) + ")" : "";
    case EMLINK: return opened.judged ? "has another name too (a hard link)" : "";
    case EFBIG:
      return opened.judged ? "is " + std::to_string(opened.status.st_size) + " bytes, larger than the " +
                                 std::to_string(rules.maxSize) + " bytes taken"
                           : "";
    case ENOENT: return opened.judged ? "was removed meanwhile" : "";
    default: return "";
  }
}

}  // namespace ombrel
