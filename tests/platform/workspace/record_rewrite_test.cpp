// This user's record as taking the lock rewrites it: never torn, so a
// reader sees every name a step records after it; and an extra empty record
// of theirs goes only while its name holds the file read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/posix/pauses_for_tests.h"
#include "platform/record/record_entry.h"
#include "platform/workspace/record_file_name.h"
#include "platform/workspace/workspace_lock.h"
#include "support/recorded_file.h"
#include "support/small_file_system.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::DecodeRecord;
using testing::Holding;
using testing::RecordHeld;
using testing::SmallFileSystem;
using testing::TempDir;

std::string OwnRecord() { return RecordFileName(::geteuid()); }

// A rewrite of the record that stops part-way (a file size limit, as a full
// disk or a quota would) leaves the old record whole: the next step appends
// after its last whole entry, and a reader sees the photos that stay
// recorded and the report the step recorded after them.
TEST(RecordRewriteTest, ARewriteCutShortLeavesTheRecordWhole) {
  TempDir dir;
  const std::string w = dir.str();
  fs::create_directories(w + "Pix");
  SmallFileSystem pix(w + "Pix", 1024 * 1024);
  if (!pix.mounted()) GTEST_SKIP() << pix.reason();
  // A dead step's photos, which stay recorded as their folder turns
  // read-only, and its order, which goes.
  std::vector<RecordedFile> photos;
  {
    auto lock = CreateFileWorkspaceLock(w);
    ASSERT_EQ(lock->TryTake(), WorkspaceLockResult::kTaken);
    std::vector<std::pair<std::string, std::string>> given{{"order.xml", "<ORDER/>"}};
    for (int i = 0; i < 40; ++i) {
      given.emplace_back("Pix/photo-of-the-subject-property-number-" + std::to_string(i) + ".jpg",
                         "photo " + std::to_string(i));
      photos.push_back(Holding(given.back().first, given.back().second));
    }
    std::vector<RecordedFile> files;
    for (const auto& [name, bytes] : given) files.push_back(Holding(w + name, bytes));
    RecordHeld(*lock, w, files);
    for (const auto& [name, bytes] : given) std::ofstream(w + name, std::ios::binary) << bytes;
  }
  ASSERT_TRUE(pix.MakeReadOnly());
  const std::size_t kept = EncodeRecord(photos).size();

  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    const rlim_t whole = limit.rlim_cur;
    limit.rlim_cur = kept / 2;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    auto lock = CreateFileWorkspaceLock(w);
    if (lock->TryTake() != WorkspaceLockResult::kTaken) ::_exit(3);
    limit.rlim_cur = whole;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    RecordHeld(*lock, w, {Holding(w + "report.pdf", "a report")});
    ::_exit(0);  // killed before it forgets
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const std::vector<RecordedFile> read = DecodeRecord(dir.Read(OwnRecord()));
  for (const RecordedFile& photo : photos) {
    EXPECT_TRUE(std::find(read.begin(), read.end(), photo) != read.end()) << photo.path << " is recorded nowhere";
  }
  EXPECT_TRUE(std::find(read.begin(), read.end(), Holding("report.pdf", "a report")) != read.end())
      << "the report is recorded nowhere a reader sees";
  // The fresh record the rewrite began is gone.
  std::vector<std::string> records;
  for (const std::string& name : testing::Listing(dir.path())) {
    if (RecordFileUser(name)) records.push_back(name);
  }
  EXPECT_EQ(records, std::vector<std::string>{OwnRecord()});
}

// The file planted under the extra record's name once it was read.
std::string plantedFrom;
std::string plantedAt;

// Where an extra record was read, before it goes.
void PlantOverExtraRecord(StagingPause at) {
  if (at != StagingPause::kRecordedFileRead || plantedFrom.empty()) return;
  fs::rename(plantedFrom, plantedAt);
  plantedFrom.clear();
}

// An extra empty record of this user's, besides the one kept, goes; but
// only while its name still holds the file read: a file put under that name
// after it was read (by anyone who may write the folder) stays.
TEST(RecordRewriteTest, AnExtraEmptyRecordGoesOnlyWhileItsNameHoldsIt) {
  for (const bool planted : {false, true}) {
    SCOPED_TRACE(planted ? "another file put under its name" : "as it was read");
    TempDir dir;
    const std::string extra = RecordFileName(::geteuid(), 0x0123456789abcdefULL);
    dir.Write(OwnRecord(), "");
    dir.Write(extra, "");
    ASSERT_EQ(::chmod(dir.File(extra).c_str(), 0644), 0);
    if (planted) {
      plantedFrom = dir.Write("planted", "another file");
      plantedAt = dir.File(extra);
    }
    SetStagingPauseHook(PlantOverExtraRecord);
    auto lock = CreateFileWorkspaceLock(dir.str());
    const WorkspaceLockResult taken = lock->TryTake();
    SetStagingPauseHook(nullptr);
    ASSERT_EQ(taken, WorkspaceLockResult::kTaken);
    EXPECT_TRUE(plantedFrom.empty()) << "the extra record was not read";
    EXPECT_EQ(fs::exists(dir.File(extra)), planted);
    if (planted) {
      EXPECT_EQ(dir.Read(extra), "another file");
    }
    EXPECT_TRUE(fs::exists(dir.File(OwnRecord())));
  }
}

}  // namespace
}  // namespace ombrel
