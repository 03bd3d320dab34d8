// A workspace in a temporary folder whose lock a test takes again and
// again, keeping what each taking cleared; and a way to give a file of it
// to another user, as that user's step would have left it.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <string>

#include "platform/workspace/workspace_lock.h"
#include "support/temp_dir.h"

namespace ombrel::testing {

// The file or folder at path becomes owner's, with mode's bits.
void Own(const std::string& path, uid_t owner, mode_t mode);

class LockTakingTest : public ::testing::Test {
 protected:
  // Takes the workspace's lock afresh (letting go of the last one first):
  // what that taking cleared.
  const ClearedStep& Take();

  TempDir dir;
  std::unique_ptr<WorkspaceLock> lock;
  ClearedStep cleared;
};

}  // namespace ombrel::testing
