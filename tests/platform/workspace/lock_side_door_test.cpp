// No side door out of the lock: nothing another user can do to the lock
// file's name or bits lets a step run unlocked and unrecorded. This user's
// or root's lock file with a second name is still the lock; what else stands
// under the name, or a lock file a writer of the folder may not open, stops
// the step with the box that names it; and the lock file serves the
// folder's writers alone, by its group too.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/record/record_entry.h"
#include "platform/workspace/record_file_name.h"
#include "platform/workspace/workspace_lock.h"
#include "support/another_user.h"
#include "support/recorded_file.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::AnotherUserResult;
using testing::DecodeRecord;
using testing::Holding;
using testing::RecordHeld;
using testing::kNobody;
using testing::RunAsAnotherUser;
using testing::TempDir;

constexpr gid_t kFoldersGroup = 4242;    // a group neither root nor nobody is in
constexpr uid_t kFoldersMember = 4243;   // a user of that group alone
constexpr uid_t kNobodysFellow = 4244;   // a user of nobody's group alone
constexpr gid_t kNobodysGroup = kNobody;

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Runs action as user of group alone in a forked child; true when it ran
// and returned true.
bool RunAs(uid_t user, gid_t group, const std::function<bool()>& action) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0) ::_exit(2);
    ::_exit(action() ? 0 : 1);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What a process other than this one is told when it tries the lock.
WorkspaceLockResult TryTakeInChild(const std::string& folder) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(static_cast<int>(CreateFileWorkspaceLock(folder)->TryTake()));
  int status = 0;
  ::waitpid(child, &status, 0);
  return static_cast<WorkspaceLockResult>(WIFEXITED(status) ? WEXITSTATUS(status) : 99);
}

// A step of this process that records file, gives it its name and dies
// without forgetting it.
void DieAfterGiving(const std::string& workspace, const std::string& file, const std::string& bytes) {
  auto lock = CreateFileWorkspaceLock(workspace);
  ASSERT_EQ(lock->TryTake(), WorkspaceLockResult::kTaken);
  RecordHeld(*lock, workspace, {Holding(file, bytes)});
  std::ofstream(file, std::ios::binary) << bytes;
}

// Root's lock file in a folder every user may write is everyone's to read
// and write, so another user may give it a second name: it is still the
// lock, for root's windows and for theirs, and the dead step's files still
// go. A lock file of this user's own with a second name is locked as it is:
// never narrowed, as that name could be any file of theirs.
TEST(LockSideDoorTest, ALockFileOfThisUsersOrRootsWithAnotherNameIsStillTheLock) {
  OMBREL_REQUIRE_ANOTHER_USER();
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string w = dir.File("workspace") + "/";
  fs::create_directories(w + "XML");
  ASSERT_EQ(::chmod(w.c_str(), 0777), 0);
  ASSERT_EQ(::chmod((w + "XML").c_str(), 0777), 0);
  DieAfterGiving(w, w + "Pix.jpg", "a dead step's photo");
  ASSERT_EQ(ModeOf(w + kWorkspaceLockFileName), 0666U);
  const AnotherUserResult linked = RunAsAnotherUser(
      [&] { return ::link((w + kWorkspaceLockFileName).c_str(), (w + "XML/keep").c_str()) == 0; });
  if (linked == AnotherUserResult::kCannotBecome) GTEST_SKIP() << "cannot become another user";
  ASSERT_EQ(linked, AnotherUserResult::kDone) << "the kernel refused the second name";

  auto lock = CreateFileWorkspaceLock(w);
  ASSERT_EQ(lock->TryTake(), WorkspaceLockResult::kTaken);
  ASSERT_TRUE(lock->Cleared().has_value());
  EXPECT_EQ(lock->Cleared()->removed, std::vector<std::string>{w + "Pix.jpg"});
  EXPECT_FALSE(fs::exists(w + "Pix.jpg"));
  RecordHeld(*lock, w, {Holding(w + "report.pdf", "a report")});
  EXPECT_EQ(DecodeRecord(dir.Read(w + RecordFileName(0))), std::vector<RecordedFile>{Holding("report.pdf", "a report")});
  // Another user's window is kept out while root's holds it, and takes it
  // once root's has let go.
  const auto nobodyGets = [&](WorkspaceLockResult expected) {
    return RunAsAnotherUser([&] { return CreateFileWorkspaceLock(w)->TryTake() == expected; });
  };
  EXPECT_EQ(nobodyGets(WorkspaceLockResult::kHeld), AnotherUserResult::kDone);
  lock.reset();
  EXPECT_EQ(nobodyGets(WorkspaceLockResult::kTaken), AnotherUserResult::kDone);
  EXPECT_EQ(ModeOf(w + kWorkspaceLockFileName), 0666U);

  // Nobody's own, in a folder of theirs where a narrowing would take the
  // group's and others' read bits: their file with a second name keeps
  // them, and is their lock.
  const std::string theirs = dir.File("theirs") + "/";
  fs::create_directories(theirs);
  ASSERT_EQ(::chown(theirs.c_str(), kNobody, kNobodysGroup), 0);
  ASSERT_EQ(::chmod(theirs.c_str(), 0755), 0);
  EXPECT_EQ(RunAsAnotherUser([&] {
              const std::string notes = theirs + "notes.txt";
              std::ofstream(notes, std::ios::binary) << "their notes";
              if (::chmod(notes.c_str(), 0644) != 0 ||
                  ::link(notes.c_str(), (theirs + kWorkspaceLockFileName).c_str()) != 0) {
                return false;
              }
              auto held = CreateFileWorkspaceLock(theirs);
              return held->TryTake() == WorkspaceLockResult::kTaken && ModeOf(notes) == 0644 &&
                     CreateFileWorkspaceLock(theirs)->TryTake() == WorkspaceLockResult::kHeld;
            }),
            AnotherUserResult::kDone);
  EXPECT_EQ(dir.Read(theirs + "notes.txt"), "their notes");
}

