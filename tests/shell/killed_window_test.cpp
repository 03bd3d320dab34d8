// A window killed at its Save dialog leaves its documents under their real
// names. The next window's step, on another envelope, must go as it goes on
// a clean workspace: the same boxes (none), a report holding only its own
// envelope's photos, and afterwards nothing of either envelope but the
// envelopes themselves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "killed_step_fixture.h"
#include "platform/workspace/record_file_name.h"
#include "platform/workspace/workspace_lock.h"
#include "support/another_user.h"
#include "support/envelope_builder.h"
#include "support/recorded_file.h"
#include "support/report_reader.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::EnvelopeBuilder;
using testing::KilledStepTest;
using testing::Listing;
using testing::ShownBox;
using testing::ShownDialog;
using testing::WrittenReport;

const std::string kDeadFront = "\xFF\xD8\xFF\xE0 the dead window's front photo";
const std::string kDeadStreet = "\xFF\xD8\xFF\xE0 the dead window's street photo";
const std::string kLiveFront = "\xFF\xD8\xFF\xE0 the live window's front photo";

// The envelope of the window that lives on: its order and a front photo.
void WriteLiveEnvelope(const std::string& path, const std::string& order) {
  EnvelopeBuilder live;
  live.Add("LIVE.XML", "OADI/XML", "", order);
  live.Add("front.jpg", "IMAGE/JPG", "SUBJECT FRONT", kLiveFront);
  live.Write(path);
}

struct KilledWindowCase {
  const char* what;
  bool deadFront;   // the dead window's envelope has a front photo (other bytes than the live one's)
  bool deadStreet;  // and a street photo, which the live window's envelope lacks
};
void PrintTo(const KilledWindowCase& c, std::ostream* out) { *out << c.what; }

class EnvelopeStepAfterAKilledWindowTest : public KilledStepTest,
                                           public ::testing::WithParamInterface<KilledWindowCase> {};

INSTANTIATE_TEST_SUITE_P(
    KilledWindow, EnvelopeStepAfterAKilledWindowTest,
    ::testing::Values(KilledWindowCase{"a street photo only the dead window's envelope carried", false, true},
                      KilledWindowCase{"a front photo of one name with other bytes", true, false},
                      KilledWindowCase{"both", true, true}),
    [](const ::testing::TestParamInfo<KilledWindowCase>& info) { return std::to_string(info.index); });

TEST_P(EnvelopeStepAfterAKilledWindowTest, TheNextStepGoesAsOnACleanWorkspace) {
  const KilledWindowCase& c = GetParam();
  SCOPED_TRACE(c.what);
  EnvelopeBuilder dead;
  dead.Add("DEAD.XML", "OADI/XML", "", Order("Dead Window"));
  if (c.deadFront) dead.Add("front.jpg", "IMAGE/JPG", "SUBJECT FRONT", kDeadFront);
  if (c.deadStreet) dead.Add("street.jpg", "IMAGE/JPG", "STREET", kDeadStreet);
  dead.Write(XmlDir() + "dead.env");
  WriteLiveEnvelope(XmlDir() + "live.env", Order("Live Window"));

  // What the live window's step does on a clean workspace.
  const auto [cleanBoxes, cleanReport] = Convert(XmlDir() + "live.env", "CLEAN.RPT");
  ASSERT_TRUE(cleanReport.has_value());
  ASSERT_NE(cleanReport->Image("SUB_1_3X5"), nullptr);
  EXPECT_EQ(cleanReport->Image("SUB_1_3X5")->bytes, kLiveFront);

  // The dead window left its documents under their names.
  KillAtItsSaveDialog(XmlDir() + "dead.env");
  EXPECT_FALSE(Listing(kestrovDir + "/Pix").empty());
  ASSERT_GT(Listing(kestrovDir + "/XML").size(), 2U);

  const auto [boxes, report] = Convert(XmlDir() + "live.env", "LIVE.RPT");
  ASSERT_NO_FATAL_FAILURE(ExpectAsOnACleanWorkspace(boxes, report, cleanBoxes, cleanReport));

  EXPECT_EQ(Listing(kestrovDir + "/XML"), (std::vector<std::string>{"dead.env", "live.env"}));
  EXPECT_EQ(Listing(kestrovDir + "/Pix"), std::vector<std::string>{});
  EXPECT_EQ(dirs.Read("kestrov/Ombrel.lock"), "");
  EXPECT_EQ(dirs.Read("kestrov/" + RecordFileName(::geteuid())), "");
  EXPECT_FALSE(fs::exists(Report("DEAD.RPT")));
  // The log says what was cleared; the user is told nothing.
  EXPECT_EQ(LogLinesSaying("did not finish"), 1);
}

// A photo another user's killed window left, under a name this window's
// order gives, that its writer could not have removed (a picture folder
// only root may write): it stays, the log says so, and this window's report
// holds no photo rather than theirs.
TEST_F(KilledStepTest, APhotoAnotherUsersStepLeftReachesNoReport) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
  WriteLiveEnvelope(XmlDir() + "live.env", Order("Live Window"));
  const auto [cleanBoxes, cleanReport] = Convert(XmlDir() + "live.env", "CLEAN.RPT");
  ASSERT_TRUE(cleanReport.has_value());

  const std::string pix = kestrovDir + "/Pix/";
  fs::create_directories(pix);
  ASSERT_EQ(::chmod(pix.c_str(), 0755), 0);
  const std::string street = pix + "street.jpg";
  ASSERT_NO_FATAL_FAILURE(testing::PlantAnotherUsersStep(kestrovDir, {{"Pix/street.jpg", kDeadStreet}}));

  const auto [boxes, report] = Convert(XmlDir() + "live.env", "LIVE.RPT");
  ASSERT_NO_FATAL_FAILURE(ExpectAsOnACleanWorkspace(boxes, report, cleanBoxes, cleanReport));
  EXPECT_TRUE(fs::exists(street));
  EXPECT_EQ(LogLinesSaying("Left " + street), 1);
}

