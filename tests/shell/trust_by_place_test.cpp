// What the whole step in this window does with a symbolic link of the user's
// own that another user who may write a shared order program's folder could
// have put where it stands: a second name of it, or the link itself moved
// there. A name's owner is not who put it there: such a link is not
// followed, and the box or the log says why. A link of the user's that no
// one else could have put there is followed as ever.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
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

const std::string kPrivatePhoto = "\xFF\xD8\xFF\xE0 the user's private photo";
const std::string kTheirPhoto = "\xFF\xD8\xFF\xE0 another user's genuine photo";
// The user's private alias file: a tag no report of the order's reads, so
// that a step that took it runs on as with the shared one.
const std::string kPrivateAliases = "PRIVATECLIENT = SUBJECT\\PRIVATE\n";

// A shared order program's folder whose every folder any user may write
// (Kestrov/, Pix/, XML/ and Alias/ sticky), two envelopes in XML/ (one
// sending the front photo of an order naming front.jpg and street.jpg, one
// sending the order alone, whose photos are looked for in Pix/), another
// user's folder beside them, and a private folder of the user's that no one
// else may enter: a private photo, a private folder of photos, a private
// envelope and a private alias file, each the user's alone.
//
// Every test runs as root and again as an ordinary user: the files are laid
// by root, root's are then given to that user, and the step and what is
// looked at after it run as that user (support/ordinary_user.h).
class TrustByPlaceTest : public testing::ReachableTemporaryFolder,
                         public KilledStepTest,
                         public ::testing::WithParamInterface<RunsAs> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to lay another user's files and the user's links";
    if (const std::string why = testing::WhyNotRunAs(GetParam()); !why.empty()) GTEST_SKIP() << why;
    ASSERT_NO_FATAL_FAILURE(ShareThePictureFolder());
    for (const std::string& folder : {kestrovDir, pix_, xml_, alias_}) ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
    secret_ = dirs.Write("private/secret.jpg", kPrivatePhoto);
    privatePhotos_ = dirs.File("private/Photos");
    dirs.Write("private/Photos/street.jpg", kPrivatePhoto);
    EnvelopeBuilder secret;
    secret.Add("ORDER.XML", "OADI/XML", "", Order("Private Client"));
    secret.Add("front.jpg", "IMAGE/JPG", "SUBJECT FRONT", kPrivatePhoto);
    privateEnvelope_ = dirs.File("private/own.env");
    secret.Write(privateEnvelope_);
    privateAliases_ = dirs.Write("private/global.ali", kPrivateAliases);
    sharedAliases_ = dirs.Read(alias_ + "/global.ali");
    for (const std::string& file : {secret_, privatePhotos_ + "/street.jpg", privateEnvelope_, privateAliases_}) {
      ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    }
    for (const std::string& folder : {privatePhotos_, dirs.File("private")}) {
      ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    }
    theirs_ = kestrovDir + "/bshare";
    fs::create_directories(theirs_);
    Own(theirs_);

    EnvelopeBuilder withPhoto;
    withPhoto.Add("ORDER.XML", "OADI/XML", "", Order("Shared Client"));
    withPhoto.Add("front.jpg", "IMAGE/JPG", "SUBJECT FRONT", kFront);
    envelope_ = xml_ + "/order.env";
    withPhoto.Write(envelope_);
    EnvelopeBuilder orderAlone;
    orderAlone.Add("ORDER.XML", "OADI/XML", "", Order("Shared Client"));
    orderAlone_ = xml_ + "/alone.env";
    orderAlone.Write(orderAlone_);
  }


  // The user's own link to target, kept in the user's private folder, given
  // a second name at name. Made here by root on the other user's behalf:
  // where fs.protected_hardlinks is 0, the kernel's own default, that user
  // may give anyone's link a second name in a folder they may write, and
  // the link, with both names, stays the user's.
  void SecondNameOfTheUsersLink(const std::string& target, const std::string& name) {
    const std::string link = dirs.File("private/link" + std::to_string(++links_));
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
    ASSERT_EQ(::linkat(AT_FDCWD, link.c_str(), AT_FDCWD, name.c_str(), 0), 0) << name;
    struct stat status {};
    ASSERT_EQ(::lstat(name.c_str(), &status), 0);
    ASSERT_TRUE(S_ISLNK(status.st_mode)) << name;
    ASSERT_EQ(status.st_uid, 0U);
    ASSERT_EQ(status.st_nlink, 2U);
  }

  void AsTheUser(const std::function<void()>& checks) { As(GetParam(), checks); }

  // A link of the user's own to one of the user's private files or folders,
  // standing where another user could have put it, and what the step does
  // with it: a photo is left out of the report, as one the picture folder
  // does not hold, with no box, and the log says why; the picture folder,
  // the alias file or the envelope stops the step with the box that names
  // it, and the log says why.
  struct Refused {
    const char* what;
    std::string target;      // the link's text
    std::string name;        // where it stands
    std::string envelope;    // the envelope the user picks
    std::string reportName;  // "" for a step that stops before its Save dialog
    std::vector<ShownBox> boxes;
    std::string logged;  // a line the step adds to the log; "" for none
  };

  std::vector<Refused> RefusedCases() const {
    const std::string misplaced = " is a symbolic link in a folder another user may write";
    const std::string aliases = alias_ + "/global.ali";
    const std::string envelope = xml_ + "/ROOT.env";
    return {
        {"as a photo", secret_, pix_ + "/front.jpg", orderAlone_, "PHOTO.RPT", {},
         "Photo " + pix_ + "/front.jpg not attached: it" + misplaced},
        {"as the picture folder", privatePhotos_, pix_, envelope_, "",
         {{"Error 70 in Open:\nCannot give names in " + pix_ + "/: " + pix_ + misplaced, MsgButtons::kRetryCancel,
           MsgIcon::kInformation, "Ombrel"}},
         "Cannot give names in " + pix_ + "/: " + pix_ + misplaced},
        {"as the alias file", privateAliases_, aliases, envelope_, "",
         {{"Can't find alias file.", MsgButtons::kOk, MsgIcon::kCritical, "Ombrel"}},
         "Cannot read the alias file: Path/File access error: " + aliases + misplaced},
        {"as the envelope", privateEnvelope_, envelope, envelope, "",
         {{"Invalid envelope file\n" + envelope, MsgButtons::kOk, MsgIcon::kInformation, "Ombrel"}},
         "Invalid envelope file: " + envelope + ": it" + misplaced},
    };
  }

  // The step on c's envelope with c's link laid: it did what c says, and
  // nothing private was read, placed or unpacked. Then the link goes, and
  // the picture folder, if the link stood for it, is made again with
  // pixMode.
  void ExpectRefused(const Refused& c, mode_t pixMode = 01777) {
    AsTheUser([&] { ExpectStepRefused(c); });
    fs::remove(c.name);
    if (c.name == pix_) {
      fs::create_directories(pix_);
      ASSERT_EQ(::chmod(pix_.c_str(), pixMode), 0);
    }
    if (c.name == alias_ + "/global.ali") {
      ASSERT_TRUE(std::ofstream(c.name, std::ios::binary) << sharedAliases_);
    }
    ExpectNothingPrivateShared();
  }

  void ExpectStepRefused(const Refused& c) {
    for (const ShownBox& box : c.boxes) {
      ui.AnswerBox(box.buttons == MsgButtons::kOk ? MsgResult::kOk : MsgResult::kCancel);
    }
    const long before = c.logged.empty() ? 0 : LogLinesSaying(c.logged);
    // Where a step gets to its Save dialog, another user reads the shared
    // folders meanwhile.
    ui.onDialog = [&](testing::ShownDialog::Kind kind) {
      if (kind == testing::ShownDialog::kSave) ExpectNothingPrivateShared();
    };
    if (c.reportName.empty()) {
      EXPECT_EQ(Stopped(c.envelope), c.boxes);
    } else {
      const auto [boxes, report] = Convert(c.envelope, c.reportName);
      EXPECT_EQ(boxes, c.boxes);
      ASSERT_TRUE(report.has_value());
      EXPECT_EQ(ImagesOf(*report), Images{});
    }
    if (!c.logged.empty()) {
      EXPECT_EQ(LogLinesSaying(c.logged), before + 1);
    }
    // Only the envelopes in XML/, and in Pix/ only the link: nothing of an
    // envelope is left placed.
    std::vector<std::string> xml{"alone.env", "order.env"};
    if (c.name == c.envelope) xml.insert(xml.begin(), "ROOT.env");
    EXPECT_EQ(Listing(xml_), xml);
    if (c.name != pix_) {
      EXPECT_EQ(Listing(pix_), c.name == pix_ + "/front.jpg" ? std::vector<std::string>{"front.jpg"}
                                                            : std::vector<std::string>{});
    }
  }

  // Nothing of the user's private files stands in a shared folder (the
  // private photo, the private order or alias file, whether copied or
  // unpacked), and none of them was changed or added to.
  void ExpectNothingPrivateShared() {
    for (const std::string& folder : {pix_, xml_, alias_, theirs_}) {
      for (const std::string& name : Listing(folder)) {
        const std::string path = folder + "/" + name;
        if (fs::is_symlink(path) || !fs::is_regular_file(path)) continue;
        const std::string bytes = dirs.Read(path);
        for (const std::string& mark : {kPrivatePhoto, std::string("Private Client"), kPrivateAliases}) {
          EXPECT_EQ(bytes.find(mark), std::string::npos) << path;
        }
      }
    }
    EXPECT_EQ(Listing(privatePhotos_), std::vector<std::string>{"street.jpg"});
    EXPECT_EQ(dirs.Read(secret_), kPrivatePhoto);
  }

  const std::string pix_ = kestrovDir + "/Pix";
  const std::string xml_ = kestrovDir + "/XML";
  const std::string alias_ = kestrovDir + "/Alias";
  std::string secret_;
  std::string privatePhotos_;
  std::string privateEnvelope_;
  std::string privateAliases_;
  std::string sharedAliases_;
  std::string theirs_;
  std::string envelope_;
  std::string orderAlone_;
  int links_ = 0;
};