// In a folder of a group its maker is not in, which that group may write,
// the lock file the maker makes cannot take the folder's group, so it gets
// no group bits: a user of the maker's group, who may not write the folder,
// cannot open it to hold it. A lock file of this user's found with another
// group than the folder's loses its group bits. A writer of the folder's
// group is then stopped by the box that names the lock file, never left to
// run unlocked.
TEST(LockSideDoorTest, TheLockFileServesTheFoldersGroupAlone) {
  OMBREL_REQUIRE_ANOTHER_USER();
  const std::string stop = ": this window converts here only under the lock. Press Retry once it is removed.";
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "a lock file of the maker's group found" : "the lock file made");
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string w = dir.File("workspace") + "/";
    const std::string lockFile = w + kWorkspaceLockFileName;
    fs::create_directories(w);
    ASSERT_EQ(::chown(w.c_str(), kNobody, kFoldersGroup), 0);
    ASSERT_EQ(::chmod(w.c_str(), 0775), 0);
    if (existing) {
      dir.Write(lockFile, "");
      ASSERT_EQ(::chown(lockFile.c_str(), kNobody, kNobodysGroup), 0);
      ASSERT_EQ(::chmod(lockFile.c_str(), 0660), 0);
    }
    const AnotherUserResult taken = RunAsAnotherUser([&] {
      auto lock = CreateFileWorkspaceLock(w);
      return lock->TryTake() == WorkspaceLockResult::kTaken;
    });
    if (taken == AnotherUserResult::kCannotBecome) GTEST_SKIP() << "cannot become another user";
    ASSERT_EQ(taken, AnotherUserResult::kDone);
    EXPECT_EQ(ModeOf(lockFile), 0600U);
    EXPECT_TRUE(RunAs(kNobodysFellow, kNobodysGroup, [&] {
      const int fd = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
      return fd < 0 && errno == EACCES;
    })) << "a user of the maker's group opened the lock file";
    EXPECT_TRUE(RunAs(kFoldersMember, kFoldersGroup, [&] {
      auto lock = CreateFileWorkspaceLock(w);
      if (lock->TryTake() != WorkspaceLockResult::kRefused || !lock->Failure()) return false;
      const std::string description = lock->Failure()->description();
      if (description == lockFile + " is not a lock file but another user's (uid 65534) file that this user may "
                                    "not open" + stop) {
        return true;
      }
      std::fprintf(stderr, "%s\n", description.c_str());
      return false;
    })) << "a writer of the folder's group was not stopped by the box";
  }
}

// A tmpfs with room for a few files alone, mounted on a folder for one test:
// a disk whose free names another user may use up.
class FewFilesDisk {
 public:
  FewFilesDisk(const std::string& folder, int files) : folder_(folder) {
    const std::string options = "size=1m,mode=0777,nr_inodes=" + std::to_string(files + 1);
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  }
  ~FewFilesDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  FewFilesDisk(const FewFilesDisk&) = delete;
  FewFilesDisk& operator=(const FewFilesDisk&) = delete;
  bool mounted() const { return mounted_; }
  // Makes files until no more can be made.
  void Fill() const {
    for (int i = 0;; ++i) {
      const std::string name = folder_ + "/fill" + std::to_string(i);
      const int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
      if (fd < 0) return;
      ::close(fd);
    }
  }

 private:
  std::string folder_;
  bool mounted_ = false;
};

// Where no file can be made (another user used up the disk's free names),
// neither the lock file nor this user's record: the step stops, the box
// saying why, rather than run unlocked or unrecorded.
TEST(LockSideDoorTest, NoRoomForTheLockFileOrTheRecordStopsTheStep) {
  for (const bool lockFileThere : {false, true}) {
    SCOPED_TRACE(lockFileThere ? "no room for the record" : "no room for the lock file");
    TempDir dir;
    const std::string w = dir.File("workspace");
    fs::create_directories(w);
    FewFilesDisk disk(w, 8);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
    if (lockFileThere) {
      auto first = CreateFileWorkspaceLock(w + "/");
      ASSERT_EQ(first->TryTake(), WorkspaceLockResult::kTaken);
      first->Forget();
      ASSERT_EQ(::unlink((w + "/" + RecordFileName(::geteuid())).c_str()), 0);
    }
    disk.Fill();
    auto lock = CreateFileWorkspaceLock(w + "/");
    for (int attempt = 0; attempt < 2; ++attempt) {
      ASSERT_EQ(lock->TryTake(), WorkspaceLockResult::kRefused);
      ASSERT_TRUE(lock->Failure().has_value());
      EXPECT_EQ(lock->Failure()->description(),
                lockFileThere ? "No record of this user's steps can be made: " + w + "/" + RecordFileName(::geteuid()) +
                                    ": it cannot be made: No space left on device: this window converts here only "
                                    "with its names recorded. Press Retry to try again."
                              : "Cannot create or open " + w + "/Ombrel.lock: No space left on device: this window "
                                "converts here only under the lock. Press Retry to try again.");
    }
    // The lock is not held meanwhile: another window is told the cause, not
    // that the lock is held.
    EXPECT_EQ(TryTakeInChild(w + "/"), WorkspaceLockResult::kRefused);
  }
}

}  // namespace
}  // namespace ombrel