// What another user does in an order program's folder anyone may write
// must switch off neither the lock nor the record that a window of this
// user's killed at its Save dialog leaves for the next window to clear.
class KilledWindowBesideAnotherUserTest : public KilledStepTest {
 protected:
  // A window on an envelope of the dead window's front and street photos,
  // killed at its Save dialog; then the live window's step, which goes as
  // it went on a clean workspace (cleanBoxes, cleanReport), leaves nothing
  // of either envelope but the envelopes, and logs once what it cleared.
  void KillADeadWindowThenConvertTheLiveOne(const std::vector<ShownBox>& cleanBoxes,
                                            const std::optional<WrittenReport>& cleanReport) {
    EnvelopeBuilder dead;
    dead.Add("DEAD.XML", "OADI/XML", "", Order("Dead Window"));
    dead.Add("front.jpg", "IMAGE/JPG", "SUBJECT FRONT", kDeadFront);
    dead.Add("street.jpg", "IMAGE/JPG", "STREET", kDeadStreet);
    dead.Write(XmlDir() + "dead.env");
    KillAtItsSaveDialog(XmlDir() + "dead.env");
    ASSERT_EQ(Listing(kestrovDir + "/Pix"), (std::vector<std::string>{"front.jpg", "street.jpg"}));

    const auto [boxes, report] = Convert(XmlDir() + "live.env", "LIVE.RPT");
    ASSERT_NO_FATAL_FAILURE(ExpectAsOnACleanWorkspace(boxes, report, cleanBoxes, cleanReport));
    EXPECT_EQ(Listing(kestrovDir + "/XML"), (std::vector<std::string>{"dead.env", "live.env"}));
    EXPECT_EQ(Listing(kestrovDir + "/Pix"), std::vector<std::string>{});
    EXPECT_EQ(LogLinesSaying("did not finish"), 1);
  }
};

// Another user who made this user's record's name first, in an order
// program's folder anyone may write, switches no record off: a window of
// this user's killed at its Save dialog was recorded under another name,
// and the next window clears what it left, so its report holds its own
// photos only. Each step's log names the file and its owner.
TEST_F(KilledWindowBesideAnotherUserTest, AnotherUsersFileUnderTheRecordsNameSwitchesNoRecordOff) {
  OMBREL_REQUIRE_ANOTHER_USER();
  ASSERT_EQ(::chmod(dirs.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(kestrovDir.c_str(), 0777), 0);
  const std::string taken = kestrovDir + "/" + RecordFileName(0);
  ASSERT_EQ(testing::RunAsAnotherUser([&] {
              const int fd = ::open(taken.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
              return fd >= 0 && ::close(fd) == 0;
            }),
            testing::AnotherUserResult::kDone);
  WriteLiveEnvelope(XmlDir() + "live.env", Order("Live Window"));
  const auto [cleanBoxes, cleanReport] = Convert(XmlDir() + "live.env", "CLEAN.RPT");
  ASSERT_TRUE(cleanReport.has_value());

  ASSERT_NO_FATAL_FAILURE(KillADeadWindowThenConvertTheLiveOne(cleanBoxes, cleanReport));
  // Theirs, as they made it.
  struct stat status {};
  ASSERT_EQ(::lstat(taken.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, testing::kNobody);
  EXPECT_EQ(status.st_size, 0);
  EXPECT_EQ(LogLinesSaying(taken + " is not this user's record but another user's (uid 65534) file; this user's "
                                   "steps here are recorded in " + kestrovDir + "/Ombrel.0."),
            3);
}

// Another user who gives the lock file a second name, in an order program's
// folder anyone may write (root's lock file there is everyone's to read and
// write, so the kernel lets them link it), switches neither the lock nor the
// record off: a window of this user's killed at its Save dialog was
// recorded, and the next window clears what it left, so its report holds
// its own photos only. The lock file keeps both names and its bits.
TEST_F(KilledWindowBesideAnotherUserTest, ASecondNameOfTheLockFileSwitchesNeitherLockNorRecordOff) {
  OMBREL_REQUIRE_ANOTHER_USER();
  ASSERT_EQ(::chmod(dirs.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(kestrovDir.c_str(), 0777), 0);
  WriteLiveEnvelope(XmlDir() + "live.env", Order("Live Window"));
  const auto [cleanBoxes, cleanReport] = Convert(XmlDir() + "live.env", "CLEAN.RPT");
  ASSERT_TRUE(cleanReport.has_value());
  const std::string lockFile = kestrovDir + "/" + kWorkspaceLockFileName;
  ASSERT_EQ(testing::RunAsAnotherUser([&] { return ::link(lockFile.c_str(), (kestrovDir + "/keep").c_str()) == 0; }),
            testing::AnotherUserResult::kDone);

  ASSERT_NO_FATAL_FAILURE(KillADeadWindowThenConvertTheLiveOne(cleanBoxes, cleanReport));
  EXPECT_EQ(LogLinesSaying("Other windows are not kept out"), 0);
  struct stat status {};
  ASSERT_EQ(::lstat(lockFile.c_str(), &status), 0);
  EXPECT_EQ(status.st_nlink, 2U);
  EXPECT_EQ(status.st_mode & 07777, 0666U);
}

}  // namespace
}  // namespace ombrel
