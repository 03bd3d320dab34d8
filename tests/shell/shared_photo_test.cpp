// What another user who may write a shared picture folder puts under a
// photo's name, through the whole step in this window: a symbolic link to
// the user's private file, a link to a device, a sparse file of a terabyte.
// None is ever read into a report. One under a name the order gives but the
// envelope did not send is left out as a photo that cannot be read (the log
// names one too large with its size); one swapped in for the step's photo
// at the Save dialog is never read: the report holds the step's photo.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "killed_step_fixture.h"
#include "support/another_user.h"
#include "support/envelope_builder.h"
#include "support/no_write_without_end.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::AnotherUserResult;
using testing::EnvelopeBuilder;
using testing::kFront;
using testing::KilledStepTest;
using testing::NoWriteWithoutEnd;
using testing::RunAsAnotherUser;
using testing::ShownBox;
using testing::ShownDialog;

const std::string kPrivate = "the user's private bytes";

// A shared order program's folder whose picture folder any user may write,
// an envelope sending the front photo of an order that names it and
// street.jpg, and a private file of the user's that no one else may read.
class SharedPhotoTest : public KilledStepTest {
 protected:
  void SetUp() override {
    OMBREL_REQUIRE_ANOTHER_USER();
    ASSERT_NO_FATAL_FAILURE(ShareThePictureFolder());
    secret_ = dirs.Write("private/secret.jpg", kPrivate);
    ASSERT_EQ(::chmod(secret_.c_str(), 0600), 0);
    ASSERT_EQ(::chmod(dirs.File("private").c_str(), 0700), 0);
    EnvelopeBuilder builder;
    builder.Add("ORDER.XML", "OADI/XML", "", Order("Shared Photo"));
    builder.Add("front.jpg", "IMAGE/JPG", "SUBJECT FRONT", kFront);
    envelope_ = kestrovDir + "/XML/order.env";
    builder.Write(envelope_);
  }

  // What another user puts under path: nothing read through it may reach a
  // report.
  struct Put {
    const char* what;
    std::function<bool(const std::string& path)> make;
    std::string logged;  // a log line saying so, when left out; "" for none
  };
  std::vector<Put> Puts() const {
    return {
        {"a link to the user's private file",
         [this](const std::string& path) { return ::symlink(secret_.c_str(), path.c_str()) == 0; }, ""},
        {"a link to /dev/zero", [](const std::string& path) { return ::symlink("/dev/zero", path.c_str()) == 0; },
         ""},
        {"a sparse file of a terabyte",
         [](const std::string& path) {
           // Not bound by the limit of the window it was forked from.
           rlimit limit{};
           ::getrlimit(RLIMIT_FSIZE, &limit);
           limit.rlim_cur = limit.rlim_max;
           ::setrlimit(RLIMIT_FSIZE, &limit);
           std::ofstream(path, std::ios::binary).close();
           return ::truncate(path.c_str(), off_t{1} << 40) == 0;
         },
         "Photo " + kestrovDir + "/Pix/street.jpg not attached: it is 1099511627776 bytes, larger than the "
                                 "67108864 bytes a photo may have"},
    };
  }

  std::string secret_;
  std::string envelope_;
  const std::string front = kestrovDir + "/Pix/front.jpg";
  const std::string street = kestrovDir + "/Pix/street.jpg";
};

// Put under street.jpg, which the order names and the envelope does not
// send, before the step: the report is written with the front photo only.
TEST_F(SharedPhotoTest, UnderANameTheOrderGivesItIsLeftOut) {
  for (const Put& put : Puts()) {
    SCOPED_TRACE(put.what);
    fs::remove(street);
    const AnotherUserResult planted = RunAsAnotherUser([&] { return put.make(street); });
    if (planted == AnotherUserResult::kCannotBecome) GTEST_SKIP() << "cannot act as another user";
    ASSERT_EQ(planted, AnotherUserResult::kDone);
    std::pair<std::vector<ShownBox>, std::optional<testing::WrittenReport>> result;
    {
      const NoWriteWithoutEnd bounded;
      result = Convert(envelope_, "PLANTED.RPT");
    }
    const auto& [boxes, report] = result;
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(ImagesOf(*report), (Images{{"SUB_1_3X5", kFront}}));
    if (!put.logged.empty()) {
      EXPECT_EQ(LogLinesSaying(put.logged), 1);
    }
  }
}

// Put under front.jpg at the Save dialog, the step's photo moved aside: the
// report is written with the photo the step placed, which it holds, and
// nothing of theirs. At the step's end the name holds their file, which
// stays, and the step says so.
TEST_F(SharedPhotoTest, SwappedInForTheStepsPhotoAtTheSaveDialogItIsNotRead) {
  for (const Put& put : Puts()) {
    SCOPED_TRACE(put.what);
    std::optional<AnotherUserResult> swapped;
    ui.onDialog = [&](ShownDialog::Kind kind) {
      if (kind != ShownDialog::kSave) return;
      swapped = RunAsAnotherUser([&] {
        return ::rename(front.c_str(), (front + ".aside").c_str()) == 0 && put.make(front);
      });
    };
    ui.AnswerBox(MsgResult::kCancel);  // at the deletion, for their file
    std::pair<std::vector<ShownBox>, std::optional<testing::WrittenReport>> result;
    {
      const NoWriteWithoutEnd bounded;
      result = Convert(envelope_, "SWAPPED.RPT");
    }
    const auto& [boxes, report] = result;
    if (swapped == AnotherUserResult::kCannotBecome) GTEST_SKIP() << "cannot act as another user";
    ASSERT_EQ(swapped, AnotherUserResult::kDone);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(ImagesOf(*report), (Images{{"SUB_1_3X5", kFront}}));
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].text, "Error 58 in Open:\nFile already exists: " + front);
    // What the other user put, and the step's photo, are left for them.
    fs::remove(front);
    fs::remove(front + ".aside");
    fs::remove(Report("SWAPPED.RPT"));
    ui.onDialog = nullptr;
  }
}

}  // namespace
}  // namespace ombrel
