// A file the clearing of a dead step's record has read, then finds no
// longer under its name: whoever may rename in the folder put another
// there meanwhile. Only the file read is the step's; the one put there is
// neither removed nor named in the log as removed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/record/record_entry.h"
#include "platform/posix/pauses_for_tests.h"
#include "platform/workspace/record_file_name.h"
#include "platform/workspace/workspace_lock.h"
#include "support/another_user.h"
#include "support/recorded_file.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::AnotherUserResult;
using testing::Holding;
using testing::TempDir;

const TempDir* workspace = nullptr;
bool swapAtRead = false;
AnotherUserResult swapped = AnotherUserResult::kFailed;

// Another user moves the file read away and puts one of their own under
// its name, once.
void SwapWhenRead(StagingPause at) {
  if (at != StagingPause::kRecordedFileRead || !swapAtRead) return;
  swapAtRead = false;
  swapped = testing::RunAsAnotherUser([] {
    const std::string name = workspace->File("XML/order.xml");
    if (std::rename(name.c_str(), workspace->File("XML/moved.xml").c_str()) != 0) return false;
    std::ofstream out(name, std::ios::binary);
    out << "their order";
    return static_cast<bool>(out.flush());
  });
}

TEST(RecordSwapTest, OnlyTheFileReadIsRemovedAndLogged) {
  OMBREL_REQUIRE_ANOTHER_USER();
  for (const bool swap : {false, true}) {
    SCOPED_TRACE(swap ? "another user's file put under the name once it was read" : "nothing put there");
    TempDir dir;
    workspace = &dir;
    // A shared workspace: anyone may rename in XML/.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    dir.Write("XML/order.xml", "the dead step's order");
    ASSERT_EQ(::chmod(dir.File("XML").c_str(), 0777), 0);
    const std::string record =
        dir.Write(RecordFileName(0), EncodeRecord({Holding("XML/order.xml", "the dead step's order")}));
    ASSERT_EQ(::chmod(record.c_str(), 0644), 0);

    swapAtRead = swap;
    SetStagingPauseHook(SwapWhenRead);
    const std::unique_ptr<WorkspaceLock> lock = CreateFileWorkspaceLock(dir.str());
    const WorkspaceLockResult taken = lock->TryTake();
    SetStagingPauseHook(nullptr);
    ASSERT_EQ(taken, WorkspaceLockResult::kTaken);
    const ClearedStep cleared = lock->Cleared().value_or(ClearedStep{});

    if (!swap) {
      EXPECT_EQ(cleared.removed, std::vector<std::string>{dir.File("XML/order.xml")});
      EXPECT_FALSE(fs::exists(dir.File("XML/order.xml")));
      continue;
    }
    ASSERT_EQ(swapped, AnotherUserResult::kDone);
    EXPECT_TRUE(cleared.removed.empty());
    struct stat status {};
    ASSERT_EQ(::lstat(dir.File("XML/order.xml").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, testing::kNobody);
    EXPECT_EQ(dir.Read("XML/order.xml"), "their order");
    EXPECT_EQ(dir.Read("XML/moved.xml"), "the dead step's order");
  }
}

}  // namespace
}  // namespace ombrel
