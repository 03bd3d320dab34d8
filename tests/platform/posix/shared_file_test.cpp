#include "platform/posix/shared_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/access_control_list.h"
#include "support/another_user.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// What a file is, as its owner would see it changed.
struct FileState {
  mode_t mode = 0;
  uid_t owner = 0;
  std::string bytes;
  bool operator==(const FileState&) const = default;
};

void PrintTo(const FileState& state, std::ostream* out) {
  *out << "mode 0" << std::oct << state.mode << std::dec << ", owner " << state.owner << ", \"" << state.bytes
       << "\"";
}

FileState StateOf(const TempDir& dir, const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return {};
  return {status.st_mode, status.st_uid, S_ISREG(status.st_mode) ? dir.Read(path) : ""};
}

constexpr int kCallersFlags[] = {O_RDWR | O_CLOEXEC, O_WRONLY | O_APPEND | O_CLOEXEC};

// Whoever may write the shared folder chose what has the name: a link, a
// second name of someone's file, a FIFO or a folder is refused, at once,
// with its errno and words, and neither the name nor what it leads to
// changes: no mode widened, no owner, no byte.
TEST(SharedFileTest, WhatIsNoPlainFileOfItsOwnIsRefusedAndLeftAsItIs) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    bool othersTarget;  // the target belongs to nobody: needs root to lay
    std::function<int(const std::string& name, const std::string& target)> lay;
    int error;
    const char* why;
  };
  const Case cases[] = {
      {"a symbolic link to this user's 0600 file", false,
       [](const std::string& name, const std::string& target) { return ::symlink(target.c_str(), name.c_str()); },
       ELOOP, "it is a symbolic link"},
      {"a symbolic link to another user's 0600 file", true,
       [](const std::string& name, const std::string& target) { return ::symlink(target.c_str(), name.c_str()); },
       ELOOP, "it is a symbolic link"},
      {"a hard link to this user's 0600 file", false,
       [](const std::string& name, const std::string& target) { return ::link(target.c_str(), name.c_str()); },
       EMLINK, "it has another name too (a hard link)"},
      {"a hard link to another user's 0600 file", true,
       [](const std::string& name, const std::string& target) { return ::link(target.c_str(), name.c_str()); },
       EMLINK, "it has another name too (a hard link)"},
      {"a FIFO no one reads", false,
       [](const std::string& name, const std::string&) { return ::mkfifo(name.c_str(), 0600); }, ENXIO,
       "it is not a file"},
      {"a folder", false, [](const std::string& name, const std::string&) { return ::mkdir(name.c_str(), 0700); },
       EISDIR, "it is not a file"},
  };
  const mode_t umask = ::umask(022);
  for (const Case& c : cases) {
    if (c.othersTarget && !root) continue;  // only root can give a file away
    for (const int flags : kCallersFlags) {
      SCOPED_TRACE(std::string(c.what) + ", flags " + std::to_string(flags));
      TempDir dir;
      // A folder every user may write, whose bits a file made there takes.
      const std::string shared = dir.File("shared");
      fs::create_directories(shared);
      ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
      const std::string target = dir.Write("private", "someone's own bytes\n");
      ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
      if (c.othersTarget) {
        ASSERT_EQ(::chown(target.c_str(), testing::kNobody, testing::kNobody), 0);
      }
      const std::string name = shared + "/Ombrel.lock";
      ASSERT_EQ(c.lay(name, target), 0);
      const FileState targetBefore = StateOf(dir, target);
      const FileState nameBefore = StateOf(dir, name);

      std::string why = "left from before";
      errno = 0;
      const FileDescriptor fd = OpenSharedFile(name, flags, &why);
      const int error = errno;
      EXPECT_FALSE(fd);
      EXPECT_EQ(error, c.error) << std::strerror(error);
      EXPECT_EQ(why, c.why);
      EXPECT_EQ(StateOf(dir, target), targetBefore);
      EXPECT_EQ(StateOf(dir, name), nameBefore);
    }
  }
  ::umask(umask);
}

