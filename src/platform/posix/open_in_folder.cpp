#include "platform/posix/open_in_folder.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/files/path_names.h"
#include "platform/posix/own_file.h"
#include "platform/posix/retry_after_signal.h"

namespace ombrel {

namespace {

// As many links as the kernel follows on one path.
constexpr int kMostLinks = 40;

// The flags of the one open. The name is one plain name, so O_NOFOLLOW on
// its one component already says what RESOLVE_NO_SYMLINKS would; openat
// keeps the call an ordinary libc one, which every file system and every
// kernel since 2.6 answers the same way.
int FlagsFor(const OpenRule& rule) {
  int flags = O_NOFOLLOW | O_CLOEXEC;
  if (rule.kind == OpenKind::kFolder) flags |= O_DIRECTORY;
  switch (rule.access) {
    case OpenAccess::kPathOnly: return flags | O_PATH;
    case OpenAccess::kRead: flags |= O_RDONLY; break;
    case OpenAccess::kWrite: flags |= O_WRONLY; break;
    case OpenAccess::kReadWrite: flags |= O_RDWR; break;
  }
  // Never waiting for a FIFO's writer or a device, never taking a terminal.
  return flags | O_NONBLOCK | O_NOCTTY;
}

// One name met on a way, held for calls relative to it, never followed.
FileDescriptor HoldName(int at, const char* name) {
  return FileDescriptor(RetryAfterSignal(-1, ::openat, at, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
}

// A way to walk, split at its last "/": the folders, and the last name.
struct Split {
  std::string_view folders;
  std::string_view last;
};

Split SplitWay(std::string_view way) {
  const std::size_t slash = way.rfind('/');
  if (slash == std::string_view::npos) return Split{"", way};
  return Split{way.substr(0, slash + 1), way.substr(slash + 1)};
}

// Opens under one rule, following the links it lets through name by name.
// Every failure is written to the answer, which the caller returns.
class Door {
 public:
  Door(const OpenRule& rule, Opened& as) : rule_(rule), as_(as) {}

  // name, a plain name or one a link's text gives, in the folder at; way
  // says where it stands for the words ("" for the name asked).
  void Open(int at, const std::string& name, const std::string& way) {
    FileDescriptor fd(RetryAfterSignal(-1, ::openat, at, name.c_str(), FlagsFor(rule_)));
    if (!fd) {
      const int error = errno;
      // A folder opened to be written, a FIFO without a reader opened to be
      // written: the kernel refuses what stands there before it is judged.
      if (error == EISDIR) return Fail(error, Refusal::kFolder);
      if (error == ENXIO) return Fail(error, Refusal::kNotFile);
      // ELOOP for a link opened O_NOFOLLOW; some kernels say ENOTDIR for a
      // link opened as a folder.
      if (error != ELOOP && error != ENOTDIR) return Fail(error, Refusal::kNone);
      FileDescriptor link = HoldName(at, name.c_str());
      struct stat status {};
      if (!link || ::fstat(link.get(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        return Fail(error, error == ENOTDIR ? Refusal::kNotFolder : Refusal::kNone);
      }
      return ThroughLink(at, link.get(), status, way);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return Fail(errno, Refusal::kNone);
    // O_PATH with O_NOFOLLOW opens a link itself rather than refusing it.
    if (S_ISLNK(status.st_mode)) return ThroughLink(at, fd.get(), status, way);
    as_.status = status;
    as_.judged = true;
    if (const Refusal refused = Judge(at); refused != Refusal::kNone) return Fail(ErrorOf(refused), refused);
    if (rule_.access != OpenAccess::kPathOnly && !rule_.nonBlocking) {
      const int flags = ::fcntl(fd.get(), F_GETFL);
      if (flags == -1 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1) return Fail(errno, Refusal::kNone);
    }
    as_.fd = std::move(fd);
  }

 private:
  // Follows the link held as linkFd in the folder at, when the rule lets its
  // maker through: its text is walked from at, name by name.
  void ThroughLink(int at, int linkFd, const struct stat& link, const std::string& way) {
    const std::optional<std::string> text = TextOf(linkFd, link, way);
    if (!text) return;
    const Split split = SplitWay(*text);
    FileDescriptor folder = FolderOf(at, split.folders, "");
    if (!folder) return;
    std::string last(split.last);
    if (last.empty() || last == "." || last == "..") {
      // A link to a folder, spelt as one: its last step is a folder's.
      if (last == "..") {
        folder = FileDescriptor(RetryAfterSignal(-1, ::openat, folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!folder) return Fail(errno, Refusal::kNone);
      }
      if (rule_.kind != OpenKind::kFolder) return Fail(EISDIR, Refusal::kFolder);
      last = ".";
    }
    Open(folder.get(), last, std::string(split.folders) + last);
  }

  // The text of the link held as linkFd, whose status is link, standing at
  // way: when the rule follows it and its maker is this user or root, and
  // fewer links than the kernel's limit were followed before.
  std::optional<std::string> TextOf(int linkFd, const struct stat& link, const std::string& way) {
    // The first link met is the one under the name; a later one is where
    // the way went wrong, and is named with its place.
    if (!as_.linkOwner || !IsThisUserOrRoot(link.st_uid)) {
      as_.linkOwner = link.st_uid;
      as_.linkWay = way;
    }
    if (rule_.links != Links::kTrustedLinks || !IsThisUserOrRoot(link.st_uid)) {
      Fail(ELOOP, Refusal::kLink);
      return std::nullopt;
    }
    if (++followed_ > kMostLinks) {
      Fail(ELOOP, Refusal::kTooManyLinks);
      return std::nullopt;
    }
    char target[PATH_MAX];
    const ssize_t length = ::readlinkat(linkFd, "", target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) {
      Fail(ELOOP, Refusal::kLink);
      return std::nullopt;
    }
    return std::string(target, static_cast<std::size_t>(length));
  }

  // The folder the way folders (ending in "/", or "") gives from the folder
  // at, each name on it held in turn and each link on it judged and walked
  // in its turn; invalid, the answer filled, when it cannot be reached.
  FileDescriptor FolderOf(int at, std::string_view folders, std::string way) {
    const bool fromRoot = !folders.empty() && folders.front() == '/';
    FileDescriptor here(
        RetryAfterSignal(-1, ::openat, at, fromRoot ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!here) {
      Fail(errno, Refusal::kNone);
      return here;
    }
    if (fromRoot) way = "/";
    while (!folders.empty()) {
      const std::size_t slash = folders.find('/');
      const std::string part(folders.substr(0, slash));
      folders = slash == std::string_view::npos ? std::string_view() : folders.substr(slash + 1);
      if (part.empty() || part == ".") continue;
      way += part;
      FileDescriptor next = HoldName(here.get(), part.c_str());
      struct stat status {};
      if (!next || ::fstat(next.get(), &status) != 0) {
        Fail(errno, Refusal::kNone);
        return FileDescriptor();
      }
      if (S_ISLNK(status.st_mode)) {
        const std::optional<std::string> text = TextOf(next.get(), status, way);
        if (!text) return FileDescriptor();
        next = FolderOf(here.get(), *text + "/", "");
        if (!next) return next;
      } else if (!S_ISDIR(status.st_mode)) {
        Fail(ENOTDIR, Refusal::kNone);
        return FileDescriptor();
      }
      here = std::move(next);
      way += "/";
    }
    return here;
  }

  // Why the file opened, whose status is in the answer, in the folder at,
  // may not be used under the rule.
  Refusal Judge(int at) const {
    const struct stat& status = as_.status;
    if (rule_.kind == OpenKind::kFolder) {
      if (!S_ISDIR(status.st_mode)) return Refusal::kNotFolder;
    } else if (S_ISDIR(status.st_mode)) {
      return Refusal::kFolder;
    } else if (!S_ISREG(status.st_mode)) {
      return Refusal::kNotFile;
    }
    switch (rule_.owner) {
      case OpenOwner::kThisUser:
        if (status.st_uid != ProcessUser()) return Refusal::kOtherUser;
        break;
      case OpenOwner::kAnyUser: break;
    }
    if (rule_.kind == OpenKind::kFolder) return Refusal::kNone;
    // Removed while it was opened: nothing the caller does with it is seen
    // under the name.
    if (status.st_nlink == 0) return Refusal::kRemoved;
    if (status.st_nlink != 1 && SecondNameRefused(at)) return Refusal::kSecondName;
    if (status.st_size < 0 || static_cast<uint64_t>(status.st_size) > rule_.maxSize) return Refusal::kTooLarge;
    return Refusal::kNone;
  }

  bool SecondNameRefused(int at) const {
    switch (rule_.secondNames) {
      case SecondNames::kAnyNames: return false;
      case SecondNames::kOneName: return true;
      case SecondNames::kOneNameWhereOthersWrite: {
        struct stat folder {};
        return ::fstat(at, &folder) != 0 || OthersMayWrite(at, folder);
      }
    }
    return true;
  }

  static int ErrorOf(Refusal refused) {
    switch (refused) {
      case Refusal::kNone: return 0;
      case Refusal::kNoPlainName: return EINVAL;
      case Refusal::kLink:
      case Refusal::kTooManyLinks: return ELOOP;
      case Refusal::kFolder: return EISDIR;
      case Refusal::kNotFolder: return ENOTDIR;
      case Refusal::kNotFile: return ENXIO;
      case Refusal::kOtherUser: return EPERM;
      case Refusal::kSecondName: return EMLINK;
      case Refusal::kTooLarge: return EFBIG;
      case Refusal::kRemoved: return ENOENT;
    }
    return EINVAL;
  }

  void Fail(int error, Refusal refused) {
    as_.fd = FileDescriptor();
    as_.error = error;
    as_.refusal = refused;
  }

  const OpenRule& rule_;
  Opened& as_;
  int followed_ = 0;
};

// Whether the folder open as fd carries an access control list, which may
// let anyone write it whatever its bits say; true when that cannot be told.
bool CarriesAcl(int fd) {
  // An O_PATH descriptor answers no attribute call; its name in /proc does.
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  for (const char* name : {"system.posix_acl_access", "system.nfs4_acl", "system.richacl"}) {
    const ssize_t size = ::getxattr(path.c_str(), name, nullptr, 0);
    // A POSIX ACL of the three base entries says what the bits say.
    if (size >= 0 && !(std::string_view(name) == "system.posix_acl_access" && size <= 4 + 3 * 8)) return true;
    if (size < 0 && errno != ENODATA && errno != ENOTSUP) return true;
  }
  return false;
}

}  // namespace

Opened OpenInFolder(int folderFd, const std::string& name, const OpenRule& rule) {
  Opened as;
  if (name == "." ? rule.kind != OpenKind::kFolder : !IsPlainFileName(name)) {
    as.error = EINVAL;
    as.refusal = Refusal::kNoPlainName;
  } else {
    Door(rule, as).Open(folderFd, name, "");
  }
  if (as.error != 0) errno = as.error;
  return as;
}

FileDescriptor OpenChosenFolder(const std::string& path) {
  return FileDescriptor(
      RetryAfterSignal(-1, ::open, path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

bool OthersMayWrite(int folderFd, const struct stat& folder) {
  if (!IsThisUserOrRoot(folder.st_uid)) return true;
  if ((folder.st_mode & (S_IWGRP | S_IWOTH)) != 0) return true;
  return CarriesAcl(folderFd);
}

std::string Opened::Why(const OpenRule& rule) const {
  switch (refusal) {
    case Refusal::kNone:
    case Refusal::kNoPlainName: return "";
    case Refusal::kLink:
      if (!linkOwner) return "";
      if (linkWay.empty()) return "is a symbolic link";
      return "is a symbolic link whose way passes a symbolic link of another user (uid " + std::to_string(*linkOwner) +
             "): " + linkWay;
    case Refusal::kTooManyLinks: return "is a symbolic link whose way passes more than 40 links";
    case Refusal::kFolder:
    case Refusal::kNotFile: return "is not a file";
    case Refusal::kNotFolder: return "is not a folder";
    case Refusal::kOtherUser:
      return judged ? "belongs to another user (uid " + std::to_string(status.st_uid) + ")" : "";
    case Refusal::kSecondName: return "has another name too (a hard link)";
    case Refusal::kTooLarge:
      return "is " + std::to_string(status.st_size) + " bytes, larger than the " + std::to_string(rule.maxSize) +
             " bytes taken";
    case Refusal::kRemoved: return "was removed meanwhile";
  }
  return "";
}

}  // namespace ombrel