// A second name of the user's own link, to the user's private photo, folder,
// alias file or envelope, given in a sticky folder any user may write: the
// link is the user's, but another user may have given it that name.
TEST_P(TrustByPlaceTest, ASecondNameOfTheUsersLinkIsNotFollowed) {
  for (const Refused& c : RefusedCases()) {
    SCOPED_TRACE(c.what);
    fs::remove_all(c.name);
    ASSERT_NO_FATAL_FAILURE(SecondNameOfTheUsersLink(c.target, c.name));
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(c));
  }
}

// The user's own link, made in XML/, moved by another user into a folder
// any user may write without the sticky bit, where anyone may rename
// anyone's names: whoever's the link is, it is not followed there.
TEST_P(TrustByPlaceTest, TheUsersLinkMovedIntoAFolderWithoutTheStickyBitIsNotFollowed) {
  OMBREL_REQUIRE_ANOTHER_USER();
  for (const std::string& folder : {kestrovDir, pix_, xml_, alias_}) ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  const std::string made = xml_ + "/PRIV.lnk";
  for (const Refused& c : RefusedCases()) {
    SCOPED_TRACE(c.what);
    fs::remove_all(c.name);
    ASSERT_EQ(::symlink(c.target.c_str(), made.c_str()), 0);
    // Named from the order program's folder, which the other user enters.
    const std::string to = c.name.substr(kestrovDir.size() + 1);
    ASSERT_EQ(testing::RunAsAnotherUser([&] { return ::rename("XML/PRIV.lnk", to.c_str()) == 0; }, kestrovDir),
              testing::AnotherUserResult::kDone);
    struct stat moved {};
    ASSERT_EQ(::lstat(c.name.c_str(), &moved), 0);
    ASSERT_TRUE(S_ISLNK(moved.st_mode) && moved.st_uid == 0 && moved.st_nlink == 1);
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(c, 0777));
  }
}

