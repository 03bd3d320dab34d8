// A file of another user's under a name the step needs, holding the very
// bytes of the document that name is for: the step never takes it for its
// own document. It is never renamed or deleted; the step stops with "File
// already exists" naming it. Whether it was there before the step or put
// there in place of the step's own file while the step ran (in a shared,
// non-sticky folder anyone may rename in), and wherever the step meets it:
// unpacking, placing, or deleting at the end.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/main_form.h"
#include "shell_fixture.h"
#include "support/another_user.h"
#include "support/envelope_builder.h"

namespace ombrel {
namespace {

using testing::AnotherUserResult;
using testing::EnvelopeBuilder;
using testing::RunAsAnotherUser;
using testing::ShellTest;

constexpr char kPhotoBytes[] = "the photo's bytes";

// Where another user's copy of the photo is met, and when it comes.
enum class When {
  kBeforeTheStep,     // there when the envelope is picked
  kAtTheFirstBox,     // put there at the step's first error box, before Retry
  kDuringTranslation  // put there while the order is translated
};

struct Case {
  const char* what;
  When when;
  const char* planted;  // relative to Kestrov's folder
  // Whether the user's own file of other bytes is in Pix/ before the step,
  // so that the photo's move stops at a box first (it is removed then).
  bool ownFileInPix;
  // Whether the step stops in the unpacking (its own box, the log saying
  // why) rather than at an error box naming the planted file.
  bool unpacking;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class AnotherUsersFileTest : public ShellTest, public ::testing::WithParamInterface<Case> {
 protected:
  // Another user writes path, in place of whatever is there: as in a shared
  // folder that any user may write and whose files any may rename.
  static void PlantAsAnotherUser(const std::string& path) {
    const AnotherUserResult result = RunAsAnotherUser([&] {
      ::unlink(path.c_str());
      std::ofstream out(path, std::ios::binary);
      out << kPhotoBytes;
      return static_cast<bool>(out.flush());
    });
    ASSERT_EQ(result, AnotherUserResult::kDone);
  }
};

TEST_P(AnotherUsersFileTest, IsNeverTakenForTheStepsDocument) {
  OMBREL_REQUIRE_ANOTHER_USER();
  const Case& c = GetParam();
  // A shared workspace: another user reaches it, and may write and rename
  // in its folders.
  for (const std::string& folder : {dirs.path().string(), kestrovDir}) ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  for (const char* folder : {"XML", "Pix"}) ASSERT_EQ(::chmod(Kestrov(folder).c_str(), 0777), 0);
  Main& main = StartedMain();
  EnvelopeBuilder builder;
  builder.Add("main.xml", "OADI/XML", "", "<ORDER/>").guid = "{ORDER}";
  builder.Add("front.jpg", "IMAGE/JPG", "", kPhotoBytes).guid = "{PHOTO}";
  const std::string envelope = Kestrov("XML/order.env");
  builder.Write(envelope);
  ui.AnswerDialog(envelope);
  const std::string planted = Kestrov(c.planted);
  if (c.when == When::kBeforeTheStep) PlantAsAnotherUser(planted);
  if (c.ownFileInPix) dirs.Write("kestrov/Pix/front.jpg", "the user's own photo");
  ui.onBox = [&](const testing::ShownBox&) {
    if (c.when != When::kAtTheFirstBox || ui.boxes.size() != 1) return;
    PlantAsAnotherUser(planted);
    ::unlink(Kestrov("Pix/front.jpg").c_str());
  };
  onTranslate = [&](const testing::ObservingEngine::Call&) {
    if (c.when == When::kDuringTranslation) PlantAsAnotherUser(planted);
  };
  if (c.ownFileInPix) ui.AnswerBox(MsgResult::kRetry);
  ui.AnswerBox(c.unpacking ? MsgResult::kOk : MsgResult::kCancel);
  main.Open_Click();

  ASSERT_FALSE(ui.boxes.empty());
  if (c.unpacking) {
    EXPECT_EQ(ui.boxes.back().text, "Unable to unpack envelope file\n" + envelope);
    const std::vector<std::string> log = LogTexts();
    EXPECT_EQ(log.back(), "! File already exists: " + planted +
                              " belongs to another user (uid 65534); it is left as it is");
  } else {
    EXPECT_EQ(ui.boxes.back().text, "Error 58 in Open:\nFile already exists: " + planted);
  }
  // Theirs, as they left it, where they left it; and never the report's.
  struct stat status {};
  ASSERT_EQ(::lstat(planted.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, testing::kNobody);
  EXPECT_EQ(dirs.Read("kestrov/" + std::string(c.planted)), kPhotoBytes);
  if (planted != Kestrov("Pix/front.jpg")) {
    EXPECT_FALSE(std::filesystem::exists(Kestrov("Pix/front.jpg")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnotherUsersFileTest,
    ::testing::Values(
        Case{"under the photo's entry name, before the step", When::kBeforeTheStep, "XML/{PHOTO}.jpg", false, true},
        Case{"under the photo's name in XML/, before the step", When::kBeforeTheStep, "XML/front.jpg", false, false},
        Case{"in place of the renamed photo, before its move to Pix/", When::kAtTheFirstBox, "XML/front.jpg", true,
             false},
        Case{"in place of the photo in Pix/, before the deletion at the end", When::kDuringTranslation,
             "Pix/front.jpg", false, false}));

}  // namespace
}  // namespace ombrel
