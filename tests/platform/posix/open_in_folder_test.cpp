#include "platform/posix/open_in_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/posix/open_rules.h"
#include "platform/posix/pauses_for_tests.h"
#include "support/access_control_list.h"
#include "support/another_user.h"
#include "support/ordinary_user.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

using testing::kNobody;
using testing::RunsAs;
using testing::TempDir;

// Each test lays its files as root, and its checks run as root and again as
// an ordinary user (support/ordinary_user.h), to whom root's names are given
// first: "this user's" file, link or folder is whoever's runs the checks.
class OpenInFolderTest : public ::testing::TestWithParam<RunsAs> {
 protected:
  void SetUp() override {
    if (const std::string why = testing::WhyNotRunAs(GetParam()); !why.empty()) GTEST_SKIP() << why;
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

  // Runs checks as the test's user, once what they look at is laid; the
  // names in rootsStill stay root's.
  void AsTheUser(const std::function<void()>& checks, const std::vector<std::string>& rootsStill = {}) const {
    testing::GiveRootsNames(GetParam(), dir_.str());
    for (const std::string& name : rootsStill) {
      ASSERT_EQ(::lchown(dir_.File(name).c_str(), 0, 0), 0) << name;
    }
    testing::RunChecksAs(GetParam(), checks);
  }

  testing::ReachableTemporaryFolder reachable_;
  TempDir dir_;
  FileDescriptor folder_;
  std::string secret_;
};

// Whatever stands under the name, the open gives the file the rules take or
// refuses with the errno that says why, and the words for it; nothing of a
// refused file is handed over.
TEST_P(OpenInFolderTest, WhatStandsUnderTheNameIsJudgedOnTheDescriptor) {
  if (::geteuid() != 0) GTEST_SKIP() << "laying another user's files needs root";
  const OpenRule anyonesFile = open_rules::kOtherUsersRecordedFile.Within(64);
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
      {"another user's photo", [&] { dir_.Write("x", "jpeg"); Own("x", kNobody); }, anyonesFile, 0, ""},
      {"another user's link to a private file",
       [&] { ASSERT_EQ(::symlink(secret_.c_str(), x.c_str()), 0); Own("x", kNobody); }, anyonesFile, ELOOP,
       "is a symbolic link"},
      {"this user's own link, where links are not followed",
       [&] { ASSERT_EQ(::symlink(secret_.c_str(), x.c_str()), 0); }, anyonesFile, ELOOP, "is a symbolic link"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(x.c_str(), 0666), 0); }, anyonesFile, ENXIO, "is not a file"},
      {"a folder", [&] { ASSERT_EQ(::mkdir(x.c_str(), 0777), 0); }, anyonesFile, EISDIR, "is not a file"},
      {"a file past the bound", [&] { dir_.Write("x", std::string(65, 'j')); }, anyonesFile, EFBIG,
       "is 65 bytes, larger than the 64 bytes taken"},
      {"a file at the bound", [&] { dir_.Write("x", std::string(64, 'j')); }, anyonesFile, 0, ""},
      {"a sparse file of a terabyte", [&] {
         dir_.Write("x", "");
         ASSERT_EQ(::truncate(x.c_str(), off_t{1} << 40), 0);
       }, anyonesFile, EFBIG, "is 1099511627776 bytes, larger than the 64 bytes taken"},
      // One any user may write, so that a user who is not root opens it too:
      // what refuses it is whose it is.
      {"another user's file where only this user's is taken", [&] {
         dir_.Write("x", "r");
         ASSERT_EQ(::chmod(x.c_str(), 0666), 0);
         Own("x", kNobody);
       }, ownRecord, EPERM, "belongs to another user (uid 65534)"},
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
    AsTheUser([&] {
      const Opened opened = OpenInFolder(folder_.get(), "x", c.rule);
      if (c.error == 0) {
        EXPECT_TRUE(opened) << std::strerror(opened.error);
        return;
      }
      EXPECT_FALSE(opened);
      EXPECT_EQ(opened.error, c.error) << std::strerror(opened.error);
      EXPECT_EQ(opened.Why(c.rule), c.words);
    });
  }
}

