// What must stand under a name for the door (open_in_folder.h) to open it:
// one value naming the whole rule of an open, as the kernel's open_how does
// for openat2. Each kind of file the step opens has one such value, named
// in one table (open_rules.h); a call site names its rule and never builds
// one field by field.
#pragma once

#include <cstdint>
#include <limits>

namespace ombrel {

// What has to stand under the name.
enum class OpenKind {
  kFile,    // a regular file
  kFolder,  // a folder
};

// Whose it may be.
enum class OpenOwner {
  kThisUser,  // the process's own user
  kAnyUser,   // anyone's: the folder's content, as a photo put in Pix/
};

// How the folder or file is opened: to read it, to write it, or only for
// calls relative to it (a folder held: O_PATH, no right to list it needed).
enum class OpenAccess { kRead, kWrite, kReadWrite, kPathOnly };

// Whether a file with more than one name is read. Another name may stand in
// a folder another user writes, and be any file that user could link, their
// victim's included.
enum class SecondNames {
  kAnyNames,                 // used as it is
  kOneName,                  // one with other names is refused (EMLINK)
  kOneNameWhereOthersWrite,  // refused in a folder another user may write
};

// Symbolic links under the name, or met on the way a followed link gives.
enum class Links {
  kNoLinks,       // none is followed (ELOOP)
  kTrustedLinks,  // one of this user's own or root's is followed, as its
                  // maker would expect; anyone else's is refused
};

struct OpenRule {
  OpenKind kind = OpenKind::kFile;
  OpenOwner owner = OpenOwner::kThisUser;
  OpenAccess access = OpenAccess::kRead;
  // A file larger than this is refused (EFBIG) before a byte is read.
  uint64_t maxSize = std::numeric_limits<uint64_t>::max();
  SecondNames secondNames = SecondNames::kAnyNames;
  Links links = Links::kNoLinks;
  // The descriptor is left non-blocking, for a caller that reads without
  // ever waiting.
  bool nonBlocking = false;

  // The same rule for a file no larger than size (the size a record states,
  // the room left in a report).
  constexpr OpenRule Within(uint64_t size) const {
    OpenRule rule = *this;
    rule.maxSize = size < maxSize ? size : maxSize;
    return rule;
  }
  // The same rule with the descriptor left non-blocking, or not.
  constexpr OpenRule NonBlocking(bool leftNonBlocking) const {
    OpenRule rule = *this;
    rule.nonBlocking = leftNonBlocking;
    return rule;
  }
};

}  // namespace ombrel
