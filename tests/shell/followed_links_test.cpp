// What another user who may write a shared order program's folder does to
// the way a link of this user's own leads, and to the files the step reads
// that it did not make (a photo, the envelope, the alias file), through the
// whole step in this window. A link of this user's is followed name by name,
// and another user's link anywhere on its way is refused as one under the
// name is; a photo's second name is not read there; the alias file is
// judged before a byte of it is read.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "killed_step_fixture.h"
#include "support/another_user.h"
#include "support/envelope_builder.h"
#include "support/ordinary_user.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::EnvelopeBuilder;
using testing::kFront;
using testing::KilledStepTest;
using testing::kNobody;
using testing::Listing;
using testing::RunsAs;
using testing::ShownBox;

const std::string kPrivate = "\xFF\xD8\xFF\xE0 the user's private photo";

// A shared order program's folder whose picture folder any user may write,
// both sticky (in a folder any user may write without the sticky bit, no
// link of the user's is followed at all), another user's folder beside it,
// an envelope sending the front photo of an order that names it and
// street.jpg, and a private folder of the user's that no one else may
// enter.
//
// Every test runs as root and again as an ordinary user: the files are laid
// by root, root's are then given to that user, and the step and what is
// looked at after it run as that user (support/ordinary_user.h).
class FollowedLinksTest : public testing::ReachableTemporaryFolder,
                          public KilledStepTest,
                          public ::testing::WithParamInterface<RunsAs> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to lay another user's files";
    if (const std::string why = testing::WhyNotRunAs(GetParam()); !why.empty()) GTEST_SKIP() << why;
    ASSERT_NO_FATAL_FAILURE(ShareThePictureFolder());
    for (const std::string& folder : {kestrovDir, kestrovDir + "/Pix"}) ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
    secret_ = dirs.Write("private/secret.jpg", kPrivate);
    ASSERT_EQ(::chmod(secret_.c_str(), 0600), 0);
    ASSERT_EQ(::chmod(dirs.File("private").c_str(), 0700), 0);
    theirs_ = kestrovDir + "/bshare";
    fs::create_directories(theirs_);
    Own(theirs_);
    EnvelopeBuilder builder;
    builder.Add("ORDER.XML", "OADI/XML", "", Order("Followed Link"));
    builder.Add("front.jpg", "IMAGE/JPG", "SUBJECT FRONT", kFront);
    envelope_ = kestrovDir + "/XML/order.env";
    builder.Write(envelope_);
  }

  // Another user's link at path to target.
  static void TheirLink(const std::string& target, const std::string& path) {
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0) << path;
    Own(path);
  }

  void AsTheUser(const std::function<void()>& checks) { As(GetParam(), checks); }

  std::string secret_;
  std::string theirs_;
  std::string envelope_;
  const std::string street = kestrovDir + "/Pix/street.jpg";
};

