#include "platform/workspace/workspace_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors/errno_error.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/file_kind.h"
#include "platform/posix/file_lock.h"
#include "platform/posix/open_in_folder.h"
#include "platform/posix/open_rules.h"
#include "platform/posix/own_file.h"
#include "platform/posix/shared_file.h"
#include "platform/text/sender_text.h"
#include "platform/workspace/dead_steps.h"
#include "platform/workspace/step_folders.h"
#include "platform/workspace/step_record_writer.h"

namespace ombrel {

namespace {

constexpr const char* kSource = "Ombrel";

class FileWorkspaceLock : public WorkspaceLock {
 public:
  explicit FileWorkspaceLock(const std::string& folder)
      : folder_(folder), path_(folder + kWorkspaceLockFileName), record_(folder) {}

  WorkspaceLockResult TryTake() override {
    if (fd_) return WorkspaceLockResult::kTaken;
    failure_.reset();
    cleared_.reset();
    // The folder as the window spells it, links and all, opened once: what
    // the step does here happens in this folder, whatever its path gives
    // later.
    if (!folderFd_) {
      folderFd_ = OpenChosenFolder(folder_);
      if (!folderFd_) {
        const int error = errno;
        return Unavailable(ErrnoCause(error, kSource, "Cannot create or open", path_));
      }
    }
    // Opened afresh at each try, so a lock file a user deleted meanwhile is
    // made again; one removed while it was opened, again at once.
    std::string refusal;
    FileDescriptor fd;
    int error = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
      fd = OpenSharedFile(folderFd_.get(), kWorkspaceLockFileName, O_RDWR | O_CLOEXEC, &refusal,
                          SharedWith::kFolderWritersOnly);
      error = errno;
      if (fd || error != ENOENT || refusal.empty()) break;
    }
    if (!fd) {
      if (std::optional<Error> stop = StopFor(error, refusal)) {
        failure_ = std::move(stop);
        return WorkspaceLockResult::kRefused;
      }
      return Unavailable(ErrnoCause(error, kSource, "Cannot create or open", path_));
    }
    // A regular file: OpenSharedFile refuses anything else.
    switch (TryLockFile(fd.get())) {
      case FileLockResult::kLocked:
        fd_ = std::move(fd);
        if (std::optional<Error> stop = ClearWhatDeadStepsLeft()) {
          // Let go: nothing of this step is recorded, so it does not run.
          fd_ = FileDescriptor();
          failure_ = std::move(stop);
          return WorkspaceLockResult::kRefused;
        }
        return WorkspaceLockResult::kTaken;
      case FileLockResult::kHeld: return WorkspaceLockResult::kHeld;
      case FileLockResult::kFailed: break;
    }
    error = errno;
    return Unavailable(ErrnoCause(error, kSource, "Cannot lock", path_));
  }

  std::optional<Error> Failure() const override { return failure_; }
  std::optional<ClearedStep> Cleared() const override { return cleared_; }
  int Folder() const override { return folderFd_ ? folderFd_.get() : -1; }

  RecordNotes Record(const std::vector<RecordedFile>& files, const std::vector<std::string>& pendingIn,
                     const StepFolders& folders) override {
    if (!fd_) return RecordNotes();
    return record_.Record(files, pendingIn, folders);
  }

  void Forget() override {
    if (!fd_) return;
    record_.Forget();
  }

 private:
  WorkspaceLockResult Unavailable(Error failure) {
    failure_ = std::move(failure);
    return WorkspaceLockResult::kUnavailable;
  }

