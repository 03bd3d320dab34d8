// The one way the program opens what it did not make itself: a name in a
// folder it holds, where another user may have put anything under that name
// (a symbolic link to someone's private file, a FIFO, a device, a file
// without end). The name is a plain name in the folder held, never a path.
// It is opened without following a symbolic link and without waiting (a
// FIFO or a device answers at once), and the descriptor opened is judged,
// kind, owner, names and size, by the rule the caller names (open_rules.h),
// before the caller reads a byte: what is judged is what is read, whatever
// the name gives a moment later.
//
// A link the rule lets through (this user's own or root's, standing where
// no other user could have put it: FolderWriters::PlacedByItsOwner) is
// followed one name at a time through the same door: every link met on its
// way, under a folder's name as under the last, is judged as the first was,
// so a link of another user's anywhere on the way is refused as it is under
// the name.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/open_rule.h"

namespace ombrel {

// Why the door refused what stands under the name.
enum class Refusal {
  kNone,          // opened; or not reached, and error is the system's word
  kNoPlainName,   // the name is no plain name (EINVAL)
  kLink,          // a symbolic link the rule does not follow (ELOOP)
  kTooManyLinks,  // more links on the way than the kernel follows (ELOOP)
  kFolder,        // a folder where a file is wanted (EISDIR)
  kNotFolder,     // no folder where a folder is wanted (ENOTDIR)
  kNotFile,       // neither a regular file nor a folder: a FIFO, a device (ENXIO)
  kOtherUser,     // a file or folder of a user the rule does not take (EPERM)
  kSecondName,    // a file with another name too (EMLINK)
  kTooLarge,      // a file larger than the rule takes (EFBIG)
  kRemoved,       // a file removed while it was opened (ENOENT)
};

// The door's answer: the descriptor, or why there is none, with what was
// seen.
struct Opened {
  FileDescriptor fd;
  // 0 when opened; otherwise the errno that says it (see Refusal).
  int error = 0;
  Refusal refusal = Refusal::kNone;
  // What fstat said of the file opened: when it was opened, and when it was
  // refused for its kind, owner, names or size (judged).
  struct stat status {};
  bool judged = false;
  // The owner of the symbolic link refused, and where it stands on the way
  // from the folder ("" when it is the name itself).
  std::optional<uid_t> linkOwner;
  std::string linkWay;
  // Whether that link is this user's or root's, refused because another
  // user could have put it where it stands (folder_writers.h).
  bool linkMisplaced = false;

  explicit operator bool() const { return static_cast<bool>(fd); }
  // Why, in words that follow "it " ("is a symbolic link", "is not a file",
  // "belongs to another user (uid 1000)", "is 70000000 bytes, larger than
  // the 67108864 bytes taken", "has another name too (a hard link)"); "" for
  // an error that is no refusal of what stands there.
  std::string Why(const OpenRule& rule) const;
};

// Opens name in the folder open as folderFd under rule. name is a plain
// name, or "." for the folder itself (kind kFolder). On failure the answer
// says why, and errno is set to its error. Never raises; never waits.
Opened OpenInFolder(int folderFd, const std::string& name, const OpenRule& rule);

// The folder the user chose by its path (the order program's folder as the
// settings name it, an envelope's folder elsewhere), opened as the user's
// own path gives it, links and all, for calls relative to it.
FileDescriptor OpenChosenFolder(const std::string& path);

}  // namespace ombrel