// The user's own link as a photo the order names, to a photo in another
// user's folder: that user makes the photo's name, or their folder's, a
// link to the user's private file. Left out as a photo that cannot be read,
// as their link under the photo's own name is.
TEST_P(FollowedLinksTest, AnotherUsersLinkOnTheWayOfThisUsersPhotoLinkIsNotFollowed) {
  struct Case {
    const char* what;
    const char* mine;  // the user's link's text
    std::function<void()> lay;
  };
  const Case cases[] = {
      {"their link as the photo", "../bshare/street.jpg", [&] { TheirLink(secret_, theirs_ + "/street.jpg"); }},
      {"their link as their folder", "../bshare/secret.jpg", [&] {
         fs::remove_all(theirs_);
         TheirLink(dirs.File("private"), theirs_);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(theirs_);
    fs::create_directories(theirs_);
    Own(theirs_);
    fs::remove(street);
    fs::create_symlink(c.mine, street);
    c.lay();
    AsTheUser([&] {
      const auto [boxes, report] = Convert(envelope_, "LINKED.RPT");
      EXPECT_TRUE(boxes.empty());
      ASSERT_TRUE(report.has_value());
      EXPECT_EQ(ImagesOf(*report), (Images{{"SUB_1_3X5", kFront}}));
    });
  }
}

// The same link, to another user's photo that the report takes, whose name
// that user makes a link to the user's private file while the Save dialog
// is open: the report's write follows the way again, refuses their link,
// and fails, as for a photo gone from its name.
TEST_P(FollowedLinksTest, AnotherUsersLinkPutOnTheWayAtTheSaveDialogFailsTheWrite) {
  if (GetParam() != RunsAs::kRoot) GTEST_SKIP() << "another user's link is laid while the step runs: only root can";
  const std::string theirPhoto = theirs_ + "/street.jpg";
  const std::string kTheirs = "\xFF\xD8\xFF\xE0 another user's photo";
  ASSERT_TRUE(std::ofstream(theirPhoto, std::ios::binary) << kTheirs);
  Own(theirPhoto);
  fs::create_symlink("../bshare/street.jpg", street);
  ui.onDialog = [&](testing::ShownDialog::Kind kind) {
    if (kind != testing::ShownDialog::kSave) return;
    fs::remove(theirPhoto);
    TheirLink(secret_, theirPhoto);
  };
  const std::string target = Report("SWAPPED.RPT");
  ui.AnswerBox(MsgResult::kOk);  // the write failed
  const auto [boxes, report] = Convert(envelope_, "SWAPPED.RPT");
  EXPECT_FALSE(report.has_value());
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(boxes, (std::vector<ShownBox>{{"Unable to write report file\n" + target, MsgButtons::kOk,
                                           MsgIcon::kCritical, "Ombrel"}}));
  EXPECT_EQ(LogLinesSaying("Read error: " + street), 1);
}

// A second name of the user's private file, in the picture folder any user
// may write: whoever made it, it is not read, and the box and the log name
// the photo and why. The rest of the report is written.
TEST_P(FollowedLinksTest, APhotosSecondNameIsNotReadWhereAnotherUserMayWrite) {
  ASSERT_EQ(::link(secret_.c_str(), street.c_str()), 0);
  AsTheUser([&] {
    ui.AnswerBox(MsgResult::kCancel);  // the photo that cannot be read
    const auto [boxes, report] = Convert(envelope_, "LINKED.RPT");
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(ImagesOf(*report), (Images{{"SUB_1_3X5", kFront}}));
    ASSERT_EQ(boxes.size(), 1U);
    const std::string why = "cannot attach the image file " + street + ": it has another name too (a hard link)";
    EXPECT_NE(boxes[0].text.find(why), std::string::npos) << boxes[0].text;
    EXPECT_EQ(LogLinesSaying(why), 1);
    EXPECT_EQ(dirs.Read("private/secret.jpg"), kPrivate);
  });
}

// The user's own link as the envelope, to one in another user's folder,
// which makes that name a link to the user's private envelope: the step
// stops with the box that names the link, and nothing of it is unpacked in
// the shared folders.
TEST_P(FollowedLinksTest, AnotherUsersLinkOnTheWayOfThisUsersEnvelopeLinkStopsTheStep) {
  const std::string privateEnvelope = dirs.File("private/own.env");
  fs::rename(envelope_, privateEnvelope);
  TheirLink(privateEnvelope, theirs_ + "/order.env");
  const std::string mine = kestrovDir + "/XML/ROOT.env";
  fs::create_symlink("../bshare/order.env", mine);
  AsTheUser([&] {
    ui.AnswerBox(MsgResult::kOk);
    const std::vector<ShownBox> boxes = Stopped(mine);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, "Invalid envelope file\n" + mine);
    EXPECT_EQ(LogLinesSaying("is a symbolic link whose way passes a symbolic link of another user (uid 65534): "
                             "../bshare/order.env"),
              1);
    EXPECT_EQ(Listing(kestrovDir + "/XML"), std::vector<std::string>{"ROOT.env"});
    EXPECT_EQ(Listing(kestrovDir + "/Pix"), std::vector<std::string>{});
  });
}

// The picture folder is the user's own link to a folder beside it, whose
// name another user makes a link to a folder of theirs: the step stops
// before it places anything, with the box that names the link.
TEST_P(FollowedLinksTest, AnotherUsersLinkOnTheWayOfAHeldFolderStopsTheStep) {
  const std::string pix = kestrovDir + "/Pix";
  fs::remove_all(pix);
  fs::create_symlink("Photos", pix);
  TheirLink(theirs_, kestrovDir + "/Photos");
  ASSERT_EQ(::chmod(theirs_.c_str(), 0777), 0);
  AsTheUser([&] {
    ui.AnswerBox(MsgResult::kCancel);
    const std::vector<ShownBox> boxes = Stopped(envelope_);
    EXPECT_EQ(boxes, (std::vector<ShownBox>{{"Error 70 in Open:\nCannot give names in " + pix + "/: " + pix +
                                                 " is a symbolic link whose way passes a symbolic link of another "
                                                 "user (uid 65534): Photos",
                                             MsgButtons::kRetryCancel, MsgIcon::kInformation, "Ombrel"}}));
    EXPECT_EQ(Listing(theirs_), std::vector<std::string>{});
    EXPECT_EQ(Listing(kestrovDir + "/XML"), std::vector<std::string>{"order.env"});
  });
}

// What another user may put as the alias file, or as its folder, in a
// shared order program's folder, or a second name they may give the user's
// own: judged before a byte is read, it cannot be read, the log says why,
// and the step stops as without an alias file.
TEST_P(FollowedLinksTest, AnotherUsersAliasFileIsJudgedBeforeItIsRead) {
  const std::string alias = kestrovDir + "/Alias";
  const std::string file = alias + "/global.ali";
  const std::string kept = dirs.Write("private/global.ali", "CITY = SUBJECT\\CITY\n");
  struct Case {
    const char* what;
    std::function<void()> lay;
    std::string logged;  // "" when the step stops before
    std::vector<ShownBox> boxes;
  };
  const ShownBox cannotFind{"Can't find alias file.", MsgButtons::kOk, MsgIcon::kCritical, "Ombrel"};
  const Case cases[] = {
      {"a sparse file of 512 MiB", [&] {
         fs::remove(file);
         std::ofstream(file, std::ios::binary).close();
         ASSERT_EQ(::truncate(file.c_str(), off_t{512} << 20), 0);
         Own(file);
       },
       "is 536870912 bytes, larger than the 1048576 bytes taken", {cannotFind}},
      {"a FIFO", [&] {
         fs::remove(file);
         ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0);
         Own(file);
       },
       "is not a file", {cannotFind}},
      // Made here by the user, as another user may where the kernel lets
      // anyone link a file they cannot write (fs.protected_hardlinks 0):
      // whoever made it, a second name is not read where others write.
      {"a second name of the user's private alias file, in an alias folder any user may write", [&] {
         ASSERT_EQ(::chmod(alias.c_str(), 0777), 0);
         fs::remove(file);
         ASSERT_EQ(::chmod(kept.c_str(), 0600), 0);
         ASSERT_EQ(::link(kept.c_str(), file.c_str()), 0);
       },
       "has another name too (a hard link)", {cannotFind}},
      {"a link as the alias folder, to the user's private folder", [&] {
         fs::remove_all(alias);
         TheirLink(dirs.File("private"), alias);
       },
       "",
       {{"Error 70 in Open:\nCannot give names in " + alias + "/: " + alias +
             " is a symbolic link of another user (uid 65534)",
         MsgButtons::kRetryCancel, MsgIcon::kInformation, "Ombrel"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.lay();
    AsTheUser([&] {
      for (std::size_t i = 0; i < c.boxes.size(); ++i) {
        ui.AnswerBox(c.boxes[i].buttons == MsgButtons::kOk ? MsgResult::kOk : MsgResult::kCancel);
      }
      const long before = LogLinesSaying("Cannot read the alias file: ");
      EXPECT_EQ(Stopped(envelope_), c.boxes);
      if (!c.logged.empty()) {
        EXPECT_EQ(LogLinesSaying("Cannot read the alias file: "), before + 1);
        EXPECT_EQ(LogLinesSaying(c.logged), 1);
      }
      EXPECT_EQ(Listing(kestrovDir + "/Pix"), std::vector<std::string>{});
    });
  }
}

INSTANTIATE_TEST_SUITE_P(Users, FollowedLinksTest, ::testing::Values(RunsAs::kRoot, RunsAs::kOrdinaryUser),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace ombrel
