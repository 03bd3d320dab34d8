// The step's folders are the ones it opened when it took the lock, to its
// end. Another user who moves one of them away while the step runs, and
// puts something else under its name (a link to a folder of the user's that
// only the user may enter, a folder of their own photos), changes nothing
// the step does: it unpacks, reads the report's photos and deletes at its
// end in the folder it opened, and says in a box and the log that the name
// now gives another folder. Nothing there is taken or deleted. The step
// looks before it unpacks and before it deletes at its end: a folder swapped
// is told at the first of those looks that follows the swap.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "killed_step_fixture.h"
#include "platform/envelope/zip_envelope.h"
#include "support/another_user.h"
#include "support/envelope_builder.h"
#include "support/forwarding_envelope.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::AnotherUserResult;
using testing::EnvelopeBuilder;
using testing::ForwardingWorkspaceLock;
using testing::kFront;
using testing::KilledStepTest;
using testing::Listing;
using testing::RunAsAnotherUser;
using testing::ShownBox;
using testing::ShownDialog;

const std::string kTheirs = "\xFF\xD8\xFF\xE0 another user's photo";
const std::string kOwnOrder = "the user's own file, which no step may touch";

// The real envelope, which lets another user swap its folder just before it
// unpacks: after the step has taken its lock, opened its folders and looked
// at them once the names were recorded.
class SwappedBeforeUnpacking : public testing::ForwardingEnvelope {
 public:
  SwappedBeforeUnpacking(std::unique_ptr<Envelope> real, std::function<void()> swap)
      : ForwardingEnvelope(std::move(real)), swap_(std::move(swap)) {}
  bool ExtractTo(const std::string& folder, int32_t flags) override {
    swap_();
    return ForwardingEnvelope::ExtractTo(folder, flags);
  }

 private:
  std::function<void()> swap_;
};

// The real envelope, which lets another user act as it is opened: after
// the step has taken its lock and held its folders, before it records.
class ActedOnWhenOpened : public testing::ForwardingEnvelope {
 public:
  ActedOnWhenOpened(std::unique_ptr<Envelope> real, std::function<void()> act)
      : ForwardingEnvelope(std::move(real)), act_(std::move(act)) {}
  bool OpenEnvelope(const std::string& path) override {
    act_();
    return ForwardingEnvelope::OpenEnvelope(path);
  }

 private:
  std::function<void()> act_;
};

// The real workspace lock, which lets another user act once the step has
// recorded the names it will give: before the step looks at its folders
// for the first time, and before it unpacks.
class ActedOnOnceRecorded : public ForwardingWorkspaceLock {
 public:
  ActedOnOnceRecorded(std::unique_ptr<WorkspaceLock> real, std::function<void()> act)
      : ForwardingWorkspaceLock(std::move(real)), act_(std::move(act)) {}
  using ForwardingWorkspaceLock::Record;
  RecordNotes Record(const std::vector<RecordedFile>& files, const std::vector<std::string>& pendingIn,
                     const StepFolders& folders) override {
    RecordNotes notes = ForwardingWorkspaceLock::Record(files, pendingIn, folders);
    act_();
    return notes;
  }

 private:
  std::function<void()> act_;
};

enum class When { kOnceTheNamesAreRecorded, kBeforeUnpacking, kAtTheSaveDialog };
enum class PutInItsPlace { kLinkToTheUsersPrivateFolder, kTheirOwnPhotos };

