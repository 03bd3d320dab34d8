#include "platform/workspace/workspace_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

#include "support/another_user.h"
#include "support/fuse_fat_image.h"
#include "support/recorded_file.h"
#include "support/small_file_system.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::FuseFatImage;
using testing::RecordHeld;
using testing::SmallFileSystem;
using testing::TempDir;

// What a process other than this one is told when it tries the lock.
WorkspaceLockResult TryInAnotherProcess(const std::string& folder) {
  const pid_t child = ::fork();
  if (child == 0) {
    const WorkspaceLockResult result = CreateFileWorkspaceLock(folder)->TryTake();
    ::_exit(static_cast<int>(result));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return static_cast<WorkspaceLockResult>(WIFEXITED(status) ? WEXITSTATUS(status) : 99);
}

// One holder at a time in folder, whether the other is in this process or
// another; the lock file is made empty where there is none, used as it is
// where there is one (whatever it holds is neither read nor changed: it may
// be another user's file), and stays when every holder has let go.
void ExpectOneHolderAtATime(const std::string& folder, bool existing) {
  SCOPED_TRACE(existing ? "a lock file left by an earlier run" : "no lock file yet");
  const std::string file = folder + kWorkspaceLockFileName;
  if (existing) std::ofstream(file, std::ios::binary) << "a user's note";

  auto first = CreateFileWorkspaceLock(folder);
  auto second = CreateFileWorkspaceLock(folder);
  EXPECT_EQ(fs::exists(file), existing);  // nothing is made before a try
  EXPECT_EQ(first->TryTake(), WorkspaceLockResult::kTaken);
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(second->TryTake(), WorkspaceLockResult::kHeld);
  EXPECT_EQ(second->Failure(), std::nullopt);
  EXPECT_EQ(TryInAnotherProcess(folder), WorkspaceLockResult::kHeld);
  EXPECT_EQ(first->TryTake(), WorkspaceLockResult::kTaken);  // still its own

  first.reset();
  EXPECT_EQ(second->TryTake(), WorkspaceLockResult::kTaken);
  EXPECT_EQ(TryInAnotherProcess(folder), WorkspaceLockResult::kHeld);
  second.reset();
  EXPECT_EQ(TryInAnotherProcess(folder), WorkspaceLockResult::kTaken);
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), existing ? "a user's note" : "");
}

TEST(WorkspaceLockTest, OneHolderAtATimeAndTheFileStays) {
  for (const bool existing : {false, true}) {
    TempDir dir;
    ExpectOneHolderAtATime(dir.str(), existing);
  }
}

// The same on FAT through FUSE, as an order program's folder on a USB stick.
TEST(WorkspaceLockTest, OneHolderAtATimeOnFatThroughFuse) {
  TempDir dir;
  const std::string folder = dir.File("stick");
  fs::create_directories(folder);
  FuseFatImage stick(dir.File("stick.img"), folder, 8);
  if (!stick.mounted()) GTEST_SKIP() << stick.reason();
  for (const bool existing : {false, true}) {
    if (existing) fs::remove(folder + "/" + kWorkspaceLockFileName);
    ExpectOneHolderAtATime(folder + "/", existing);
  }
}

// Where no lock file can be had for a reason no other user can bring about
// (a folder that is not there), the try says so and why, naming the file,
// and makes nothing anywhere.
TEST(WorkspaceLockTest, WhatCannotBeALockFileIsToldApartFromAHeldLock) {
  TempDir dir;
  const std::string folder = dir.str() + "missing/";
  const std::vector<std::string> before = testing::Listing(dir.path());
  auto lock = CreateFileWorkspaceLock(folder);
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(lock->TryTake(), WorkspaceLockResult::kUnavailable);
    ASSERT_TRUE(lock->Failure().has_value());
    EXPECT_EQ(lock->Failure()->description(),
              "Cannot create or open " + folder + kWorkspaceLockFileName + ": No such file or directory");
  }
  EXPECT_NO_THROW(RecordHeld(*lock, folder, {{dir.File("a.jpg"), 1, 0}}));  // nothing to record into
  lock->Forget();
  EXPECT_EQ(testing::Listing(dir.path()), before);
}