// What no other user could have put where it stands is followed as ever:
// the user's own link as the picture folder in a folder only the user
// writes, or in a sticky one; and the user's own link from a sticky picture
// folder to another user's genuine photo, which is that user's to give.
TEST_P(TrustByPlaceTest, TheUsersLinkNoOneElseCouldHavePutThereIsFollowed) {
  const std::string photos = kestrovDir + "/Photos";
  const std::string theirPhoto = theirs_ + "/street.jpg";
  ASSERT_TRUE(std::ofstream(theirPhoto, std::ios::binary) << kTheirPhoto);
  Own(theirPhoto);
  struct Case {
    const char* what;
    mode_t kestrovMode;
    std::string link;  // where the user's link stands
    std::string text;  // its text
    Images images;
  };
  const Case cases[] = {
      {"the picture folder, in a folder only the user writes", 0755, pix_, "Photos", {{"SUB_1_3X5", kFront}}},
      {"the picture folder, in a sticky folder", 01777, pix_, "Photos", {{"SUB_1_3X5", kFront}}},
      {"another user's photo, from a sticky picture folder", 01777, pix_ + "/street.jpg", "../bshare/street.jpg",
       {{"SUB_1_3X5", kFront}, {"SUB_3_3X5", kTheirPhoto}}},
  };
  int reports = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(::chmod(kestrovDir.c_str(), c.kestrovMode), 0);
    const bool asPix = c.link == pix_;
    if (asPix) {
      fs::remove_all(pix_);
      fs::create_directories(photos);
    }
    fs::create_symlink(c.text, c.link);
    const std::string reportName = "KEPT" + std::to_string(++reports) + ".RPT";
    AsTheUser([&] {
      const auto [boxes, report] = Convert(envelope_, reportName);
      EXPECT_EQ(boxes, std::vector<ShownBox>{});
      ASSERT_TRUE(report.has_value());
      EXPECT_EQ(ImagesOf(*report), c.images);
      // The photo placed through the link went with the step.
      if (asPix) {
        EXPECT_EQ(Listing(photos), std::vector<std::string>{});
      }
    });
    fs::remove(c.link);
    if (asPix) {
      fs::remove_all(photos);
      fs::create_directories(pix_);
      ASSERT_EQ(::chmod(pix_.c_str(), 01777), 0);
    }
    EXPECT_EQ(dirs.Read(theirPhoto), kTheirPhoto);
  }
}

INSTANTIATE_TEST_SUITE_P(Users, TrustByPlaceTest, ::testing::Values(RunsAs::kRoot, RunsAs::kOrdinaryUser),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace ombrel