struct Case {
  const char* what;
  const char* folder;  // the folder swapped, in Kestrov's folder
  const char* envelopeFolder;
  When when;
  PutInItsPlace put;
  // What happened, in its order: the swap, the box that tells it, the
  // unpacking and the Save dialog.
  const char* order;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class HeldFoldersTest : public KilledStepTest, public ::testing::WithParamInterface<Case> {
 protected:
  std::string Private() const { return dirs.File("private"); }

  // What another user does: folder moved away to "<folder>.moved", and in
  // its place a link to the user's private folder, or a folder of their own
  // photos under the names the order gives.
  void SwapAsAnotherUser(const std::string& folder, PutInItsPlace put) {
    swapped_ = RunAsAnotherUser([&] {
      if (::rename(folder.c_str(), (folder + ".moved").c_str()) != 0) return false;
      if (put == PutInItsPlace::kLinkToTheUsersPrivateFolder) return ::symlink(Private().c_str(), folder.c_str()) == 0;
      if (::mkdir(folder.c_str(), 0755) != 0) return false;
      for (const char* name : {"front.jpg", "street.jpg"}) {
        std::ofstream out(folder + "/" + name, std::ios::binary);
        if (!(out << kTheirs)) return false;
      }
      return true;
    });
  }

  AnotherUserResult swapped_ = AnotherUserResult::kFailed;
};

TEST_P(HeldFoldersTest, WhatIsSwappedInIsNeitherTakenNorTouched) {
  OMBREL_REQUIRE_ANOTHER_USER();
  const Case& c = GetParam();
  // A shared workspace, whose folders any user may rename; and a folder of
  // the user's own that no one else may enter, holding a file under the
  // name the order document takes.
  for (const std::string& folder : {dirs.path().string(), kestrovDir}) ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  fs::create_directories(Kestrov(c.envelopeFolder));
  dirs.Write("private/ORDER.XML", kOwnOrder);
  ASSERT_EQ(::chmod(Private().c_str(), 0700), 0);
  EnvelopeBuilder builder;
  builder.Add("ORDER.XML", "OADI/XML", "", Order("Held Folders"));
  builder.Add("front.jpg", "IMAGE/JPG", "SUBJECT FRONT", kFront);
  const std::string envelope = Kestrov(c.envelopeFolder) + "/order.env";
  builder.Write(envelope);
  const auto [cleanBoxes, cleanReport] = Convert(envelope, "CLEAN.RPT");
  ASSERT_TRUE(cleanBoxes.empty());
  ASSERT_TRUE(cleanReport.has_value());

  const std::string folder = Kestrov(c.folder);
  const std::string told = "The folder " + folder +
                           "/ was moved, replaced or deleted while this step worked in it. The step goes on in the "
                           "folder it opened; nothing is taken from, or deleted in, what has that name now.";
  std::vector<std::string> happened;
  bool done = false;
  const auto swapAt = [&](When when) {
    if (when != c.when || std::exchange(done, true)) return;
    SwapAsAnotherUser(folder, c.put);
    happened.push_back("swapped");
  };
  components.workspaceLockOverride = [&](std::unique_ptr<WorkspaceLock> real) {
    return std::make_unique<ActedOnOnceRecorded>(std::move(real), [&] { swapAt(When::kOnceTheNamesAreRecorded); });
  };
  components.envelopeOverride = [&](FileSystemObject& files) {
    return std::make_unique<SwappedBeforeUnpacking>(std::make_unique<ZipEnvelope>(files), [&] {
      swapAt(When::kBeforeUnpacking);
      happened.push_back("unpacking");
    });
  };
  ui.onDialog = [&](ShownDialog::Kind kind) {
    if (kind != ShownDialog::kSave) return;
    happened.push_back("Save dialog");
    swapAt(When::kAtTheSaveDialog);
  };
  ui.onBox = [&](const ShownBox& box) { happened.push_back(box.text == told ? "told" : box.text); };
  const auto [boxes, report] = Convert(envelope, "SWAPPED.RPT");
  if (swapped_ == AnotherUserResult::kCannotBecome) GTEST_SKIP() << "cannot act as another user";
  ASSERT_EQ(swapped_, AnotherUserResult::kDone);

  EXPECT_EQ(boxes, (std::vector<ShownBox>{{told, MsgButtons::kOk, MsgIcon::kInformation, kAppTitle}}));
  EXPECT_EQ(LogLinesSaying(told), 1);
  std::string order;
  for (const std::string& what : happened) order += (order.empty() ? "" : ", ") + what;
  EXPECT_EQ(order, c.order);
  // The report is the one the step makes on a clean workspace.
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(ImagesOf(*report), ImagesOf(*cleanReport));
  // What was put in the folder's place is as it was.
  if (c.put == PutInItsPlace::kLinkToTheUsersPrivateFolder) {
    EXPECT_EQ(Listing(Private()), std::vector<std::string>{"ORDER.XML"});
    EXPECT_EQ(dirs.Read("private/ORDER.XML"), kOwnOrder);
  } else {
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"front.jpg", "street.jpg"}));
    EXPECT_EQ(dirs.Read(folder + "/front.jpg"), kTheirs);
  }
  // And the step's documents are gone from the folder it held.
  for (const std::string& held : {Kestrov("XML"), Kestrov("Pix"), Kestrov(c.envelopeFolder)}) {
    const std::string now = held == folder ? held + ".moved" : held;
    std::vector<std::string> left = Listing(now);
    std::erase(left, "order.env");
    EXPECT_EQ(left, std::vector<std::string>{}) << now;
  }
}

