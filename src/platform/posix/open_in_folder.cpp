#include "platform/posix/open_in_folder.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/files/path_names.h"
#include "platform/posix/folder_writers.h"
#include "platform/posix/own_file.h"
#include "platform/posix/pauses_for_tests.h"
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
//
// The folders held on the way are kept, the last the one the walk stands
// in: ".." in a link's text goes back to the folder held before, as the
// text meant it, never to wherever another user has since moved the folder
// it stands in. Only above the folder the name was asked in does ".." go to
// a folder's parent on disk.
class Door {
 public:
  Door(const OpenRule& rule, Opened& as) : rule_(rule), as_(as) {}

  // name, a plain name, in the folder at.
  void Open(int at, const std::string& name) {
    first_ = at;
    OpenLast(name, "");
  }

 private:
  int Here() const { return held_.empty() ? first_ : held_.back().get(); }

  // name, a plain name or the last one a link's text gives, in the folder
  // the walk stands in; way says where it stands for the words ("" for the
  // name asked).
  void OpenLast(const std::string& name, const std::string& way) {
    FileDescriptor fd(RetryAfterSignal(-1, ::openat, Here(), name.c_str(), FlagsFor(rule_)));
    if (!fd) {
      const int error = errno;
      // A folder opened to be written, a FIFO without a reader opened to be
      // written: the kernel refuses what stands there before it is judged.
      if (error == EISDIR) return Fail(error, Refusal::kFolder);
      if (error == ENXIO) return Fail(error, Refusal::kNotFile);
      // ELOOP for a link opened O_NOFOLLOW; some kernels say ENOTDIR for a
      // link opened as a folder.
      if (error != ELOOP && error != ENOTDIR) return Fail(error, Refusal::kNone);
      FileDescriptor link = HoldName(Here(), name.c_str());
      struct stat status {};
      if (!link || ::fstat(link.get(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        return Fail(error, error == ENOTDIR ? Refusal::kNotFolder : Refusal::kNone);
      }
      return ThroughLink(link.get(), status, way);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return Fail(errno, Refusal::kNone);
    // O_PATH with O_NOFOLLOW opens a link itself rather than refusing it.
    if (S_ISLNK(status.st_mode)) return ThroughLink(fd.get(), status, way);
    as_.status = status;
    as_.judged = true;
    if (const Refusal refused = Judge(); refused != Refusal::kNone) return Fail(ErrorOf(refused), refused);
    if (rule_.access != OpenAccess::kPathOnly && !rule_.nonBlocking) {
      const int flags = ::fcntl(fd.get(), F_GETFL);
      if (flags == -1 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1) return Fail(errno, Refusal::kNone);
    }
    as_.fd = std::move(fd);
  }

  // Follows the link held as linkFd in the folder the walk stands in, when
  // the rule lets it through: its text is walked from there, name by name.
  void ThroughLink(int linkFd, const struct stat& link, const std::string& way) {
    const std::optional<std::string> text = TextOf(linkFd, link, way);
    if (!text) return;
    const Split split = SplitWay(*text);
    if (!Walk(split.folders, "")) return;
    std::string last(split.last);
    if (last.empty() || last == "." || last == "..") {
      // A link to a folder, spelt as one: its last step is a folder's.
      if (last == ".." && !Up()) return;
      if (rule_.kind != OpenKind::kFolder) return Fail(EISDIR, Refusal::kFolder);
      last = ".";
    }
    OpenLast(last, std::string(split.folders) + last);
  }

  // The text of the link held as linkFd, whose status is link, standing at
  // way in the folder the walk stands in: when the rule follows links, its
  // maker is this user or root, no other user could have put it there, and
  // fewer links than the kernel's limit were followed before.
  std::optional<std::string> TextOf(int linkFd, const struct stat& link, const std::string& way) {
    const bool follows = rule_.links == Links::kTrustedLinks && IsThisUserOrRoot(link.st_uid);
    struct stat folder {};
    const bool placed =
        follows && ::fstat(Here(), &folder) == 0 && FolderWriters(Here(), folder).PlacedByItsOwner(link);
    // The first link met is the one under the name; a later one is where
    // the way went wrong, and is named with its place.
    if (!as_.linkOwner || !placed) {
      as_.linkOwner = link.st_uid;
      as_.linkWay = way;
      as_.linkMisplaced = follows && !placed;
    }
    if (!placed) {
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

  // Walks the way folders (ending in "/", or "") from the folder the walk
  // stands in, each name on it held in turn and each link on it judged and
  // walked in its turn; false, the answer filled, when it cannot be walked.
  bool Walk(std::string_view folders, std::string way) {
    if (!folders.empty() && folders.front() == '/') {
      FileDescriptor root(RetryAfterSignal(-1, ::open, "/", O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (!root) return Failed(errno, Refusal::kNone);
      held_.clear();
      firstHeld_ = std::move(root);
      first_ = firstHeld_.get();
      way = "/";
    }
    while (!folders.empty()) {
      const std::size_t slash = folders.find('/');
      const std::string part(folders.substr(0, slash));
      folders = slash == std::string_view::npos ? std::string_view() : folders.substr(slash + 1);
      if (part.empty() || part == ".") continue;
      way += part;
      if (part == "..") {
        if (!Up()) return false;
      } else if (!Enter(part, way)) {
        return false;
      }
      way += "/";
    }
    return true;
  }

  // Steps into the folder part names, standing at way: a folder, or a link
  // to one that is walked in its turn.
  bool Enter(const std::string& part, const std::string& way) {
    FileDescriptor next = HoldName(Here(), part.c_str());
    struct stat status {};
    if (!next || ::fstat(next.get(), &status) != 0) return Failed(errno, Refusal::kNone);
    if (S_ISLNK(status.st_mode)) {
      const std::optional<std::string> text = TextOf(next.get(), status, way);
      return text && Walk(*text + "/", "");
    }
    if (!S_ISDIR(status.st_mode)) return Failed(ENOTDIR, Refusal::kNone);
    held_.push_back(std::move(next));
    PauseForTests(StagingPause::kLinksFolderHeld);
    return true;
  }

  // Steps back to the folder held before the one the walk stands in; above
  // the first, to that folder's parent on disk.
  bool Up() {
    if (!held_.empty()) {
      held_.pop_back();
      return true;
    }
    FileDescriptor parent(RetryAfterSignal(-1, ::openat, first_, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!parent) return Failed(errno, Refusal::kNone);
    firstHeld_ = std::move(parent);
    first_ = firstHeld_.get();
    return true;
  }

  // Why the file opened, whose status is in the answer, in the folder the
  // walk stands in, may not be used under the rule.
  Refusal Judge() const {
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
    if (status.st_nlink != 1 && SecondNameRefused()) return Refusal::kSecondName;
    if (status.st_size < 0 || static_cast<uint64_t>(status.st_size) > rule_.maxSize) return Refusal::kTooLarge;
    return Refusal::kNone;
  }

  bool SecondNameRefused() const {
    switch (rule_.secondNames) {
      case SecondNames::kAnyNames: return false;
      case SecondNames::kOneName: return true;
      case SecondNames::kOneNameWhereOthersWrite: {
        struct stat folder {};
        return ::fstat(Here(), &folder) != 0 || FolderWriters(Here(), folder).OthersMayWrite();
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
  bool Failed(int error, Refusal refused) {
    Fail(error, refused);
    return false;
  }

  const OpenRule& rule_;
  Opened& as_;
  // The first folder of the walk: the one the name was asked in, until the
  // walk climbs above it or a link's text starts again from "/".
  int first_ = -1;
  FileDescriptor firstHeld_;
  // The folders entered from there on.
  std::vector<FileDescriptor> held_;
  int followed_ = 0;
};

}  // namespace

Opened OpenInFolder(int folderFd, const std::string& name, const OpenRule& rule) {
  Opened as;
  if (name == "." ? rule.kind != OpenKind::kFolder : !IsPlainFileName(name)) {
    as.error = EINVAL;
    as.refusal = Refusal::kNoPlainName;
  } else {
    Door(rule, as).Open(folderFd, name);
  }
  if (as.error != 0) errno = as.error;
  return as;
}

FileDescriptor OpenChosenFolder(const std::string& path) {
  return FileDescriptor(
      RetryAfterSignal(-1, ::open, path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

std::string Opened::Why(const OpenRule& rule) const {
  switch (refusal) {
    case Refusal::kNone:
    case Refusal::kNoPlainName: return "";
    case Refusal::kLink:
      if (!linkOwner) return "";
      if (linkWay.empty()) {
        return linkMisplaced ? "is a symbolic link in a folder another user may write" : "is a symbolic link";
      }
      if (linkMisplaced) {
        return "is a symbolic link whose way passes a symbolic link another user may have put there: " + linkWay;
      }
      return "is a symbolic link whose way passes a symbolic link of another user (uid " + std::to_string(*linkOwner) +
             "): " + linkWay;
    case Refusal::kTooManyLinks: return "is a symbolic link whose way passes more than 40 links";
    case Refusal::kFolder:
    case Refusal::kNotFile: return "is not a file";
    case Refusal::kNotFolder: return "is not a folder";
    case Refusal::kOtherUser:
      return judged ? BelongsToAnotherUser(status.st_uid) : "";
    case Refusal::kSecondName: return "has another name too (a hard link)";
    case Refusal::kTooLarge:
      return "is " + std::to_string(status.st_size) + " bytes, larger than the " + std::to_string(rule.maxSize) +
             " bytes taken";
    case Refusal::kRemoved: return "was removed meanwhile";
  }
  return "";
}

}  // namespace ombrel