// A device is judged before a byte of it is read: the descriptor is never
// handed over, so /dev/zero under a photo's name cannot be read without end.
TEST_P(OpenInFolderTest, ADeviceUnderTheNameIsRefusedBeforeAnythingIsRead) {
  const std::string x = dir_.File("x");
  if (::mknod(x.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) GTEST_SKIP() << "cannot make a device here";
  AsTheUser([&] {
    const Opened opened = OpenInFolder(folder_.get(), "x", open_rules::kPhoto);
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.error, ENXIO);
    EXPECT_EQ(opened.refusal, Refusal::kNotFile);
    EXPECT_TRUE(S_ISCHR(opened.status.st_mode));
  });
}

// The name is one plain name in the folder held: a path, "..", "" or "."
// for a file reach nothing, whatever they would name.
TEST_P(OpenInFolderTest, OnlyAPlainNameIsOpened) {
  dir_.Write("x", "r");
  AsTheUser([&] {
    for (const char* name : {"", ".", "..", "private/secret", "../x", "/etc/passwd"}) {
      SCOPED_TRACE(name);
      const Opened opened = OpenInFolder(folder_.get(), name, open_rules::kOtherUsersRecordedFile);
      EXPECT_FALSE(opened);
      EXPECT_EQ(opened.error, EINVAL);
      EXPECT_EQ(opened.refusal, Refusal::kNoPlainName);
    }
    EXPECT_TRUE(OpenInFolder(folder_.get(), ".", open_rules::kListing));
  });
}

// A descriptor handed over reads without waiting unless asked to, and a
// link of another user's is refused even when links of this user's are
// followed, when that user plants it themselves.
TEST_P(OpenInFolderTest, AnotherUsersPlantedLinkIsRefusedWhereOwnLinksAreFollowed) {
  OMBREL_REQUIRE_ANOTHER_USER();
  ASSERT_EQ(::chmod(dir_.str().c_str(), 0777), 0);
  const std::string x = dir_.File("x");
  const std::string target = secret_;
  const testing::AnotherUserResult planted =
      testing::RunAsAnotherUser([&] { return ::symlink(target.c_str(), x.c_str()) == 0; });
  if (planted == testing::AnotherUserResult::kCannotBecome) GTEST_SKIP() << "cannot become another user";
  ASSERT_EQ(planted, testing::AnotherUserResult::kDone);
  const OpenRule followOwn = open_rules::kOrderDocument;
  AsTheUser([&] {
    const Opened opened = OpenInFolder(folder_.get(), "x", followOwn);
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.error, ELOOP);
    ASSERT_TRUE(opened.linkOwner.has_value());
    EXPECT_EQ(*opened.linkOwner, kNobody);
  });

  std::filesystem::remove(x);
  dir_.Write("x", "r");
  AsTheUser([&] {
    const Opened fd = OpenInFolder(folder_.get(), "x", followOwn);
    ASSERT_TRUE(fd);
    EXPECT_EQ(::fcntl(fd.fd.get(), F_GETFL) & O_NONBLOCK, 0);
  });
}

// A link of this user's own is followed one name at a time, and every link
// on its way is judged as the one under the name: another user's link
// anywhere on it, to a file or to a folder, is refused and named with its
// place, so this user's link to a folder another user may write cannot be
// turned into a way to this user's private files.
TEST_P(OpenInFolderTest, EveryLinkOnAFollowedLinksWayIsJudged) {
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
    AsTheUser([&] {
      const Opened opened = OpenInFolder(folder_.get(), "x", c.rule);
      if (c.refusal == Refusal::kNone) {
        EXPECT_TRUE(opened) << std::strerror(opened.error);
        return;
      }
      EXPECT_FALSE(opened);
      EXPECT_EQ(opened.refusal, c.refusal);
      EXPECT_EQ(opened.error, ELOOP);
      if (c.refusal != Refusal::kLink) return;
      ASSERT_TRUE(opened.linkOwner.has_value());
      EXPECT_EQ(*opened.linkOwner, kNobody);
      if (*c.place != '\0') {
        EXPECT_EQ(opened.linkWay, c.place);
      }
      EXPECT_NE(opened.Why(c.rule).find("a symbolic link of another user (uid 65534)"), std::string::npos)
          << opened.Why(c.rule);
    });
  }
}