// A shared order program's folder whose picture folder any user may write,
// and an envelope whose order names the front photo it sends.
class SharedPictureFolderTest : public KilledStepTest {
 protected:
  void SetUp() override {
    OMBREL_REQUIRE_ANOTHER_USER();
    ASSERT_NO_FATAL_FAILURE(ShareThePictureFolder());
  }

  // The envelope, its order of borrower's, in XML/.
  std::string Envelope(const std::string& borrower) const {
    EnvelopeBuilder builder;
    builder.Add("ORDER.XML", "OADI/XML", "", Order(borrower));
    builder.Add("front.jpg", "IMAGE/JPG", "SUBJECT FRONT", kFront);
    const std::string envelope = kestrovDir + "/XML/order.env";
    builder.Write(envelope);
    return envelope;
  }

  // What another user does: the step's photo moved aside, and a file of
  // theirs put under its name.
  AnotherUserResult SwapFront() const {
    return RunAsAnotherUser([&] {
      if (::rename(front.c_str(), (front + ".aside").c_str()) != 0) return false;
      std::ofstream out(front, std::ios::binary);
      return static_cast<bool>(out << kTheirs);
    });
  }

  const std::string front = kestrovDir + "/Pix/front.jpg";
};

// A photo the step placed, swapped in the shared picture folder before the
// translation looks for it (while a dialog of the translation is open, say):
// another user's file under its name is not the step's photo, and no
// report takes it; at the step's end it stays, and the step says so.
TEST_F(SharedPictureFolderTest, AnotherUsersFileUnderAPlacedPhotosNameIsNotTaken) {
  const std::string envelope = Envelope("Placed Photo");
  AnotherUserResult swapped = AnotherUserResult::kFailed;
  components.onReportDocument = [&] { swapped = SwapFront(); };
  ui.AnswerBox(MsgResult::kCancel);  // at the deletion, for their file
  const auto [boxes, report] = Convert(envelope, "SWAPPED.RPT");
  if (swapped == AnotherUserResult::kCannotBecome) GTEST_SKIP() << "cannot act as another user";
  ASSERT_EQ(swapped, AnotherUserResult::kDone);
  ASSERT_TRUE(report.has_value());
  for (const auto& [frame, bytes] : ImagesOf(*report)) EXPECT_NE(bytes, kTheirs) << frame;
  EXPECT_EQ(dirs.Read(front), kTheirs);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().text, "Error 58 in Open:\nFile already exists: " + front);
}

