/*
 * Test helpers that hand a path to another owner, and take a workspace lock afresh while recording
 * what that taking cleared.
 */
#include "support/lock_taking_test.h"

#include <sys/stat.h>
#include <unistd.h>

namespace ombrel::testing {

void Own(const std::string& path, uid_t owner, mode_t mode) {
  ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

const ClearedStep& LockTakingTest::Take() {
  // Reset first, so the previous lock is let go before the new one tries to take it.
  lock.reset();
  lock = CreateFileWorkspaceLock(dir.str());
  EXPECT_EQ(lock->TryTake(), WorkspaceLockResult::kTaken);
  // When Cleared gives nothing, cleared becomes a default ClearedStep.
  cleared = lock->Cleared().value_or(ClearedStep{});
  return cleared;
}

}  // namespace ombrel::testing