// For the folder's writers alone (the lock file, which is only locked), a
// file of this user's own or root's with another name is still opened (no
// other user can make one; another may give it a second name), and left as
// it is: never narrowed, as the other name may be any file of that user's.
// But one that lets a class write it (and so lock it) that may not write
// the folder is refused: through its other name, users the folder no
// longer lets in would hold the lock. Anyone else's with another name is
// refused, and so is every file with another name where readers share it
// too (the log, which is written).
TEST(SharedFileTest, AFileWithAnotherNameIsOpenedOnlyForItsWritersAloneAndOnlyThisUsersOrRoots) {
  OMBREL_REQUIRE_ANOTHER_USER();
  struct Case {
    const char* what;
    uid_t owner;       // of the file with two names
    bool asNobody;     // the open is nobody's
    SharedWith with;
    mode_t mode;       // of the file
    mode_t folder;     // of its folder
    bool opened;
    const char* why;   // when refused
  };
  const char* kSecondName = "it has another name too (a hard link)";
  const char* kWider = "it has another name too (a hard link) and gives more than its folder allows";
  const Case cases[] = {
      {"this user's, for the writers alone", 0, false, SharedWith::kFolderWritersOnly, 0644, 0755, true, ""},
      {"root's, to another user, for the writers alone", 0, true, SharedWith::kFolderWritersOnly, 0666, 0777, true,
       ""},
      {"this user's, writable by those who may not write the folder", 0, false, SharedWith::kFolderWritersOnly,
       0666, 0755, false, kWider},
      {"this user's, writable by a group that may not write the folder", 0, false, SharedWith::kFolderWritersOnly,
       0664, 0755, false, kWider},
      {"another user's, for the writers alone", testing::kNobody, false, SharedWith::kFolderWritersOnly, 0644,
       0755, false, kSecondName},
      {"this user's, for readers and writers", 0, false, SharedWith::kFolderReadersAndWriters, 0666, 0755, false,
       kSecondName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    // A folder only its owner may write, where a narrowing would take the
    // file's read bits for its group and others.
    const std::string shared = dir.File("shared");
    fs::create_directories(shared);
    ASSERT_EQ(::chown(shared.c_str(), c.asNobody ? testing::kNobody : 0, 0), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folder), 0);
    const std::string target = dir.Write("shared/notes.txt", "a user's notes\n");
    ASSERT_EQ(::chown(target.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
    const std::string name = shared + "/Ombrel.lock";
    ASSERT_EQ(::link(target.c_str(), name.c_str()), 0);
    const FileState before = StateOf(dir, target);
    const auto open = [&] {
      std::string why = "left from before";
      errno = 0;
      const FileDescriptor fd = OpenSharedFile(name, O_RDWR | O_CLOEXEC, &why, c.with);
      if (c.opened) return static_cast<bool>(fd) && why.empty();
      return !fd && errno == EMLINK && why == c.why;
    };
    if (c.asNobody) {
      EXPECT_EQ(testing::RunAsAnotherUser(open), testing::AnotherUserResult::kDone);
    } else {
      EXPECT_TRUE(open());
    }
    EXPECT_EQ(StateOf(dir, target), before);
  }
}

// Permissions are set only on a file made here. One found under the name,
// even this user's own and narrower than its folder (an earlier version made
// its files under the umask), is used as it is: neither widened nor emptied,
// whatever flags the caller passed.
TEST(SharedFileTest, AFileFoundUnderTheNameIsUsedAsItIs) {
  TempDir dir;
  const std::string shared = dir.File("shared");
  fs::create_directories(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
  const std::string path = dir.Write("shared/Ombrel.LOG", "an earlier run's lines\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  const FileState before = StateOf(dir, path);

  for (const int flags : {O_RDWR | O_CLOEXEC, O_WRONLY | O_APPEND | O_TRUNC | O_CLOEXEC}) {
    SCOPED_TRACE(flags);
    std::string why = "left from before";
    const FileDescriptor fd = OpenSharedFile(path, flags, &why);
    ASSERT_TRUE(fd) << std::strerror(errno);
    EXPECT_EQ(why, "");
    EXPECT_EQ(StateOf(dir, path), before);
    // The log's lines are appended, whoever else writes it.
    EXPECT_EQ(::fcntl(fd.get(), F_GETFL) & O_APPEND, flags & O_APPEND);
  }
}

// The open never waits, in case a FIFO has the name, but the descriptor
// given blocks as the caller asked: a file made or found alike.
TEST(SharedFileTest, TheDescriptorBlocksUnlessTheCallerAsksOtherwise) {
  TempDir dir;
  for (const bool existing : {false, true}) {
    for (const int nonblocking : {0, O_NONBLOCK}) {
      SCOPED_TRACE(std::string(existing ? "found" : "made") + (nonblocking ? ", O_NONBLOCK" : ""));
      const std::string path = dir.File("Ombrel.lock");
      fs::remove(path);
      if (existing) dir.Write("Ombrel.lock", "");
      const FileDescriptor fd = OpenSharedFile(path, O_RDWR | O_CLOEXEC | nonblocking);
      ASSERT_TRUE(fd) << std::strerror(errno);
      EXPECT_EQ(::fcntl(fd.get(), F_GETFL) & O_NONBLOCK, nonblocking);
      EXPECT_NE(::fcntl(fd.get(), F_GETFD) & FD_CLOEXEC, 0);
    }
  }
}

// Given the folder open, the file is made and found in that folder, by its
// plain name, whatever the folder's path gives meanwhile; the folder's bits
// are that folder's. A name that is no plain name is refused.
TEST(SharedFileTest, TheFileIsMadeAndFoundInTheFolderOpen) {
  TempDir dir;
  fs::create_directories(dir.File("shared"));
  ASSERT_EQ(::chmod(dir.File("shared").c_str(), 0777), 0);
  const FileDescriptor folder(::open(dir.File("shared").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(folder);
  fs::rename(dir.File("shared"), dir.File("moved"));
  fs::create_directories(dir.File("shared"));
  ASSERT_EQ(::chmod(dir.File("shared").c_str(), 0700), 0);

  const mode_t umask = ::umask(077);
  const FileDescriptor made = OpenSharedFile(folder.get(), "Ombrel.lock", O_RDWR | O_CLOEXEC, nullptr,
                                             SharedWith::kFolderWritersOnly);
  ::umask(umask);
  ASSERT_TRUE(made) << std::strerror(errno);
  EXPECT_EQ(StateOf(dir, dir.File("moved/Ombrel.lock")).mode, S_IFREG | 0666);
  EXPECT_FALSE(fs::exists(dir.File("shared/Ombrel.lock")));
  const FileDescriptor found = OpenSharedFile(folder.get(), "Ombrel.lock", O_RDWR | O_CLOEXEC);
  ASSERT_TRUE(found) << std::strerror(errno);
  struct stat one {};
  struct stat two {};
  ASSERT_EQ(::fstat(made.get(), &one), 0);
  ASSERT_EQ(::fstat(found.get(), &two), 0);
  EXPECT_EQ(one.st_ino, two.st_ino);

  for (const char* name : {"../Ombrel.lock", "sub/Ombrel.lock", "", ".."}) {
    SCOPED_TRACE(name);
    std::string why = "left from before";
    errno = 0;
    EXPECT_FALSE(OpenSharedFile(folder.get(), name, O_RDWR | O_CLOEXEC, &why));
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(why, "");
  }
  EXPECT_FALSE(fs::exists(dir.File("Ombrel.lock")));
}

// A lock made in a folder that let another user write it by its access
// control list inherits that user's entry from the folder's default list.
// Once the folder no longer lets them, the next open takes the entry away
// again, so the lock is the folder's writers' alone; a lock that has
// another name too is left as it is and refused.
TEST(SharedFileTest, ALocksAccessControlEntryBeyondItsFolderIsTakenAway) {
  OMBREL_REQUIRE_ANOTHER_USER();
  using namespace testing;
  const std::vector<AclEntry> letNobodyWrite = {
      {kAclOwner, 7}, {kAclUser, 7, kNobody}, {kAclOwningGroup, 5}, {kAclMask, 7}, {kAclOthers, 5}};
  for (const bool secondName : {false, true}) {
    SCOPED_TRACE(secondName ? "the lock with another name too" : "the lock with this one name");
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string shared = dir.File("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
    if (!SetAcl(shared, letNobodyWrite) || !SetAcl(shared, letNobodyWrite, true)) {
      ASSERT_EQ(errno, ENOTSUP) << std::strerror(errno);
      GTEST_SKIP() << "the temporary folder's file system keeps no access control lists";
    }
    const std::string lock = shared + "/Ombrel.lock";
    const auto open = [&](std::string* why = nullptr) {
      return OpenSharedFile(lock, O_RDWR | O_CLOEXEC, why, SharedWith::kFolderWritersOnly);
    };
    const auto nobodyOpens = [&] {
      return RunAsAnotherUser([&] { return static_cast<bool>(FileDescriptor(::open(lock.c_str(), O_RDWR))); });
    };
    ASSERT_TRUE(open());
    EXPECT_EQ(nobodyOpens(), AnotherUserResult::kDone) << "the folder lets nobody write: so does its lock";
    if (secondName) {
      ASSERT_EQ(::link(lock.c_str(), dir.File("second").c_str()), 0);
    }

    // The folder tightened: no list, only its owner writes.
    ASSERT_EQ(::removexattr(shared.c_str(), "system.posix_acl_access"), 0);
    ASSERT_EQ(::removexattr(shared.c_str(), "system.posix_acl_default"), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0755), 0);
    std::string why;
    errno = 0;
    const FileDescriptor again = open(&why);
    if (secondName) {
      EXPECT_FALSE(again);
      EXPECT_EQ(errno, EMLINK);
      EXPECT_EQ(why, "it has another name too (a hard link) and gives more than its folder allows");
      EXPECT_EQ(nobodyOpens(), AnotherUserResult::kDone) << "a refused lock is left as it is";
      continue;
    }
    EXPECT_TRUE(again) << why;
    EXPECT_EQ(nobodyOpens(), AnotherUserResult::kFailed);
    // Nobody's entry goes; the rest of the list stays as it was.
    const std::vector<AclEntry> left = {{kAclOwner, 6}, {kAclOwningGroup, 0}, {kAclMask, 6}, {kAclOthers, 0}};
    EXPECT_EQ(AclOf(lock), left);
  }
}

// With a list, a folder's group bits show its mask, not what its group may
// do: the lock gives the folder's group what the list's group entry lets
// that group do in the folder, and a named user what the list lets them,
// never more. Here the folder's group (nogroup, which nobody's processes
// hold) may only read the folder, and user 4242 may write it; user 4343,
// whom the folder's default list may still name, may not. A lock found is
// never widened.
TEST(SharedFileTest, ALockGivesNoGroupOrUserMoreThanTheFolderListGivesThem) {
  OMBREL_REQUIRE_ANOTHER_USER();
  using namespace testing;
  const std::vector<AclEntry> folderList = {
      {kAclOwner, 7}, {kAclUser, 7, 4242}, {kAclOwningGroup, 5}, {kAclMask, 7}, {kAclOthers, 5}};
  const std::vector<AclEntry> alsoNaming4343 = {{kAclOwner, 7},      {kAclUser, 7, 4242}, {kAclUser, 7, 4343},
                                                {kAclOwningGroup, 5}, {kAclMask, 7},       {kAclOthers, 5}};
  const std::vector<AclEntry> only4242 = {
      {kAclOwner, 6}, {kAclUser, 7, 4242}, {kAclOwningGroup, 0}, {kAclMask, 6}, {kAclOthers, 0}};
  struct Case {
    const char* what;
    std::vector<AclEntry> folderDefault;  // none when empty
    std::vector<AclEntry> lockFound;      // a lock of this user's there already, 0660 root:nogroup; none when empty
    std::vector<AclEntry> lockAfter;      // none when empty: the bits alone
    mode_t modeAfter;
  };
  const Case cases[] = {
      {"a lock made where the folder has no default list", {}, {}, {}, 0600},
      {"a lock made inheriting the folder's default list", folderList, {}, only4242, 0660},
      {"the same, the default list naming a user the folder does not let write", alsoNaming4343, {}, only4242,
       0660},
      {"this user's lock found with such a list",
       {},
       {{kAclOwner, 6}, {kAclUser, 7, 4242}, {kAclUser, 7, 4343}, {kAclOwningGroup, 4}, {kAclMask, 6},
        {kAclOthers, 0}},
       only4242,
       0660},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string shared = dir.File("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
    ASSERT_EQ(::chown(shared.c_str(), 0, kNobody), 0);
    if (!SetAcl(shared, folderList) || (!c.folderDefault.empty() && !SetAcl(shared, c.folderDefault, true))) {
      ASSERT_EQ(errno, ENOTSUP) << std::strerror(errno);
      GTEST_SKIP() << "the temporary folder's file system keeps no access control lists";
    }
    const std::string lock = shared + "/Ombrel.lock";
    if (!c.lockFound.empty()) {
      dir.Write("shared/Ombrel.lock", "");
      ASSERT_EQ(::chown(lock.c_str(), 0, kNobody), 0);
      ASSERT_TRUE(SetAcl(lock, c.lockFound)) << std::strerror(errno);
    }

    std::string why;
    ASSERT_TRUE(OpenSharedFile(lock, O_RDWR | O_CLOEXEC, &why, SharedWith::kFolderWritersOnly)) << why;
    EXPECT_EQ(AclOf(lock), c.lockAfter);
    EXPECT_EQ(StateOf(dir, lock).mode, S_IFREG | c.modeAfter);
    for (const int flags : {O_RDWR, O_RDONLY}) {
      EXPECT_EQ(RunAsAnotherUser([&] { return static_cast<bool>(FileDescriptor(::open(lock.c_str(), flags))); }),
                AnotherUserResult::kFailed)
          << "a member of the folder's group opens the lock, flags " << flags;
    }
  }
}

// A lock's list is judged as its bits are, by whose the lock is and how
// many names it has: one of this user's own with this one name loses what
// gives beyond its folder and keeps the rest; one with another name too
// is left as it is and refused when it lets anyone write it whom the
// folder does not; another user's is used as it is, unless its list lets
// a user or group write it whom the folder does not, which it is refused
// for, and refused for its second name whatever its list.
TEST(SharedFileTest, ALocksListIsJudgedByWhoseItIsAndItsOtherNames) {
  OMBREL_REQUIRE_ANOTHER_USER();
  using namespace testing;
  const std::vector<AclEntry> folderLets4242 = {
      {kAclOwner, 7}, {kAclUser, 7, 4242}, {kAclOwningGroup, 5}, {kAclMask, 7}, {kAclOthers, 5}};
  // The same entry, but the mask takes its write away.
  const std::vector<AclEntry> folderMasks4242 = {
      {kAclOwner, 7}, {kAclUser, 7, 4242}, {kAclOwningGroup, 5}, {kAclMask, 5}, {kAclOthers, 5}};
  const std::vector<AclEntry> within = {
      {kAclOwner, 6}, {kAclUser, 6, 4242}, {kAclOwningGroup, 0}, {kAclMask, 6}, {kAclOthers, 0}};
  const std::vector<AclEntry> beyond = {{kAclOwner, 6},      {kAclUser, 6, 4242}, {kAclUser, 6, 4343},
                                        {kAclOwningGroup, 0}, {kAclMask, 6},       {kAclOthers, 0}};
  const std::vector<AclEntry> groupBeyond = {
      {kAclOwner, 6}, {kAclUser, 6, 4242}, {kAclOwningGroup, 0}, {kAclGroup, 6, 4343}, {kAclMask, 6}, {kAclOthers, 0}};
  const std::vector<AclEntry> ownerOnly = {{kAclOwner, 6}, {kAclOwningGroup, 0}, {kAclMask, 6}, {kAclOthers, 0}};
  const char* kSecondName = "it has another name too (a hard link)";
  const char* kWider = "it has another name too (a hard link) and gives more than its folder allows";
  const char* kOthers = "it gives another user more than its folder allows (an access control list)";
  struct Case {
    const char* what;
    std::vector<AclEntry> folder;
    uid_t owner;
    bool secondName;
    std::vector<AclEntry> lock;
    int error;        // 0 when opened
    const char* why;  // when refused
    std::vector<AclEntry> after;
  };
  const Case cases[] = {
      {"this user's, within its folder", folderLets4242, 0, false, within, 0, "", within},
      {"this user's, naming a user beyond it", folderLets4242, 0, false, beyond, 0, "", within},
      {"this user's, naming a group beyond it", folderLets4242, 0, false, groupBeyond, 0, "", within},
      {"this user's, where the folder's mask forbids the user it names", folderMasks4242, 0, false, within, 0, "",
       ownerOnly},
      {"this user's with another name, within", folderLets4242, 0, true, within, 0, "", within},
      {"this user's with another name, beyond", folderLets4242, 0, true, beyond, EMLINK, kWider, beyond},
      {"this user's with another name, where the mask forbids", folderMasks4242, 0, true, within, EMLINK, kWider,
       within},
      {"another user's, within", folderLets4242, kNobody, false, within, 0, "", within},
      {"another user's, beyond", folderLets4242, kNobody, false, beyond, EPERM, kOthers, beyond},
      {"another user's, naming a group beyond it", folderLets4242, kNobody, false, groupBeyond, EPERM, kOthers,
       groupBeyond},
      {"another user's with another name", folderLets4242, kNobody, true, within, EMLINK, kSecondName, within},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string shared = dir.File("shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
    if (!SetAcl(shared, c.folder)) {
      ASSERT_EQ(errno, ENOTSUP) << std::strerror(errno);
      GTEST_SKIP() << "the temporary folder's file system keeps no access control lists";
    }
    const std::string lock = dir.Write("shared/Ombrel.lock", "");
    ASSERT_EQ(::chown(lock.c_str(), c.owner, c.owner), 0);
    ASSERT_TRUE(SetAcl(lock, c.lock)) << std::strerror(errno);
    if (c.secondName) {
      ASSERT_EQ(::link(lock.c_str(), dir.File("second").c_str()), 0);
    }

    std::string why = "left from before";
    errno = 0;
    const FileDescriptor fd = OpenSharedFile(lock, O_RDWR | O_CLOEXEC, &why, SharedWith::kFolderWritersOnly);
    const int error = errno;
    EXPECT_EQ(static_cast<bool>(fd), c.error == 0);
    if (c.error != 0) {
      EXPECT_EQ(error, c.error) << std::strerror(error);
    }
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(AclOf(lock), c.after);
  }
}

}  // namespace
}  // namespace ombrel