// The same swap a moment later, after the translation has found the step's
// photo under its name and before the report attaches it: the report takes
// the file the step placed, never what the name gives, so the frame holds
// the envelope's photo and their file is in no frame. At its end the step
// leaves their file, and says so.
TEST_F(SharedPictureFolderTest, AnotherUsersFileSwappedInOnceThePhotoIsFoundIsNotTaken) {
  const std::string envelope = Envelope("Found Photo");
  std::optional<AnotherUserResult> swapped;
  components.onAddImage = [&] {
    if (!swapped) swapped = SwapFront();
  };
  ui.AnswerBox(MsgResult::kCancel);  // at the deletion, for their file
  const auto [boxes, report] = Convert(envelope, "SWAPPED.RPT");
  if (swapped == AnotherUserResult::kCannotBecome) GTEST_SKIP() << "cannot act as another user";
  ASSERT_EQ(swapped, AnotherUserResult::kDone);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(ImagesOf(*report), (Images{{"SUB_1_3X5", kFront}}));
  EXPECT_EQ(dirs.Read(front), kTheirs);
  ASSERT_EQ(boxes.size(), 1U);
  EXPECT_EQ(boxes[0].text, "Error 58 in Open:\nFile already exists: " + front);
}

// Another user who, during the Open dialog, moves the picture folder aside
// and links its name to a folder of theirs that they may read, then puts the
// real one back as the envelope is opened: the link is on the way when the
// step holds its folders, so the step stops there with the box that names
// it. Nothing is placed in their folder (which the report would then take
// its photos from), nor in the real one.
TEST_F(SharedPictureFolderTest, AnotherUsersLinkWhenTheFoldersAreHeldStopsTheStep) {
  const std::string envelope = Envelope("Linked Pix");
  const std::string pix = kestrovDir + "/Pix";
  const std::string theirs = dirs.File("theirs");
  AnotherUserResult linked = AnotherUserResult::kFailed;
  std::optional<AnotherUserResult> putBack;
  ui.onDialog = [&](ShownDialog::Kind kind) {
    if (kind != ShownDialog::kOpen) return;
    linked = RunAsAnotherUser([&] {
      return ::mkdir(theirs.c_str(), 0777) == 0 && ::chmod(theirs.c_str(), 0777) == 0 &&
             ::rename(pix.c_str(), (pix + ".aside").c_str()) == 0 && ::symlink(theirs.c_str(), pix.c_str()) == 0;
    });
  };
  components.envelopeOverride = [&](FileSystemObject& files) {
    return std::make_unique<ActedOnWhenOpened>(std::make_unique<ZipEnvelope>(files), [&] {
      putBack = RunAsAnotherUser(
          [&] { return ::unlink(pix.c_str()) == 0 && ::rename((pix + ".aside").c_str(), pix.c_str()) == 0; });
    });
  };
  ui.AnswerDialog(envelope);
  ui.AnswerBox(MsgResult::kCancel);  // the box that names the link
  Program().Open_Click();
  EXPECT_TRUE(ui.AllAnswersUsed());
  if (linked == AnotherUserResult::kCannotBecome) GTEST_SKIP() << "cannot act as another user";
  ASSERT_EQ(linked, AnotherUserResult::kDone);

  EXPECT_EQ(ui.boxes, (std::vector<ShownBox>{{"Error 70 in Open:\nCannot give names in " + pix + "/: " + pix +
                                               " is a symbolic link of another user (uid 65534)",
                                           MsgButtons::kRetryCancel, MsgIcon::kInformation, "Ombrel"}}));
  EXPECT_FALSE(putBack.has_value()) << "the step went on to open the envelope";
  EXPECT_EQ(Listing(theirs), std::vector<std::string>{});
  EXPECT_EQ(Listing(pix + ".aside"), std::vector<std::string>{});
  EXPECT_EQ(Listing(kestrovDir + "/XML"), std::vector<std::string>{"order.env"});
}

