// What the processes of one test (the test and the children it forks) share
// about the files under the seam's root, as a FUSE mount's kernel and daemon
// keep it for every process at once: which processes there are, which
// removed files are kept under hidden names, and the numbers files report.
// A file is known by its device and inode number only while it exists or is
// held open: a number that is free again may be given to another file.
#pragma once

#include <sys/types.h>

#include <string>

namespace seam {

// The number the file reports as its inode: the disk's own until the kernel
// forgets it, then another each time it is forgotten, and the same while any
// process holds it open.
ino_t ReportedNumber(dev_t device, ino_t inode);

// The number a name reports, where each name is a node of its own (a FUSE
// library's nodes by path): one given when the name is first looked up,
// moved with a rename, dropped when the name goes.
ino_t NumberOfName(const std::string& path);
void RenameName(const std::string& from, const std::string& to);
void DropName(const std::string& path);

// The kernel forgets every inode no process of this test holds open, and
// every link count it stated late.
void ForgetInodes();

// Where a mount states link counts late: a name of the file was removed
// when it had links links, and its other names go on stating that many.
void NoteLinkRemoved(dev_t device, ino_t inode, nlink_t links);
// The links the file states: links, or more while its count is stated late.
nlink_t StatedLinks(dev_t device, ino_t inode, nlink_t links);
// The file's last name went, or a file was made under its number: whatever
// was stated late of it is gone with it.
void DropLateLinks(dev_t device, ino_t inode);

// A name as a call gives it (path, relative to folder or AT_FDCWD) and as
// the seam knows it (absolute).
struct CalledPath {
  int folder;
  const char* path;
  std::string name;
};

// The file at from, which the file is, renamed to hidden and kept under
// that name, as a mount keeps a file removed while a process of this test
// holds it open; false, and nothing done, when none holds it. Checked and
// renamed under the state's lock, so a holder's close in another process
// comes before both or after both, never between.
bool HideIfHeld(dev_t device, ino_t inode, const CalledPath& from, const CalledPath& hidden);
bool AnyHidden();
// Removes every hidden file that no process of this test holds any longer,
// as its last holder's close removes it: that holder may also have ended
// without closing it (an exit, a kill), which the seam never sees. A hidden
// name that no longer names its file (its folder removed since) is
// forgotten, so a file that is later given its inode number is not taken
// for it.
void RemoveReleasedHidden();

}  // namespace seam
