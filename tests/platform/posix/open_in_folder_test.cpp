#include "platform/posix/open_in_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "support/another_user.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

using testing::kNobody;
using testing::TempDir;

class OpenInFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = FileDescriptor(::open(dir_.str().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(folder_);
    // A private file elsewhere, as root's own: what a planted link would
    // hand over.
    secret_ = dir_.Write("private/secret", "root's secret");
    ASSERT_EQ(::chmod(dir_.File("private").c_str(), 0700), 0);
  }

  // Makes name owned by uid, not following a link.
  void Own(const std::string& name, uid_t uid) const {
    ASSERT_EQ(::lchown(dir_.File(name).c_str(), uid, static_cast<gid_t>(-1)), 0) << name;
  }

  TempDir dir_;
  FileDescriptor folder_;
  std::string secret_;
};

// Whatever stands under the name, the open gives the file the rules take or
// refuses with the errno that says why, and the words for it; nothing of a
// refused file is handed over.
TEST_F(OpenInFolderTest, WhatStandsUnderTheNameIsJudgedOnTheDescriptor) {
  if (::geteuid() != 0) GTEST_SKIP() << "laying another user's files needs root";
  const OpenRules anyonesPhoto{OpenKind::kFile, OpenOwner::kAnyUser, OpenAccess::kRead, 64, false, false, false};
  const OpenRules ownRecord{OpenKind::kFile, OpenOwner::kThisUser, OpenAccess::kReadWrite,
                            UINT64_MAX, true, false, false};
  const OpenRules heldFolder{OpenKind::kFolder, OpenOwner::kAnyUser, OpenAccess::kPathOnly,
                             UINT64_MAX, false, true, false};
  struct Case {
    const char* what;
    std::function<void()> lay;  // lays "x"
    OpenRules rules;
    int error;  // 0: opened
    const char* words;
  };
  const std::string x = dir_.File("x");
  const Case cases[] = {
      {"another user's photo", [&] { dir_.Write("x", "jpeg"); Own("x", kNobody); }, anyonesPhoto, 0, ""},
      {"another user's link to a private file",
       [&] { ASSERT_EQ(::symlink(secret_.c_str(), x.c_str()), 0); Own("x", kNobody); }, anyonesPhoto, ELOOP,
       "is a symbolic link"},
      {"this user's own link, where links are not followed",
       [&] { ASSERT_EQ(::symlink(secret_.c_str(), x.c_str()), 0); }, anyonesPhoto, ELOOP, "is a symbolic link"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(x.c_str(), 0666), 0); }, anyonesPhoto, ENXIO, "is not a file"},
      {"a folder", [&] { ASSERT_EQ(::mkdir(x.c_str(), 0777), 0); }, anyonesPhoto, EISDIR, "is not a file"},
      {"a file past the bound", [&] { dir_.Write("x", std::string(65, 'j')); }, anyonesPhoto, EFBIG,
       "is 65 bytes, larger than the 64 bytes taken"},
      {"a file at the bound", [&] { dir_.Write("x", std::string(64, 'j')); }, anyonesPhoto, 0, ""},
      {"a sparse file of a terabyte", [&] {
         dir_.Write("x", "");
         ASSERT_EQ(::truncate(x.c_str(), off_t{1} << 40), 0);
       }, anyonesPhoto, EFBIG, "is 1099511627776 bytes, larger than the 64 bytes taken"},
      {"another user's file where only this user's is taken", [&] { dir_.Write("x", "r"); Own("x", kNobody); },
       ownRecord, EPERM, "belongs to another user (uid 65534)"},
      {"this user's file with a second name", [&] {
         dir_.Write("x", "r");
         ASSERT_EQ(::link(x.c_str(), dir_.File("y").c_str()), 0);
       }, ownRecord, EMLINK, "has another name too (a hard link)"},
      {"this user's own file", [&] { dir_.Write("x", "r"); }, ownRecord, 0, ""},
      {"another user's link to a folder", [&] {
         ASSERT_EQ(::symlink(dir_.File("private").c_str(), x.c_str()), 0);
         Own("x", kNobody);
       }, heldFolder, ELOOP, "is a symbolic link"},
      {"this user's own link to a folder, followed", [&] {
         ASSERT_EQ(::symlink("private", x.c_str()), 0);
       }, heldFolder, 0, ""},
      {"a file where a folder is wanted", [&] { dir_.Write("x", "r"); }, heldFolder, ENOTDIR, "is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(x);
    std::filesystem::remove(dir_.File("y"));
    c.lay();
    OpenedAs opened;
    errno = 0;
    const FileDescriptor fd = OpenInFolder(folder_.get(), "x", c.rules, &opened);
    if (c.error == 0) {
      EXPECT_TRUE(fd) << std::strerror(errno);
      continue;
    }
    const int error = errno;
    EXPECT_FALSE(fd);
    EXPECT_EQ(error, c.error) << std::strerror(error);
    EXPECT_EQ(RefusedAs(error, opened, c.rules), c.words);
  }
}