// Whatever stands under the lock file's name that is no lock file this
// process can use, whoever's it is: a step would run unlocked and
// unrecorded while it stays (and another user who may write the folder may
// move even this user's or root's things there), so the try is refused by
// name, with the file's owner and kind, and makes nothing. A file this user
// may not open is refused only where this user may write the folder:
// elsewhere no lock file is this user's to have.
TEST(WorkspaceLockTest, WhatIsNoLockFileIsRefusedByNameWhoeverItIs) {
  OMBREL_REQUIRE_ANOTHER_USER();
  constexpr uid_t kNobody = testing::kNobody;
  constexpr uid_t kThird = 4242;  // a user neither this process nor nobody
  const std::string after = ": this window converts here only under the lock. Press Retry once it is removed.";
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> lay;
    mode_t folder;
    bool asNobody;  // the try is nobody's
    WorkspaceLockResult result;
    std::string kind;  // of the refusal, whose and what: "" for kUnavailable
  };
  const auto owned = [](const std::string& path, uid_t owner) { ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0); };
  const auto fifo = [](const TempDir& dir) {
    ASSERT_EQ(::mkfifo(dir.File(kWorkspaceLockFileName).c_str(), 0666), 0);
  };
  const auto folder = [](const TempDir& dir) { fs::create_directories(dir.File(kWorkspaceLockFileName)); };
  const auto link = [](const TempDir& dir) {
    fs::create_symlink(dir.File("elsewhere"), dir.File(kWorkspaceLockFileName));
  };
  const Case cases[] = {
      {"a FIFO",
       [&](const TempDir& dir) {
         fifo(dir);
         owned(dir.File(kWorkspaceLockFileName), kNobody);
       },
       0777, false, WorkspaceLockResult::kRefused, "another user's (uid 65534) FIFO"},
      {"a symbolic link",
       [&](const TempDir& dir) {
         link(dir);
         owned(dir.File(kWorkspaceLockFileName), kNobody);
       },
       0777, false, WorkspaceLockResult::kRefused, "another user's (uid 65534) symbolic link"},
      {"a folder",
       [&](const TempDir& dir) {
         folder(dir);
         owned(dir.File(kWorkspaceLockFileName), kNobody);
       },
       0777, false, WorkspaceLockResult::kRefused, "another user's (uid 65534) folder"},
      {"a second name of their file",
       [&](const TempDir& dir) {
         owned(dir.Write("notes.txt", "their notes"), kNobody);
         fs::create_hard_link(dir.File("notes.txt"), dir.File(kWorkspaceLockFileName));
       },
       0777, false, WorkspaceLockResult::kRefused,
       "another user's (uid 65534) file with another name too (a hard link)"},
      {"a file this user may not open, in a folder they may write",
       [&](const TempDir& dir) {
         owned(dir.Write(kWorkspaceLockFileName, ""), kThird);
         ASSERT_EQ(::chmod(dir.File(kWorkspaceLockFileName).c_str(), 0600), 0);
       },
       0777, true, WorkspaceLockResult::kRefused, "another user's (uid 4242) file that this user may not open"},
      {"a file this user may not open, in a folder they may not write",
       [&](const TempDir& dir) {
         owned(dir.Write(kWorkspaceLockFileName, ""), kThird);
         ASSERT_EQ(::chmod(dir.File(kWorkspaceLockFileName).c_str(), 0600), 0);
       },
       0755, true, WorkspaceLockResult::kUnavailable, ""},
      // Made 0666 while the folder was 0777, given a second name meanwhile,
      // the folder since tightened: through that name the lock stays open
      // to users who may no longer write the folder.
      {"this user's lock file with a second name, wider than its folder",
       [&](const TempDir& dir) {
         dir.Write(kWorkspaceLockFileName, "");
         ASSERT_EQ(::chmod(dir.File(kWorkspaceLockFileName).c_str(), 0666), 0);
         fs::create_hard_link(dir.File(kWorkspaceLockFileName), dir.File("kept.lock"));
       },
       0755, false, WorkspaceLockResult::kRefused, "this user's file with another name too (a hard link)"},
      {"this user's folder", folder, 0777, false, WorkspaceLockResult::kRefused, "this user's folder"},
      {"this user's symbolic link, to a file not there", link, 0777, false, WorkspaceLockResult::kRefused,
       "this user's symbolic link"},
      {"this user's FIFO no one reads", fifo, 0777, false, WorkspaceLockResult::kRefused, "this user's FIFO"},
      {"root's FIFO, to a user of the folder who is not root", fifo, 0777, true, WorkspaceLockResult::kRefused,
       "root's (uid 0) FIFO that this user may not open"},
      {"root's folder, to a user of the folder who is not root", folder, 0777, true, WorkspaceLockResult::kRefused,
       "root's (uid 0) folder"},
      {"root's file this user may not open, in a folder they may write",
       [&](const TempDir& dir) {
         dir.Write(kWorkspaceLockFileName, "");
         ASSERT_EQ(::chmod(dir.File(kWorkspaceLockFileName).c_str(), 0600), 0);
       },
       0777, true, WorkspaceLockResult::kRefused, "root's (uid 0) file that this user may not open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), c.folder), 0);
    c.lay(dir);
    const std::vector<std::string> before = testing::Listing(dir.path());
    const auto tried = [&] {
      auto lock = CreateFileWorkspaceLock(dir.str());
      for (int attempt = 0; attempt < 2; ++attempt) {
        if (lock->TryTake() != c.result || !lock->Failure()) return false;
        const std::string description = lock->Failure()->description();
        if (c.result == WorkspaceLockResult::kRefused &&
            (description != dir.File(kWorkspaceLockFileName) + " is not a lock file but " + c.kind + after ||
             lock->Failure()->number() != 70)) {
          ADD_FAILURE() << description;
          return false;
        }
      }
      RecordHeld(*lock, dir.str(), {{dir.File("a.jpg"), 1, 0}});  // nothing to record into
      lock->Forget();
      return true;
    };
    if (c.asNobody) {
      EXPECT_EQ(testing::RunAsAnotherUser(tried), testing::AnotherUserResult::kDone);
    } else {
      EXPECT_TRUE(tried());
    }
    EXPECT_EQ(testing::Listing(dir.path()), before);
  }
}

TEST(WorkspaceLockTest, AReadOnlyFolderHasNoLockFile) {
  TempDir dir;
  const std::string folder = dir.File("workspace");
  fs::create_directories(folder);
  SmallFileSystem disk(folder, 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  ASSERT_TRUE(disk.MakeReadOnly());
  auto lock = CreateFileWorkspaceLock(folder + "/");
  EXPECT_EQ(lock->TryTake(), WorkspaceLockResult::kUnavailable);
  ASSERT_TRUE(lock->Failure().has_value());
  EXPECT_EQ(lock->Failure()->description(),
            "Cannot create or open " + folder + "/Ombrel.lock: Read-only file system");
}

}  // namespace
}  // namespace ombrel
