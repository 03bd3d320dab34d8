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

#include "platform/posix/open_rules.h"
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
  const OpenRule anyonesPhoto = open_rules::kMovedFile.Within(64);
  const OpenRule ownRecord = open_rules::kThisUsersRecord;
  const OpenRule heldFolder = open_rules::kHeldFolder;
  struct Case {
    const char* what;
    std::function<void()> lay;  // lays "x"
    OpenRule rule;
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
    const Opened opened = OpenInFolder(folder_.get(), "x", c.rule);
    if (c.error == 0) {
      EXPECT_TRUE(opened) << std::strerror(opened.error);
      continue;
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.error, c.error) << std::strerror(opened.error);
    EXPECT_EQ(opened.Why(c.rule), c.words);
  }
}

// A device is judged before a byte of it is read: the descriptor is never
// handed over, so /dev/zero under a photo's name cannot be read without end.
TEST_F(OpenInFolderTest, ADeviceUnderTheNameIsRefusedBeforeAnythingIsRead) {
  const std::string x = dir_.File("x");
  if (::mknod(x.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) GTEST_SKIP() << "cannot make a device here";
  const Opened opened = OpenInFolder(folder_.get(), "x", open_rules::kPhoto);
  EXPECT_FALSE(opened);
  EXPECT_EQ(opened.error, ENXIO);
  EXPECT_EQ(opened.refusal, Refusal::kNotFile);
  EXPECT_TRUE(S_ISCHR(opened.status.st_mode));
}

// The name is one plain name in the folder held: a path, "..", "" or "."
// for a file reach nothing, whatever they would name.
TEST_F(OpenInFolderTest, OnlyAPlainNameIsOpened) {
  dir_.Write("x", "r");
  for (const char* name : {"", ".", "..", "private/secret", "../x", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    const Opened opened = OpenInFolder(folder_.get(), name, open_rules::kMovedFile);
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.error, EINVAL);
    EXPECT_EQ(opened.refusal, Refusal::kNoPlainName);
  }
  EXPECT_TRUE(OpenInFolder(folder_.get(), ".", open_rules::kListing));
}

// A descriptor handed over reads without waiting unless asked to, and a
// link of another user's is refused even when links of this user's are
// followed, when that user plants it themselves.
TEST_F(OpenInFolderTest, AnotherUsersPlantedLinkIsRefusedWhereOwnLinksAreFollowed) {
  OMBREL_REQUIRE_ANOTHER_USER();
  ASSERT_EQ(::chmod(dir_.str().c_str(), 0777), 0);
  const std::string x = dir_.File("x");
  const std::string target = secret_;
  const testing::AnotherUserResult planted =
      testing::RunAsAnotherUser([&] { return ::symlink(target.c_str(), x.c_str()) == 0; });
  if (planted == testing::AnotherUserResult::kCannotBecome) GTEST_SKIP() << "cannot become another user";
  ASSERT_EQ(planted, testing::AnotherUserResult::kDone);
  const OpenRule followOwn = open_rules::kOrderDocument;
  const Opened opened = OpenInFolder(folder_.get(), "x", followOwn);
  EXPECT_FALSE(opened);
  EXPECT_EQ(opened.error, ELOOP);
  ASSERT_TRUE(opened.linkOwner.has_value());
  EXPECT_EQ(*opened.linkOwner, kNobody);

  std::filesystem::remove(x);
  dir_.Write("x", "r");
  const Opened fd = OpenInFolder(folder_.get(), "x", followOwn);
  ASSERT_TRUE(fd);
  EXPECT_EQ(::fcntl(fd.fd.get(), F_GETFL) & O_NONBLOCK, 0);
}

// A link of this user's own is followed one name at a time, and every link
// on its way is judged as the one under the name: another user's link
// anywhere on it, to a file or to a folder, is refused and named with its
// place, so this user's link to a folder another user may write cannot be
// turned into a way to this user's private files.
TEST_F(OpenInFolderTest, EveryLinkOnAFollowedLinksWayIsJudged) {
  if (::geteuid() != 0) GTEST_SKIP() << "laying another user's links needs root";
  const std::string abs = dir_.str();
  struct Case {
    const char* what;
    std::function<void()> lay;  // lays "x", this user's link, and what its way meets
    OpenRule rule;
    Refusal refusal;    // kNone: opened
    const char* place;  // where the refused link stands on the way
  };
  const auto link = [&](const std::string& target, const std::string& name, uid_t owner) {
    ASSERT_EQ(::symlink(target.c_str(), dir_.File(name).c_str()), 0) << name;
    Own(name, owner);
  };
  const auto othersFolder = [&] {
    std::filesystem::create_directories(dir_.File("bshare"));
    Own("bshare", kNobody);
  };
  const Case cases[] = {
      {"another user's link to a private file, the last name of the way", [&] {
         othersFolder();
         link(secret_, "bshare/front.jpg", kNobody);
         link("bshare/front.jpg", "x", 0);
       }, open_rules::kPhoto, Refusal::kLink, "bshare/front.jpg"},
      {"another user's link to a private folder, on the way", [&] {
         othersFolder();
         link(dir_.File("private"), "bshare/in", kNobody);
         link("bshare/in/secret", "x", 0);
       }, open_rules::kPhoto, Refusal::kLink, "bshare/in"},
      {"the same, the way going up and down again", [&] {
         othersFolder();
         link(dir_.File("private"), "bshare/in", kNobody);
         link("../" + std::filesystem::path(abs).parent_path().filename().string() + "/bshare/in/secret", "x", 0);
       }, open_rules::kEnvelope, Refusal::kLink, ""},
      {"the same, the way absolute", [&] {
         othersFolder();
         link(secret_, "bshare/front.jpg", kNobody);
         link(dir_.File("bshare/front.jpg"), "x", 0);
       }, open_rules::kAliasFile, Refusal::kLink, ""},
      {"another user's link behind a link of this user's", [&] {
         othersFolder();
         link(secret_, "bshare/front.jpg", kNobody);
         link("bshare", "mine", 0);
         link("mine/front.jpg", "x", 0);
       }, open_rules::kPhoto, Refusal::kLink, "mine/front.jpg"},
      {"a held folder, through another user's link to a folder", [&] {
         link(dir_.File("private"), "theirs", kNobody);
         link("theirs", "x", 0);
       }, open_rules::kHeldFolder, Refusal::kLink, "theirs"},
      {"this user's links to another user's photo, followed", [&] {
         othersFolder();
         dir_.Write("bshare/front.jpg", "jpeg");
         Own("bshare/front.jpg", kNobody);
         link("bshare", "mine", 0);
         link("mine/front.jpg", "x", 0);
       }, open_rules::kPhoto, Refusal::kNone, ""},
      {"this user's link to a folder, followed", [&] { link("private/", "x", 0); }, open_rules::kHeldFolder,
       Refusal::kNone, ""},
      {"a link that leads back to itself", [&] { link("x", "x", 0); }, open_rules::kPhoto,
       Refusal::kTooManyLinks, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"x", "bshare", "mine", "theirs"}) std::filesystem::remove_all(dir_.File(name));
    c.lay();
    const Opened opened = OpenInFolder(folder_.get(), "x", c.rule);
    if (c.refusal == Refusal::kNone) {
      EXPECT_TRUE(opened) << std::strerror(opened.error);
      continue;
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.refusal, c.refusal);
    EXPECT_EQ(opened.error, ELOOP);
    if (c.refusal != Refusal::kLink) continue;
    ASSERT_TRUE(opened.linkOwner.has_value());
    EXPECT_EQ(*opened.linkOwner, kNobody);
    if (*c.place != '\0') {
      EXPECT_EQ(opened.linkWay, c.place);
    }
    EXPECT_NE(opened.Why(c.rule).find("a symbolic link of another user (uid 65534)"), std::string::npos)
        << opened.Why(c.rule);
  }
}

