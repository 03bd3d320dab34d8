// What a file's identity is worth on each file system the seam stands for:
// a descriptor held open names its file on every one of them, while numbers
// and times of files not held change as FUSE mounts change them. Checked
// through the calls the program makes, so that a seam that stopped seeing
// them fails here instead of letting every run under it pass as on a local
// disk. These run only under the seam (the seam.* tests).
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/file_identity.h"
#include "support/another_user.h"
#include "support/seam_control.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

using testing::Listing;
using testing::TempDir;

// What each personality does, as the tests below see it.
struct Mount {
  const char* personality;
  int linkError;         // what link() fails with; 0 where it works
  bool namesOwnNumbers;  // a hard link's names state two numbers
  bool stampsRenames;    // a rename moves the time to the next 2-second step
  bool emptyAreZero;     // every empty file states inode 0
  bool forgets;          // a forget renumbers files not held open
  bool forgetsAlways;    // ... between any two calls, as any does with OMBREL_FS_SEAM_FORGET=1
  bool hidesRemoved;     // a removed file held open stays under a hidden name
  bool statesBlocks;     // statvfs states the blocks
  bool linksLate;        // a file whose name went states its links for a while
};

constexpr Mount kMounts[] = {
    // personality  link    own    stamps zero   forgets always hides  blocks late
    {"local", 0, false, false, false, true, false, false, true, false},
    {"nfs", 0, false, false, false, true, false, true, true, false},
    {"vfat", EPERM, false, true, false, true, false, false, true, false},
    {"fusefat", EPERM, false, true, false, true, true, true, true, false},
    {"fusefat-ino", EPERM, false, true, true, false, false, true, true, false},
    {"fuse", 0, false, false, false, true, true, true, true, false},
    {"sshfs", 0, true, false, false, true, true, true, true, false},
    {"webdav", EIO, false, false, false, true, false, false, true, false},
    {"ramfs", 0, false, false, false, true, false, false, false, false},
    {"unionfs", 0, true, false, false, true, false, true, true, true},
};

const Mount& ThisMount() {
  const std::string personality = testing::SeamPersonality();
  for (const Mount& mount : kMounts) {
    if (personality == mount.personality) return mount;
  }
  ADD_FAILURE() << "no row for the personality " << personality;
  return kMounts[0];
}

ino_t Number(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_ino;
}

