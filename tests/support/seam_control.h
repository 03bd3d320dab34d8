// The test's side of the file-system seam (tests/support/file_system_seam):
// whether it is loaded, as which file system, and its call counter. Found at
// run time, so a test built into an ordinary test program can tell whether
// the seam is preloaded.
#pragma once

#include <string>

// A test that means something only under the seam is in a suite whose name
// ends in "SeamTest": the build registers such suites only in the seam.*
// tests, and this skips one run by hand without the seam, saying so.
#define OMBREL_REQUIRE_SEAM()           \
  if (!::ombrel::testing::SeamLoaded()) \
  GTEST_SKIP() << "runs only under the file-system seam (the seam.* tests of ctest)"

namespace ombrel::testing {

// Whether the seam is preloaded in this process.
bool SeamLoaded();
// Its personality: "local", "nfs", "vfat", "fusefat", "fusefat-ino", "fuse",
// "sshfs", "webdav", "ramfs", "unionfs"; "" when not loaded.
std::string SeamPersonality();
// Whether files can have hard links under the seam's personality (or
// without the seam); a WebDAV mount's link() fails, as good as none.
bool SeamHasHardLinks();
// Counts from 0 again; the process stops (SIGSTOP) right after counted call
// stop and is killed (SIGKILL) right after call kill; 0 for never.
void ArmSeam(long stop, long kill);
// The calls counted since ArmSeam.
long SeamCounted();
// How many times folder (absolute, with or without its last "/") was listed
// since ArmSeam: opened for its names, by any part of the program.
long SeamListings(const std::string& folder);
// While on, every lock on a file under the seam's root is refused (ENOLCK).
void RefuseLocks(bool on);
// While on, every write to a file under the seam's root writes nothing and
// returns 0, as a file that takes no more bytes.
void WriteNothing(bool on);
// The kernel forgets every inode under the seam's root that no process of
// the test holds open: each such file states a new inode number from now on
// (but where the file system gives its own numbers).
void ForgetInodes();
// Whether the kernel forgets so between any two calls ("fuse", or any
// personality with OMBREL_FS_SEAM_FORGET=1).
bool SeamForgetsAlways();

}  // namespace ombrel::testing