  // Why the lock file could not be opened or made, when another user may
  // have brought it about: what stands under its name is no lock file this
  // window may use (whoever's), one this user may not open in a folder they
  // may write, one removed again and again, no room to make it. A step here
  // would run unlocked and unrecorded, so it is stopped, the cause named.
  // Nothing when no lock can be had by this user for a reason no other
  // user can bring about: a folder this user may not write, a read-only
  // file system, a folder gone.
  std::optional<Error> StopFor(int error, const std::string& refusal) const {
    const bool unopenable = refusal.empty() && (error == EACCES || error == EPERM);
    if (refusal.empty() && !unopenable) {
      if (error == EROFS || error == ENOENT || error == ENOTDIR) return std::nullopt;
      return Error(ClassicErrorNumber(error), kSource,
                   ErrnoCause(error, kSource, "Cannot create or open", path_).description() + UnderTheLock(false));
    }
    const bool writable = ::faccessat(folderFd_.get(), ".", W_OK | X_OK, AT_EACCESS) == 0;
    if (unopenable && !writable) return std::nullopt;
    // Removed while it was opened (each time): what has the name now was
    // never judged.
    struct stat status {};
    if (error == ENOENT || ::fstatat(folderFd_.get(), kWorkspaceLockFileName, &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (unopenable) return std::nullopt;
      return Error(ClassicErrorNumber(error), kSource,
                   "Cannot use " + SenderText(path_) + " as the lock file: " + refusal + UnderTheLock(false));
    }
    std::string kind = FileKindName(status.st_mode);
    if (error == EMLINK) kind += " with another name too (a hard link)";
    if (unopenable) kind += " that this user may not open";
    std::string whose = "another user's (uid " + std::to_string(status.st_uid) + ")";
    if (status.st_uid == ProcessUser()) {
      whose = "this user's";
    } else if (status.st_uid == 0) {
      whose = "root's (uid 0)";
    }
    return Error(err::kPermissionDenied, kSource,
                 SenderText(path_) + " is not a lock file but " + whose + " " + kind + UnderTheLock(true));
  }

  // How a stop of the step for its lock file ends, in the box.
  static std::string UnderTheLock(bool removable) {
    return std::string(": this window converts here only under the lock. Press Retry ") +
           (removable ? "once it is removed." : "to try again.");
  }

  // The records found on taking the lock are dead steps' (dead_steps.h),
  // cleared before the step names anything; this user's, as the clearing
  // leaves it, is the one the step writes. Never raises.
  // The folder is the one the lock file was opened in, opened again from
  // its descriptor to be listed. The error that stops the step when this
  // user may write the folder and still no record of theirs can be made
  // there (no room for it): the step would run unrecorded.
  std::optional<Error> ClearWhatDeadStepsLeft() {
    Opened listing = OpenInFolder(folderFd_.get(), ".", open_rules::kListing);
    FileDescriptor workspaceFd = std::move(listing.fd);
    if (!workspaceFd) {
      const int error = listing.error;
      ClearedStep cleared;
      cleared.recording = false;
      try {
        cleared.refused.push_back(ErrnoCause(error, kSource, "Cannot open", folder_).description());
      } catch (const std::bad_alloc&) {
        // Taking the lock never fails for its clean-up.
      }
      cleared_ = std::move(cleared);
      return std::nullopt;
    }
    DeadStepsCleared dead = ClearDeadSteps(workspaceFd.get(), folder_, ProcessUser());
    cleared_ = std::move(dead.cleared);
    if (!dead.own.fd && !dead.unmade.empty() &&
        ::faccessat(workspaceFd.get(), ".", W_OK | X_OK, AT_EACCESS) == 0) {
      return Error(err::kPermissionDenied, kSource,
                   "No record of this user's steps can be made: " + dead.unmade +
                       ": this window converts here only with its names recorded. Press Retry to try again.");
    }
    record_.Open(std::move(workspaceFd), std::move(dead.own));
    return std::nullopt;
  }

  std::string folder_;
  std::string path_;
  // The workspace's folder, opened once.
  FileDescriptor folderFd_;
  FileDescriptor fd_;
  std::optional<Error> failure_;
  std::optional<ClearedStep> cleared_;
  // This user's record, written by the step while the lock is held.
  StepRecordWriter record_;
};

}  // namespace

std::unique_ptr<WorkspaceLock> CreateFileWorkspaceLock(const std::string& folder) {
  return std::make_unique<FileWorkspaceLock>(folder);
}

}  // namespace ombrel