// A device is judged before a byte of it is read: the descriptor is never
// handed over, so /dev/zero under a photo's name cannot be read without end.
TEST_F(OpenInFolderTest, ADeviceUnderTheNameIsRefusedBeforeAnythingIsRead) {
  const std::string x = dir_.File("x");
  if (::mknod(x.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) GTEST_SKIP() << "cannot make a device here";
  const OpenRules photo{OpenKind::kFile, OpenOwner::kAnyUser, OpenAccess::kRead, UINT64_MAX, false, false, false};
  OpenedAs opened;
  EXPECT_FALSE(OpenInFolder(folder_.get(), "x", photo, &opened));
  EXPECT_EQ(errno, ENXIO);
  EXPECT_TRUE(S_ISCHR(opened.status.st_mode));
}

// The name is one plain name in the folder held: a path, "..", "" or "."
// for a file reach nothing, whatever they would name.
TEST_F(OpenInFolderTest, OnlyAPlainNameIsOpened) {
  dir_.Write("x", "r");
  const OpenRules file{OpenKind::kFile, OpenOwner::kAnyUser, OpenAccess::kRead, UINT64_MAX, false, false, false};
  for (const char* name : {"", ".", "..", "private/secret", "../x", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(OpenInFolder(folder_.get(), name, file));
    EXPECT_EQ(errno, EINVAL);
  }
  const OpenRules folder{OpenKind::kFolder, OpenOwner::kAnyUser, OpenAccess::kRead, UINT64_MAX, false, false, false};
  EXPECT_TRUE(OpenInFolder(folder_.get(), ".", folder));
}

// A descriptor handed over reads without waiting unless asked to, and a
// link of another user's is refused even when links of this user's are
// followed, when that user plants it themselves.
TEST_F(OpenInFolderTest, AnotherUsersPlantedLinkIsRefusedWhereOwnLinksAreFollowed) {
  ASSERT_EQ(::chmod(dir_.str().c_str(), 0777), 0);
  const std::string x = dir_.File("x");
  const std::string target = secret_;
  const testing::AnotherUserResult planted =
      testing::RunAsAnotherUser([&] { return ::symlink(target.c_str(), x.c_str()) == 0; });
  if (planted == testing::AnotherUserResult::kCannotBecome) GTEST_SKIP() << "cannot become another user";
  ASSERT_EQ(planted, testing::AnotherUserResult::kDone);
  const OpenRules followOwn{OpenKind::kFile, OpenOwner::kAnyUser, OpenAccess::kRead, UINT64_MAX, false, true, false};
  OpenedAs opened;
  EXPECT_FALSE(OpenInFolder(folder_.get(), "x", followOwn, &opened));
  EXPECT_EQ(errno, ELOOP);
  ASSERT_TRUE(opened.linkOwner.has_value());
  EXPECT_EQ(*opened.linkOwner, kNobody);

  std::filesystem::remove(x);
  dir_.Write("x", "r");
  const FileDescriptor fd = OpenInFolder(folder_.get(), "x", followOwn);
  ASSERT_TRUE(fd);
  EXPECT_EQ(::fcntl(fd.get(), F_GETFL) & O_NONBLOCK, 0);
}

}  // namespace
}  // namespace ombrel