// A file held open keeps its number through a forget, and its name still
// names it; one not held is given a new number (but where the file system
// states its own numbers).
TEST(FileIdentitySeamTest, AHeldFileKeepsItsNumberWhenTheKernelForgets) {
  OMBREL_REQUIRE_SEAM();
  const Mount& mount = ThisMount();
  TempDir dir;
  dir.Write("held.xml", "held");
  dir.Write("closed.xml", "closed");
  FileDescriptor folder(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  FileDescriptor held(::open(dir.File("held.xml").c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_GE(held.get(), 0);
  const ino_t heldBefore = Number(dir.File("held.xml"));
  const ino_t closedBefore = Number(dir.File("closed.xml"));
  const bool forgetsAlways = mount.forgets && (mount.forgetsAlways || testing::SeamForgetsAlways());
  EXPECT_EQ(Number(dir.File("closed.xml")) != closedBefore, forgetsAlways) << "two looks in a row";
  testing::ForgetInodes();
  EXPECT_TRUE(NamesOpenFile(folder.get(), "held.xml", held.get()));
  EXPECT_EQ(Number(dir.File("held.xml")), heldBefore);
  EXPECT_EQ(Number(dir.File("closed.xml")) != closedBefore, mount.forgets);
}

// A hard link's second name is the same file by its number only where the
// file system keeps one number per file; the descriptor opened by a name
// states that name's number.
TEST(FileIdentitySeamTest, AHardLinksNamesAreOneNumberOnlyWhereTheFileSystemKeepsOne) {
  OMBREL_REQUIRE_SEAM();
  const Mount& mount = ThisMount();
  TempDir dir;
  dir.Write("staged.jpg", "photo");
  const int linked = ::link(dir.File("staged.jpg").c_str(), dir.File("named.jpg").c_str());
  const int error = errno;
  if (mount.linkError != 0) {
    EXPECT_EQ(linked, -1);
    EXPECT_EQ(error, mount.linkError);
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"staged.jpg"});
    return;
  }
  ASSERT_EQ(linked, 0);
  FileDescriptor folder(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  FileDescriptor staged(::open(dir.File("staged.jpg").c_str(), O_RDONLY | O_CLOEXEC));
  FileDescriptor named(::open(dir.File("named.jpg").c_str(), O_RDONLY | O_CLOEXEC));
  EXPECT_TRUE(NamesOpenFile(folder.get(), "staged.jpg", staged.get()));
  EXPECT_TRUE(NamesOpenFile(folder.get(), "named.jpg", named.get()));
  EXPECT_EQ(NamesOpenFile(folder.get(), "named.jpg", staged.get()), !mount.namesOwnNumbers);
}

// Once one name of a file with two goes, the other states one link; on
// unionfs-fuse it goes on stating two until the kernel forgets it, the
// file opened since or not.
TEST(FileIdentitySeamTest, ALinkThatWentIsStatedLateOnlyOnUnionfs) {
  OMBREL_REQUIRE_SEAM();
  const Mount& mount = ThisMount();
  if (mount.linkError != 0) GTEST_SKIP() << "no hard links here";
  const bool late = mount.linksLate && !testing::SeamForgetsAlways();
  TempDir dir;
  dir.Write("staged.jpg", "photo");
  ASSERT_EQ(::link(dir.File("staged.jpg").c_str(), dir.File("named.jpg").c_str()), 0);
  ASSERT_EQ(::unlink(dir.File("staged.jpg").c_str()), 0);
  struct stat status {};
  ASSERT_EQ(::lstat(dir.File("named.jpg").c_str(), &status), 0);
  EXPECT_EQ(status.st_nlink, late ? 2U : 1U);
  FileDescriptor named(::open(dir.File("named.jpg").c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::fstat(named.get(), &status), 0);
  EXPECT_EQ(status.st_nlink, late ? 2U : 1U);
  named.Reset();
  testing::ForgetInodes();
  ASSERT_EQ(::lstat(dir.File("named.jpg").c_str(), &status), 0);
  EXPECT_EQ(status.st_nlink, 1U);
  // A new file that gets the number of one whose count was late states its own.
  ASSERT_EQ(::link(dir.File("named.jpg").c_str(), dir.File("again.jpg").c_str()), 0);
  ASSERT_EQ(::unlink(dir.File("again.jpg").c_str()), 0);
  ASSERT_EQ(::unlink(dir.File("named.jpg").c_str()), 0);
  for (int i = 0; i < 8; ++i) {
    const std::string name = "new" + std::to_string(i) + ".jpg";
    dir.Write(name, "new");
    ASSERT_EQ(::lstat(dir.File(name).c_str(), &status), 0);
    EXPECT_EQ(status.st_nlink, 1U) << name;
  }
}

// A rename on FAT stamps the file with the time of the rename in 2-second
// steps: the seam moves it to the step after the time it had, so that a
// rename always changes it.
TEST(FileIdentitySeamTest, ARenameOnFatStampsTheFilesTime) {
  OMBREL_REQUIRE_SEAM();
  const Mount& mount = ThisMount();
  TempDir dir;
  dir.Write("a.xml", "order");
  const struct timespec written[2] = {{0, UTIME_OMIT}, {1000000001, 500000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, dir.File("a.xml").c_str(), written, 0), 0);
  struct timespec expected = written[1];
  for (const char* name : {"b.xml", "c.xml"}) {
    SCOPED_TRACE(name);
    const std::string from = dir.File(name[0] == 'b' ? "a.xml" : "b.xml");
    ASSERT_EQ(::rename(from.c_str(), dir.File(name).c_str()), 0);
    if (mount.stampsRenames) expected = {expected.tv_sec - expected.tv_sec % 2 + 2, 0};
    struct stat status {};
    ASSERT_EQ(::stat(dir.File(name).c_str(), &status), 0);
    EXPECT_EQ(status.st_mtim.tv_sec, expected.tv_sec);
    EXPECT_EQ(status.st_mtim.tv_nsec, expected.tv_nsec);
  }
}

// With its own numbers, FAT through FUSE gives every empty file inode 0.
TEST(FileIdentitySeamTest, EmptyFilesShareInodeZeroOnlyWhereFatGivesItsOwnNumbers) {
  OMBREL_REQUIRE_SEAM();
  const Mount& mount = ThisMount();
  TempDir dir;
  dir.Write("EMPTY.XML", "");
  dir.Write("staged.xml", "");
  dir.Write("order.xml", "<ORDER/>");
  EXPECT_EQ(Number(dir.File("EMPTY.XML")) == 0, mount.emptyAreZero);
  EXPECT_EQ(Number(dir.File("staged.xml")) == 0, mount.emptyAreZero);
  EXPECT_NE(Number(dir.File("order.xml")), 0U);
}

// A file removed while another process holds it open stays, under a hidden
// name in its folder, until that process closes it.
TEST(FileIdentitySeamTest, AFileRemovedWhileAnotherProcessHoldsItStaysHiddenUntilClosed) {
  OMBREL_REQUIRE_SEAM();
  const Mount& mount = ThisMount();
  TempDir dir;
  dir.Write("lock", "");
  int opened[2];
  int release[2];
  ASSERT_EQ(::pipe(opened), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Each side holds only the ends it uses, so that either one's death
    // ends the other's wait.
    ::close(opened[0]);
    ::close(release[1]);
    const int fd = ::open(dir.File("lock").c_str(), O_RDONLY);
    char byte = 0;
    const bool told = ::write(opened[1], "o", 1) == 1 && ::read(release[0], &byte, 1) == 1;
    ::close(fd);
    ::_exit(fd >= 0 && told ? 0 : 1);
  }
  ::close(opened[1]);
  ::close(release[0]);
  const FileDescriptor fromChild(opened[0]);
  const FileDescriptor toChild(release[1]);
  char byte = 0;
  ASSERT_EQ(::read(fromChild.get(), &byte, 1), 1);
  ASSERT_EQ(::unlink(dir.File("lock").c_str()), 0);
  const std::vector<std::string> whileHeld = Listing(dir.path());
  ASSERT_EQ(::write(toChild.get(), "r", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(whileHeld.size(), mount.hidesRemoved ? 1U : 0U);
  if (mount.hidesRemoved) {
    EXPECT_EQ(whileHeld[0][0], '.') << whileHeld[0];
  }
  EXPECT_TRUE(Listing(dir.path()).empty());
}

// A child that holds a file open until told to end, and then exits without
// closing it: the exit closes it, a close the seam never sees.
struct ChildHold {
  pid_t pid = -1;
  FileDescriptor release;
};

// Returns once the child holds path (pid -1 when it could not be started).
ChildHold HoldInChildUntilItEnds(const std::string& path) {
  int opened[2];
  int release[2];
  if (::pipe(opened) != 0) return {};
  if (::pipe(release) != 0) {
    ::close(opened[0]);
    ::close(opened[1]);
    return {};
  }
  const pid_t child = ::fork();
  if (child == 0) {
    // Each side holds only the ends it uses, so that either one's death
    // ends the other's wait.
    ::close(opened[0]);
    ::close(release[1]);
    const int fd = ::open(path.c_str(), O_RDONLY);
    char byte = 0;
    const bool told = fd >= 0 && ::write(opened[1], "o", 1) == 1 && ::read(release[0], &byte, 1) >= 0;
    ::_exit(told ? 0 : 1);
  }
  ::close(opened[1]);
  ::close(release[0]);
  const FileDescriptor fromChild(opened[0]);
  ChildHold hold{child, FileDescriptor(release[1])};
  char byte = 0;
  if (child > 0 && ::read(fromChild.get(), &byte, 1) != 1) hold.pid = -1;
  return hold;
}

// Tells the child to end and waits for it: whether it held the file to the end.
bool EndChild(ChildHold& hold) {
  hold.release.Reset();
  int status = 0;
  return ::waitpid(hold.pid, &status, 0) == hold.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A removed file's hidden name goes with its last holder though that one
// ends without closing it, as a process's exit closes its files on NFS.
TEST(FileIdentitySeamTest, AHiddenFileGoesWithItsLastHolderThoughItEndsWithoutClosingIt) {
  OMBREL_REQUIRE_SEAM();
  if (!ThisMount().hidesRemoved) GTEST_SKIP() << "no removed file is kept hidden here";
  TempDir dir;
  dir.Write("lock", "");
  ChildHold hold = HoldInChildUntilItEnds(dir.File("lock"));
  ASSERT_GT(hold.pid, 0);
  ASSERT_EQ(::unlink(dir.File("lock").c_str()), 0);
  EXPECT_EQ(Listing(dir.path()).size(), 1U);
  ASSERT_TRUE(EndChild(hold));
  EXPECT_TRUE(Listing(dir.path()).empty());
}

// A hidden file that went by its name (as the folder of a test that ended
// is removed) leaves its inode number to be given again; a file removed
// while open under that number goes at its own close all the same. The
// number comes back here as the file's second name.
TEST(FileIdentitySeamTest, AFileHiddenUnderTheNumberOfOneThatWentGoesWhenClosed) {
  OMBREL_REQUIRE_SEAM();
  const Mount& mount = ThisMount();
  if (!mount.hidesRemoved) GTEST_SKIP() << "no removed file is kept hidden here";
  if (mount.linkError != 0) GTEST_SKIP() << "no hard links here";
  TempDir dir;
  dir.Write("first/lock", "");
  dir.Write("second/keep", "");
  ASSERT_EQ(::link(dir.File("first/lock").c_str(), dir.File("second/lock").c_str()), 0);
  ChildHold hold = HoldInChildUntilItEnds(dir.File("first/lock"));
  ASSERT_GT(hold.pid, 0);
  ASSERT_EQ(::unlink(dir.File("first/lock").c_str()), 0);
  const std::vector<std::string> hidden = Listing(dir.path() / "first");
  ASSERT_EQ(hidden.size(), 1U);
  ASSERT_TRUE(EndChild(hold));
  ASSERT_EQ(::unlink(dir.File("first/" + hidden[0]).c_str()), 0);
  FileDescriptor held(::open(dir.File("second/lock").c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_GE(held.get(), 0);
  ASSERT_EQ(::unlink(dir.File("second/lock").c_str()), 0);
  held.Reset();
  EXPECT_EQ(Listing(dir.path() / "second"), std::vector<std::string>{"keep"});
}

// A child that became another user cannot read the test's descriptors: a
// look it takes for holders must not make the test's own files look closed
// from then on. The child works in the folder it entered, so that the test
// runs though the seam's root lies below a folder closed to that user.
TEST(FileIdentitySeamTest, AFileTheTestHoldsStaysHiddenAfterAnotherUsersChildLookedForHolders) {
  OMBREL_REQUIRE_SEAM();
  if (!ThisMount().hidesRemoved) GTEST_SKIP() << "no removed file is kept hidden here";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  dir.Write("held.xml", "held");
  const testing::AnotherUserResult looked = testing::RunAsAnotherUser(
      [] {
        // A file of its own removed: the seam looks whether a process holds it.
        const int fd = ::open("own.xml", O_CREAT | O_WRONLY | O_CLOEXEC, 0666);
        return fd >= 0 && ::close(fd) == 0 && ::unlink("own.xml") == 0;
      },
      dir.path());
  if (looked == testing::AnotherUserResult::kCannotBecome) GTEST_SKIP() << "cannot become another user";
  ASSERT_EQ(looked, testing::AnotherUserResult::kDone);
  FileDescriptor held(::open(dir.File("held.xml").c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_GE(held.get(), 0);
  ASSERT_EQ(::unlink(dir.File("held.xml").c_str()), 0);
  EXPECT_EQ(Listing(dir.path()).size(), 1U);
  held.Reset();
  EXPECT_TRUE(Listing(dir.path()).empty());
}

// ramfs states no blocks at all, and so no free ones.
TEST(FileIdentitySeamTest, OnlyRamfsStatesNoBlocks) {
  OMBREL_REQUIRE_SEAM();
  const Mount& mount = ThisMount();
  TempDir dir;
  struct statvfs status {};
  ASSERT_EQ(::statvfs(dir.path().c_str(), &status), 0);
  EXPECT_EQ(status.f_blocks != 0, mount.statesBlocks);
  EXPECT_EQ(status.f_bavail != 0, mount.statesBlocks);
}

}  // namespace
}  // namespace ombrel
