// A name a dead step's record claims may be given anything between the
// moment the clearing looks at it and the moment it opens it: whoever may
// rename in the folder may put a link, a FIFO, a device or a file without
// end there. The open judges what it opened, and such a thing stays as it
// is, never read, never waited on, never removed, never told as the step's.
#include "platform/record/record_clearing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/posix/own_file.h"
#include "platform/record/record_entry.h"
#include "platform/posix/pauses_for_tests.h"
#include "support/planted_names.h"
#include "support/recorded_file.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::Plant;
using testing::Planted;
using testing::TempDir;

const std::string kDocument = "the dead step's document";

// What the test puts under the claimed name once the clearing looked at it.
std::function<void()> swapIn;

void SwapWhenLookedAt(StagingPause at) {
  if (at != StagingPause::kRecordedNameLookedAt || !swapIn) return;
  const std::function<void()> swap = std::move(swapIn);
  swapIn = nullptr;
  swap();
}

TEST(RecordClearingTest, WhatIsPutUnderAClaimedNameBeforeItIsOpenedStaysUnreadAndUnwaited) {
  const std::optional<Plant> plants[] = {std::nullopt,       Plant::kAnotherUsersLink, Plant::kFifo,
                                         Plant::kFifoWithBytes, Plant::kDevice,           Plant::kSparseFile,
                                         Plant::kSecondLink};
  for (const std::optional<Plant>& plant : plants) {
    SCOPED_TRACE(plant ? testing::PlantName(*plant) : "nothing put there");
    TempDir dir;
    dir.Write("XML/order.xml", kDocument);
    ASSERT_EQ(::mkdir(dir.File("elsewhere").c_str(), 0700), 0);
    const std::string name = dir.File("XML/order.xml");
    const std::string moved = dir.File("elsewhere/order.xml");
    std::optional<Planted> planted;
    if (plant) {
      swapIn = [&] {
        ASSERT_EQ(std::rename(name.c_str(), moved.c_str()), 0);
        planted.emplace(*plant, name, moved, uint64_t{1} << 40);
      };
    }
    const FileDescriptor folder(::open(dir.str().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(folder);
    // A record looked at as another user's would be: the writer's file of
    // one name only.
    OthersAllowance allowance;
    RecordClearing how;
    how.writer = ProcessUser();
    how.others = &allowance;
    const std::string record = EncodeRecord({testing::Holding("XML/order.xml", kDocument)});

    SetStagingPauseHook(SwapWhenLookedAt);
    ClearedRecord cleared;
    testing::WithinSeconds(10, [&] { cleared = ClearRecordedFiles(folder.get(), dir.str(), how, record); });
    SetStagingPauseHook(nullptr);

    EXPECT_TRUE(cleared.left.empty());
    EXPECT_FALSE(cleared.failure.has_value()) << cleared.failure->description();
    if (!plant) {
      EXPECT_EQ(cleared.removedCount, 1U);
      EXPECT_FALSE(fs::exists(fs::symlink_status(name)));
      continue;
    }
    if (!planted || !planted->made()) continue;
    EXPECT_EQ(cleared.removedCount, 0U);
    EXPECT_TRUE(fs::exists(fs::symlink_status(name)));
    EXPECT_TRUE(planted->Unread());
    EXPECT_EQ(dir.Read("elsewhere/order.xml"), kDocument);
  }
}

}  // namespace
}  // namespace ombrel