// A photo's second name is not read where another user may write its
// folder: that name may be any file the other user could link, this user's
// private ones too. Where only this user or root writes, it is read.
TEST_F(OpenInFolderTest, APhotosSecondNameIsReadOnlyWhereNoOtherUserWrites) {
  struct Case {
    const char* what;
    mode_t mode;
    bool othersFolder;
    bool read;
  };
  const Case cases[] = {
      {"a folder anyone may write", 0777, false, false},
      {"a folder its group may write", 0775, false, false},
      {"another user's folder", 0755, true, false},
      {"this user's folder no one else writes", 0755, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.othersFolder && ::geteuid() != 0) continue;
    std::filesystem::remove_all(dir_.File("pix"));
    const std::string pix = dir_.File("pix");
    ASSERT_EQ(::mkdir(pix.c_str(), c.mode), 0);
    ASSERT_EQ(::chmod(pix.c_str(), c.mode), 0);
    dir_.Write("pix/front.jpg", "jpeg");
    ASSERT_EQ(::link(dir_.File("pix/front.jpg").c_str(), dir_.File("pix/second").c_str()), 0);
    if (c.othersFolder) Own("pix", kNobody);
    const FileDescriptor pixFd(::open(pix.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const Opened opened = OpenInFolder(pixFd.get(), "front.jpg", open_rules::kPhoto);
    EXPECT_EQ(static_cast<bool>(opened), c.read);
    if (!c.read) {
      EXPECT_EQ(opened.refusal, Refusal::kSecondName);
      EXPECT_EQ(opened.Why(open_rules::kPhoto), "has another name too (a hard link)");
    }
    // Found, not yet read: its names are judged when it is attached.
    EXPECT_TRUE(OpenInFolder(pixFd.get(), "front.jpg", open_rules::kPhotoLookedFor));
  }
}

}  // namespace
}  // namespace ombrel