// Another user who renames the order program's folder once the step has
// taken its lock, and makes another under its name with its XML/ and Pix/:
// the step holds its folders from the folder the lock opened, not from what
// the name gives by then. It converts the envelope there as on a clean
// workspace, tells that each folder was moved, and leaves their folders as
// they made them. (The envelope lies outside the workspace, and is reached
// by its path; the alias file is read from the Alias/ folder held, and that
// folder is told moved too.)
TEST_F(SharedPictureFolderTest, TheFoldersAreHeldFromTheFolderTheLockOpened) {
  fs::create_directories(dirs.File("envelopes"));
  const std::string envelope = dirs.File("envelopes/order.env");
  fs::rename(Envelope("Renamed Workspace"), envelope);
  const auto [cleanBoxes, cleanReport] = Convert(envelope, "CLEAN.RPT");
  ASSERT_TRUE(cleanBoxes.empty());
  ASSERT_TRUE(cleanReport.has_value());

  const std::string moved = kestrovDir + ".moved";
  std::optional<AnotherUserResult> renamed;
  components.onWorkspaceLockTaken = [&] {
    if (renamed) return;
    renamed = RunAsAnotherUser([&] {
      if (::rename(kestrovDir.c_str(), moved.c_str()) != 0 || ::mkdir(kestrovDir.c_str(), 0777) != 0) return false;
      for (const char* folder : {"/XML", "/Pix", "/Alias"}) {
        if (::mkdir((kestrovDir + folder).c_str(), 0777) != 0) return false;
      }
      fs::copy_file(moved + "/Alias/global.ali", kestrovDir + "/Alias/global.ali");
      return true;
    });
  };
  const auto [boxes, report] = Convert(envelope, "RENAMED.RPT");
  if (renamed == AnotherUserResult::kCannotBecome) GTEST_SKIP() << "cannot act as another user";
  ASSERT_EQ(renamed, AnotherUserResult::kDone);

  std::vector<ShownBox> told;
  for (const std::string& folder :
       {kestrovDir + "/", kestrovDir + "/XML/", kestrovDir + "/Pix/", kestrovDir + "/Alias/"}) {
    told.push_back({"The folder " + folder +
                        " was moved, replaced or deleted while this step worked in it. The step goes on in the "
                        "folder it opened; nothing is taken from, or deleted in, what has that name now.",
                    MsgButtons::kOk, MsgIcon::kInformation, kAppTitle});
  }
  EXPECT_EQ(boxes, told);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(ImagesOf(*report), ImagesOf(*cleanReport));
  EXPECT_EQ(Listing(kestrovDir), (std::vector<std::string>{"Alias", "Pix", "XML"}));
  EXPECT_EQ(Listing(kestrovDir + "/XML"), std::vector<std::string>{});
  EXPECT_EQ(Listing(kestrovDir + "/Pix"), std::vector<std::string>{});
  EXPECT_EQ(Listing(moved + "/XML"), std::vector<std::string>{});
  EXPECT_EQ(Listing(moved + "/Pix"), std::vector<std::string>{});
  EXPECT_EQ(Listing(dirs.File("envelopes")), std::vector<std::string>{"order.env"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldFoldersTest,
    ::testing::Values(
        Case{"XML/ swapped for a link to the user's private folder at the Save dialog", "XML", "XML",
             When::kAtTheSaveDialog, PutInItsPlace::kLinkToTheUsersPrivateFolder,
             "unpacking, Save dialog, swapped, told"},
        Case{"Pix/ swapped for another user's photos at the Save dialog", "Pix", "XML", When::kAtTheSaveDialog,
             PutInItsPlace::kTheirOwnPhotos, "unpacking, Save dialog, swapped, told"},
        Case{"the envelope's folder swapped for a link to the user's private folder before unpacking", "Orders",
             "Orders", When::kBeforeUnpacking, PutInItsPlace::kLinkToTheUsersPrivateFolder,
             "swapped, unpacking, Save dialog, told"},
        Case{"XML/ swapped for a link to the user's private folder once the names are recorded", "XML", "XML",
             When::kOnceTheNamesAreRecorded, PutInItsPlace::kLinkToTheUsersPrivateFolder,
             "swapped, told, unpacking, Save dialog"},
        Case{"Pix/ swapped for another user's photos once the names are recorded", "Pix", "XML",
             When::kOnceTheNamesAreRecorded, PutInItsPlace::kTheirOwnPhotos, "swapped, told, unpacking, Save dialog"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace ombrel
