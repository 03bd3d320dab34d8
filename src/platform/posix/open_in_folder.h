// The one way a step opens what it did not make itself: a name in a folder
// it holds, where another user may have put anything under that name (a
// symbolic link to someone's private file, a FIFO, a device, a file without
// end). The name is a plain name in the folder held, never a path. It is
// opened without following a symbolic link and without waiting (a FIFO or a
// device answers at once), and the descriptor opened is judged, kind, owner,
// links and size, before the caller reads a byte: what is judged is what is
// read, whatever the name gives a moment later.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/posix/file_descriptor.h"

namespace ombrel {

// What has to stand under the name.
enum class OpenKind {
  kFile,    // a regular file
  kFolder,  // a folder
};

// Whose it may be.
enum class OpenOwner {
  kThisUser,        // the process's own user
  kThisUserOrRoot,  // also root's, whom every user trusts anyway
  kAnyUser,         // anyone's: the folder's content, as a photo put in Pix/
};

// How the folder or file is opened: to read it, to write it, or only for
// calls relative to it (a folder held: O_PATH, no right to list it needed).
enum class OpenAccess { kRead, kWrite, kReadWrite, kPathOnly };

struct OpenRules {
  OpenKind kind = OpenKind::kFile;
  OpenOwner owner = OpenOwner::kThisUser;
  OpenAccess access = OpenAccess::kRead;
  // A file larger than this is refused (EFBIG) before a byte is read.
  uint64_t maxSize = std::numeric_limits<uint64_t>::max();
  // A file with a second name is refused (EMLINK): that name may stand in a
  // folder another user writes, and be changed there.
  bool oneName = false;
  // A symbolic link of this user's own or root's under the name is followed,
  // as the user who made it would expect; anyone else's is refused all the
  // same (ELOOP).
  bool followOwnLinks = false;
  // The descriptor is left non-blocking, for a caller that reads without
  // ever waiting.
  bool nonBlocking = false;
};

// What the open found, for the caller's words and checks.
struct OpenedAs {
  // What fstat said of the descriptor opened: filled when it was opened,
  // and when it was refused for its kind, owner, links or size.
  struct stat status {};
  bool judged = false;
  // The owner of the symbolic link refused under the name.
  std::optional<uid_t> linkOwner;
};

// Opens name in the folder open as folderFd under rules. name is a plain
// name, or "." for the folder itself (kind kFolder). Invalid, with errno
// set, when it cannot be opened or is refused:
//   EINVAL  name is no plain name;
//   ELOOP   a symbolic link not followed (another user's, or any with
//           followOwnLinks off);
//   EISDIR  a folder where a file is wanted;
//   ENOTDIR not a folder where a folder is wanted;
//   ENXIO   neither a regular file nor a folder (a FIFO, a device, a socket);
//   EPERM   a file or folder of a user rules do not take;
//   EMLINK  a file with another name, under oneName;
//   EFBIG   a file larger than maxSize;
//   ENOENT  a file removed while it was opened, or missing;
// or what the kernel said. Never raises; never waits.
FileDescriptor OpenInFolder(int folderFd, const std::string& name, const OpenRules& rules,
                            OpenedAs* opened = nullptr);

// The flags OpenInFolder opens name with under rules: never through a
// symbolic link, never waiting, never taking a terminal. For a caller that
// makes a file itself (with O_CREAT | O_EXCL added), so that what it makes
// and what it finds are opened alike.
int OpenFlags(const OpenRules& rules);

// Why OpenInFolder refused a name, in words that follow "it " ("is a
// symbolic link", "is not a file", "belongs to another user (uid 1000)",
// "is larger than 67108864 bytes", "has another name too (a hard link)");
// "" for an error that is no refusal of what stands there.
std::string RefusedAs(int error, const OpenedAs& opened, const OpenRules& rules);

}  // namespace ombrel