// A photo's second name is not read where another user may write its
// folder: that name may be any file the other user could link, this user's
// private ones too. Where only this user or root writes, it is read.
TEST_P(OpenInFolderTest, APhotosSecondNameIsReadOnlyWhereNoOtherUserWrites) {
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
    AsTheUser([&] {
      const Opened opened = OpenInFolder(pixFd.get(), "front.jpg", open_rules::kPhoto);
      EXPECT_EQ(static_cast<bool>(opened), c.read);
      if (!c.read) {
        EXPECT_EQ(opened.refusal, Refusal::kSecondName);
        EXPECT_EQ(opened.Why(open_rules::kPhoto), "has another name too (a hard link)");
      }
      // Found, not yet read: its names are judged when it is attached.
      EXPECT_TRUE(OpenInFolder(pixFd.get(), "front.jpg", open_rules::kPhotoLookedFor));
    });
  }
}

// The user's own link is followed only where no other user could have put
// it: where only this user or root writes, or in a sticky folder of this
// user's or root's, where a name is renamed or removed only by its owner
// or the folder's, and there only with this one name (another user may
// give anyone's link a second name in a folder they write). Another user
// who owns a folder, sticky or not, may rename any name in it. The same
// judgement holds for a link met on the way another link gives. Root's
// link in root's sticky folder is one no other user could have put there,
// for a user who is not root too.
TEST_P(OpenInFolderTest, ALinkIsFollowedOnlyWhereNoOtherUserCouldHavePutIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "laying another user's folders needs root";
  struct Case {
    const char* what;
    mode_t mode;  // of the folder "links", where the link "x" stands
    uid_t owner;  // the folder's
    bool secondName;
    bool followed;
    bool roots = false;  // the folder and the link stay root's whoever runs the checks
  };
  const Case cases[] = {
      {"a folder only this user writes", 0755, 0, false, true},
      {"the same, the link with another name too", 0755, 0, true, true},
      {"a folder any user writes", 0777, 0, false, false},
      {"a folder its group writes", 0775, 0, false, false},
      {"another user's folder", 0755, kNobody, false, false},
      {"a sticky folder any user writes", 01777, 0, false, true},
      {"the same, the link with another name too", 01777, 0, true, false},
      {"another user's sticky folder", 01777, kNobody, false, false},
      {"root's link in root's sticky folder any user writes", 01777, 0, false, true, true},
  };
  const std::string links = dir_.File("links");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"links", "second", "y"}) std::filesystem::remove_all(dir_.File(name));
    ASSERT_EQ(::mkdir(links.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(links.c_str(), c.mode), 0);
    ASSERT_EQ(::chown(links.c_str(), c.owner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::symlink(secret_.c_str(), dir_.File("links/x").c_str()), 0);
    if (c.secondName) {
      // A name of the link itself, as linkat gives without following it.
      ASSERT_EQ(::linkat(AT_FDCWD, dir_.File("links/x").c_str(), AT_FDCWD, dir_.File("second").c_str(), 0), 0);
    }
    // The link under the name asked, and as the last name of the way of
    // the user's own link "y" in a folder no one else writes.
    ASSERT_EQ(::symlink("links/x", dir_.File("y").c_str()), 0);
    const FileDescriptor linksFd(::open(links.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const struct Open {
      int folder;
      const char* name;
      const char* words;
    } opens[] = {
        {linksFd.get(), "x", "is a symbolic link in a folder another user may write"},
        {folder_.get(), "y", "is a symbolic link whose way passes a symbolic link another user may have put there: "
                             "links/x"},
    };
    AsTheUser([&] {
      for (const Open& open : opens) {
        SCOPED_TRACE(open.name);
        const Opened opened = OpenInFolder(open.folder, open.name, open_rules::kPhoto);
        EXPECT_EQ(static_cast<bool>(opened), c.followed) << std::strerror(opened.error);
        if (c.followed) continue;
        EXPECT_EQ(opened.refusal, Refusal::kLink);
        EXPECT_EQ(opened.Why(open_rules::kPhoto), open.words);
      }
    }, c.roots ? std::vector<std::string>{"links", "links/x"} : std::vector<std::string>{});
  }
}

// Another user who owns two sticky folders may rename this user's link
// from one to the other: the link is not followed where it lands, though
// it is this user's with one name, in a sticky folder.
TEST_P(OpenInFolderTest, ALinkTheStickyFoldersOwnerRenamedIsNotFollowed) {
  if (GetParam() != RunsAs::kRoot) GTEST_SKIP() << "runs its checks as nobody, a user who is not root, itself";
  OMBREL_REQUIRE_ANOTHER_USER();
  ASSERT_EQ(::chmod(dir_.str().c_str(), 0755), 0);
  for (const char* folder : {"Kestrov", "Pix"}) {
    ASSERT_EQ(::mkdir(dir_.File(folder).c_str(), 01777), 0);
    ASSERT_EQ(::chmod(dir_.File(folder).c_str(), 01777), 0);
    Own(folder, kNobody);
  }
  ASSERT_EQ(::symlink(secret_.c_str(), dir_.File("Kestrov/PRIV.env").c_str()), 0);
  ASSERT_EQ(testing::RunAsAnotherUser([] { return ::rename("Kestrov/PRIV.env", "Pix/front.jpg") == 0; }, dir_.str()),
            testing::AnotherUserResult::kDone);
  const FileDescriptor pix(::open(dir_.File("Pix").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  const Opened opened = OpenInFolder(pix.get(), "front.jpg", open_rules::kPhoto);
  EXPECT_FALSE(opened);
  EXPECT_EQ(opened.refusal, Refusal::kLink);
  EXPECT_EQ(opened.Why(open_rules::kPhoto), "is a symbolic link in a folder another user may write");
}

// For a user who is not root, a sticky folder's owner and this user are
// two: a link there is followed when it is this user's or the folder
// owner's, and the folder this user's or root's. Root's link in this
// user's sticky folder may have been moved in by anyone from a folder
// they write; in another user's, that user may have moved this user's.
TEST_P(OpenInFolderTest, InAStickyFolderALinkOfThisUsersOrTheFolderOwnersIsFollowed) {
  if (GetParam() != RunsAs::kRoot) GTEST_SKIP() << "runs its checks as nobody, a user who is not root, itself";
  OMBREL_REQUIRE_ANOTHER_USER();
  ASSERT_EQ(::chmod(dir_.str().c_str(), 0755), 0);
  const std::string photo = dir_.Write("public/photo.jpg", "a photo");
  ASSERT_EQ(::chmod(photo.c_str(), 0644), 0);
  struct Case {
    const char* what;
    uid_t folder;  // the sticky folder's owner
    uid_t link;    // the link's; this user is nobody
    bool followed;
  };
  const Case cases[] = {
      {"root's folder, this user's link", 0, kNobody, true},
      {"root's folder, root's link", 0, 0, true},
      {"this user's folder, this user's link", kNobody, kNobody, true},
      {"this user's folder, root's link", kNobody, 0, false},
      {"another user's folder, this user's link", 4242, kNobody, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir_.File("links"));
    ASSERT_EQ(::mkdir(dir_.File("links").c_str(), 01777), 0);
    ASSERT_EQ(::chmod(dir_.File("links").c_str(), 01777), 0);
    ASSERT_EQ(::symlink(photo.c_str(), dir_.File("links/x").c_str()), 0);
    Own("links", c.folder);
    Own("links/x", c.link);
    EXPECT_EQ(testing::RunAsAnotherUser([&] {
                const FileDescriptor links(::open("links", O_PATH | O_DIRECTORY | O_CLOEXEC));
                const Opened opened = OpenInFolder(links.get(), "x", open_rules::kPhoto);
                return static_cast<bool>(opened) == c.followed &&
                       (c.followed || opened.refusal == Refusal::kLink);
              }, dir_.str()),
              testing::AnotherUserResult::kDone);
  }
}

// As many links on one way as the kernel follows, and no more: a chain of
// 40 reaches the file, of 41 is refused, as is a loop.
TEST_P(OpenInFolderTest, NoMoreLinksAreFollowedThanTheKernelWould) {
  struct Case {
    int links;
    bool loop;  // the last link leads back to the first
    bool opened;
  };
  const Case cases[] = {{39, false, true}, {40, false, true}, {41, false, false}, {2, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.links) + (c.loop ? " in a loop" : ""));
    for (int i = 1; i <= 41; ++i) std::filesystem::remove(dir_.File("l" + std::to_string(i)));
    for (int i = 1; i <= c.links; ++i) {
      const std::string next = i < c.links ? "l" + std::to_string(i + 1) : c.loop ? "l1" : "private/secret";
      ASSERT_EQ(::symlink(next.c_str(), dir_.File("l" + std::to_string(i)).c_str()), 0);
    }
    AsTheUser([&] {
      const Opened opened = OpenInFolder(folder_.get(), "l1", open_rules::kPhoto);
      EXPECT_EQ(static_cast<bool>(opened), c.opened);
      if (!c.opened) {
        EXPECT_EQ(opened.refusal, Refusal::kTooManyLinks);
      }
    });
  }
}

// ".." in a link's text is the folder the way held before the one it
// stands in: "sub/.." is the folder the link stands in, not sub.
TEST_P(OpenInFolderTest, DotDotInALinksTextGoesBackOneFolder) {
  dir_.Write("sub/name", "in sub");
  dir_.Write("name", "beside sub");
  const std::string above = std::filesystem::path(dir_.path()).filename().string();
  struct Case {
    const char* text;
    OpenRule rule;
    const char* read;  // the file's bytes; "" for the folder asked in
  };
  const std::string upAndBack = "../" + above + "/name";
  const Case cases[] = {
      {"sub/..", open_rules::kHeldFolder, ""},
      {"sub/../", open_rules::kHeldFolder, ""},
      {"sub/../name", open_rules::kPhoto, "beside sub"},
      {"sub/../sub/name", open_rules::kPhoto, "in sub"},
      {upAndBack.c_str(), open_rules::kPhoto, "beside sub"},
  };
  struct stat asked {};
  ASSERT_EQ(::fstat(folder_.get(), &asked), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::filesystem::remove(dir_.File("x"));
    ASSERT_EQ(::symlink(c.text, dir_.File("x").c_str()), 0);
    AsTheUser([&] {
      const Opened opened = OpenInFolder(folder_.get(), "x", c.rule);
      ASSERT_TRUE(opened) << std::strerror(opened.error);
      if (*c.read == '\0') {
        EXPECT_EQ(opened.status.st_ino, asked.st_ino);
        return;
      }
      char bytes[32] = {};
      EXPECT_EQ(::read(opened.fd.get(), bytes, sizeof bytes - 1), static_cast<ssize_t>(std::strlen(c.read)));
      EXPECT_STREQ(bytes, c.read);
    });
  }
}

// Where the walk holds bshare/sub, another user exchanges sub with a
// folder of theirs in a sticky folder where this user keeps a private
// file of the same name as the one the link names: ".." still leads back
// to bshare, never to where the folder now stands.
std::string g_exchangeFrom, g_exchangeTo;
int g_foldersHeld = 0;

void ExchangeSubOnceHeld(StagingPause at) {
  if (at != StagingPause::kLinksFolderHeld || ++g_foldersHeld != 2) return;
  EXPECT_EQ(::renameat2(AT_FDCWD, g_exchangeFrom.c_str(), AT_FDCWD, g_exchangeTo.c_str(), RENAME_EXCHANGE), 0)
      << std::strerror(errno);
}

TEST_P(OpenInFolderTest, DotDotAfterAFolderOnTheWayIsMovedLeadsBackWhereTheWayCame) {
  dir_.Write("bshare/sub/unused", "");
  dir_.Write("bshare/front.jpg", "their photo");
  dir_.Write("sticky/theirs/unused", "");
  dir_.Write("sticky/front.jpg", "this user's private photo");
  ASSERT_EQ(::chmod(dir_.File("sticky").c_str(), 01777), 0);
  ASSERT_EQ(::chmod(dir_.File("sticky/front.jpg").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("bshare/sub/../front.jpg", dir_.File("x").c_str()), 0);
  g_exchangeFrom = dir_.File("bshare/sub");
  g_exchangeTo = dir_.File("sticky/theirs");
  g_foldersHeld = 0;
  AsTheUser([&] {
    SetStagingPauseHook(ExchangeSubOnceHeld);
    const Opened opened = OpenInFolder(folder_.get(), "x", open_rules::kPhoto);
    SetStagingPauseHook(nullptr);
    ASSERT_EQ(g_foldersHeld, 2);
    ASSERT_TRUE(std::filesystem::exists(dir_.File("sticky/theirs/sub")) ||
                std::filesystem::exists(dir_.File("sticky/theirs/unused")));
    ASSERT_TRUE(opened) << std::strerror(opened.error);
    char bytes[64] = {};
    ASSERT_GT(::read(opened.fd.get(), bytes, sizeof bytes - 1), 0);
    EXPECT_STREQ(bytes, "their photo");
  });
}

// Whether another user may write a folder is read from its access control
// list as the kernel checks it: a named user's or group's entry, and the
// owning group's, count only as far as the mask lets them write (with a
// list, the group bits show the mask, not the group's right), so a photo's
// second name is not read and the user's link is not followed only where
// one of them may write. A named entry of this user's own is no other
// user's, and a default list alone, which gives the folder's new files and
// folders their lists, lets no one write the folder.
TEST_P(OpenInFolderTest, AFoldersAccessControlListIsReadAsTheKernelChecksIt) {
  using namespace testing;
  struct Case {
    const char* what;
    std::vector<AclEntry> acl;
    bool asDefault;
    bool othersMayWrite;
  };
  const uint32_t self = testing::UidOf(GetParam());
  const Case cases[] = {
      {"a named user's entry",
       {{kAclOwner, 7}, {kAclUser, 7, kNobody}, {kAclOwningGroup, 5}, {kAclMask, 7}, {kAclOthers, 5}}, false, true},
      {"the same under a mask that forbids writing",
       {{kAclOwner, 7}, {kAclUser, 7, kNobody}, {kAclOwningGroup, 5}, {kAclMask, 5}, {kAclOthers, 5}}, false, false},
      {"a named group's entry",
       {{kAclOwner, 7}, {kAclOwningGroup, 5}, {kAclGroup, 7, kNobody}, {kAclMask, 7}, {kAclOthers, 5}}, false, true},
      {"the same under a mask that forbids writing",
       {{kAclOwner, 7}, {kAclOwningGroup, 5}, {kAclGroup, 7, kNobody}, {kAclMask, 5}, {kAclOthers, 5}}, false, false},
      {"the owning group's entry",
       {{kAclOwner, 7}, {kAclOwningGroup, 7}, {kAclMask, 7}, {kAclOthers, 5}}, false, true},
      {"the same under a mask that forbids writing",
       {{kAclOwner, 7}, {kAclOwningGroup, 7}, {kAclMask, 5}, {kAclOthers, 5}}, false, false},
      {"a mask that lets write over an owning group's entry that does not",
       {{kAclOwner, 7}, {kAclOwningGroup, 5}, {kAclMask, 7}, {kAclOthers, 5}}, false, false},
      {"a named entry of this user's own",
       {{kAclOwner, 7}, {kAclUser, 7, self}, {kAclOwningGroup, 5}, {kAclMask, 7}, {kAclOthers, 5}}, false, false},
      {"a default entry alone",
       {{kAclOwner, 7}, {kAclUser, 7, kNobody}, {kAclOwningGroup, 5}, {kAclMask, 7}, {kAclOthers, 5}}, true, false},
  };
  const std::string pix = dir_.File("pix");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(pix);
    ASSERT_EQ(::mkdir(pix.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(pix.c_str(), 0755), 0);
    if (!SetAcl(pix, c.acl, c.asDefault)) {
      ASSERT_EQ(errno, ENOTSUP) << std::strerror(errno);
      GTEST_SKIP() << "the temporary folder's file system keeps no access control lists";
    }
    dir_.Write("pix/front.jpg", "jpeg");
    ASSERT_EQ(::link(dir_.File("pix/front.jpg").c_str(), dir_.File("pix/second").c_str()), 0);
    ASSERT_EQ(::symlink(secret_.c_str(), dir_.File("pix/rear.jpg").c_str()), 0);
    const FileDescriptor pixFd(::open(pix.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    AsTheUser([&] {
      const Opened secondName = OpenInFolder(pixFd.get(), "front.jpg", open_rules::kPhoto);
      EXPECT_EQ(static_cast<bool>(secondName), !c.othersMayWrite);
      const Opened link = OpenInFolder(pixFd.get(), "rear.jpg", open_rules::kPhoto);
      EXPECT_EQ(static_cast<bool>(link), !c.othersMayWrite);
      if (c.othersMayWrite) {
        EXPECT_EQ(secondName.refusal, Refusal::kSecondName);
        EXPECT_EQ(link.Why(open_rules::kPhoto), "is a symbolic link in a folder another user may write");
      }
    });
  }
}

INSTANTIATE_TEST_SUITE_P(Users, OpenInFolderTest, ::testing::Values(RunsAs::kRoot, RunsAs::kOrdinaryUser),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace ombrel
