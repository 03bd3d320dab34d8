#include "platform/workspace/workspace_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors/errno_error.h"
#include "platform/files/path_names.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/file_kind.h"
#include "platform/posix/file_lock.h"
#include "platform/posix/folder_names.h"
#include "platform/posix/folder_without_links.h"
#include "platform/posix/own_file.h"
#include "platform/posix/retry_after_signal.h"
#include "platform/posix/shared_file.h"
#include "platform/posix/whole_io.h"
#include "platform/text/sender_text.h"
#include "platform/workspace/record_file.h"
#include "platform/workspace/unfinished_step.h"
#include "platform/workspace/workspace_path.h"

namespace ombrel {

namespace {

constexpr const char* kSource = "Ombrel";
// Opened, never followed through a link, which could create a file
// anywhere; never waiting, should a FIFO have the name.
constexpr int kOpenFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// How many refused records the log names one by one.
constexpr std::size_t kMaxRefusalsTold = 16;

class FileWorkspaceLock : public WorkspaceLock {
 public:
  explicit FileWorkspaceLock(const std::string& folder) : folder_(folder), path_(folder + kWorkspaceLockFileName) {}

  WorkspaceLockResult TryTake() override {
    if (fd_) return WorkspaceLockResult::kTaken;
    failure_.reset();
    // Opened afresh at each try, so a lock file a user deleted meanwhile is
    // made again.
    std::string refusal;
    FileDescriptor fd = OpenSharedFile(path_, kOpenFlags, &refusal, SharedWith::kFolderWritersOnly);
    if (!fd) {
      const int error = errno;
      if (std::optional<Error> taken = TakenByAnotherUser(error, refusal)) {
        failure_ = std::move(taken);
        return WorkspaceLockResult::kRefused;
      }
      if (!refusal.empty()) {
        return Unavailable(Error(ClassicErrorNumber(error), kSource,
                                 "Cannot use " + SenderText(path_) + " as the lock file: " + refusal));
      }
      return Unavailable(ErrnoCause(error, kSource, "Cannot create or open", path_));
    }
    // A regular file with one link: OpenSharedFile refuses anything else.
    switch (TryLockFile(fd.get())) {
      case FileLockResult::kLocked:
        fd_ = std::move(fd);
        ClearWhatDeadStepsLeft();
        return WorkspaceLockResult::kTaken;
      case FileLockResult::kHeld: return WorkspaceLockResult::kHeld;
      case FileLockResult::kFailed: break;
    }
    const int error = errno;
    return Unavailable(ErrnoCause(error, kSource, "Cannot lock", path_));
  }

  std::optional<Error> Failure() const override { return failure_; }
  std::optional<ClearedStep> Cleared() const override { return cleared_; }

  RecordNotes Record(const std::vector<RecordedFile>& files, const std::vector<std::string>& pendingIn) override {
    RecordNotes notes;
    if (!fd_) return notes;
    // Folder by folder, as the window spells them: each is opened once, and
    // where the step's pending files will be, first cleared of this user's
    // stale temporaries.
    std::map<std::string, std::vector<const RecordedFile*>> byFolder;
    for (const RecordedFile& file : files) byFolder[ParentFolderOf(file.path)].push_back(&file);
    std::vector<RecordedFile> recorded;
    for (const auto& [folder, inFolder] : byFolder) {
      RequireNoLinkOfAnotherUser(folder);
      if (std::find(pendingIn.begin(), pendingIn.end(), folder) != pendingIn.end()) ClearStale(folder, notes);
      if (recordFd_ && !RecordFree(folder, inFolder, recorded)) notes.outside.push_back(folder);
    }
    if (recorded.empty()) return notes;
    const std::string bytes = EncodeRecord(recorded);
    // No step's record is larger: a reader would refuse it whole.
    if (end_ + static_cast<off_t>(bytes.size()) > kMaxRecordBytes || entries_ + recorded.size() > kMaxRecordEntries) {
      notes.full = true;
      return notes;
    }
    if (const int error = WriteAllAt(recordFd_.get(), bytes.data(), bytes.size(), end_)) {
      // A part written would hide whatever is appended after it.
      ::ftruncate(recordFd_.get(), end_);
      throw ErrnoCause(error, kSource, "Cannot write", folder_ + recordName_);
    }
    end_ += static_cast<off_t>(bytes.size());
    entries_ += recorded.size();
    return notes;
  }

  void Forget() override {
    if (!fd_) return;
    if (!recordFd_ || end_ == kept_) return;
    if (::ftruncate(recordFd_.get(), kept_) == 0) {
      end_ = kept_;
      entries_ = keptEntries_;
    }
  }

 private:
  WorkspaceLockResult Unavailable(Error failure) {
    failure_ = std::move(failure);
    return WorkspaceLockResult::kUnavailable;
  }

  // The lock file's name held by another user's file (not root's) that is
  // no lock file this window may use: while it stays, a step here would run
  // unlocked and unrecorded, so it is named instead. Nothing when the name
  // holds nothing of another user's, or when this user may not write the
  // folder either (no lock file can be had there by this user at all).
  std::optional<Error> TakenByAnotherUser(int error, const std::string& refusal) const {
    const bool unopenable = refusal.empty() && (error == EACCES || error == EPERM);
    if (refusal.empty() && !unopenable) return std::nullopt;
    struct stat status {};
    if (::lstat(path_.c_str(), &status) != 0) return std::nullopt;
    if (status.st_uid == ProcessUser() || status.st_uid == 0) return std::nullopt;
    if (unopenable && ::faccessat(AT_FDCWD, folder_.empty() ? "." : folder_.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
      return std::nullopt;
    }
    std::string kind = FileKindName(status.st_mode);
    if (error == EMLINK) kind += " with another name too (a hard link)";
    if (unopenable) kind += " that this user may not open";
    return Error(err::kPermissionDenied, kSource,
                 SenderText(path_) + " is not a lock file but another user's (uid " + std::to_string(status.st_uid) +
                     ") " + kind + ": this window converts here only under the lock. Press Retry once it is removed.");
  }

  std::string RecordPath(const std::string& name) const { return folder_ + name; }

  // Clears this user's stale temporaries in folder, adding what it left
  // alone to notes. A folder inside the workspace is reached from it
  // without links, as the step's own folders are; one outside it, or
  // reached through a link of the user's own, by its path, as the step
  // reaches it too; a missing one holds nothing.
  void ClearStale(const std::string& folder, RecordNotes& notes) const {
    const std::optional<std::vector<std::string>> inside =
        workspaceFd_ ? FolderInWorkspace(folder_, folder) : std::nullopt;
    FileDescriptor fd;
    if (inside) {
      fd = OpenFolderWithoutLinks(workspaceFd_.get(), *inside);
      if (!fd && errno != ELOOP) return;
    }
    std::size_t more = 0;
    const std::size_t room = kMostToldPerRecord - std::min(kMostToldPerRecord, notes.leftAlone.size());
    std::vector<LeftTemporary> left =
        fd ? RemoveStaleTemporariesIn(fd.get(), folder, room, &more) : RemoveStaleTemporaries(folder, room, &more);
    for (LeftTemporary& one : left) notes.leftAlone.push_back(std::move(one));
    notes.moreLeftAlone += more;
  }

  // Adds to recorded, once each, the names of files (all in folder) that
  // are free now: only those are the step's to give, and to clear. False
  // when folder is not one the lock covers: outside the workspace's folder,
  // or reached through a symbolic link. Raises when a name or the folder
  // cannot be looked at.
  bool RecordFree(const std::string& folder, const std::vector<const RecordedFile*>& files,
                  std::vector<RecordedFile>& recorded) const {
    const std::optional<std::vector<std::string>> folders = FolderInWorkspace(folder_, folder);
    if (!folders) return false;
    const FileDescriptor folderFd = OpenFolderWithoutLinks(workspaceFd_.get(), *folders);
    if (!folderFd) {
      const int error = errno;
      if (error == ELOOP) return false;
      // Missing: nothing can be named there, and the step will say why.
      if (error == ENOENT) return true;
      throw ErrnoCause(error, kSource, "Cannot open", folder);
    }
    std::set<std::string> names;
    for (const RecordedFile* file : files) {
      const std::string name = file->path.substr(folder.size());
      if (!IsPlainFileName(name) || !names.insert(name).second) continue;
      struct stat existing {};
      if (::fstatat(folderFd.get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) continue;
      if (const int error = errno; error != ENOENT) throw ErrnoCause(error, kSource, "Cannot look at", file->path);
      recorded.push_back(RecordedFile{folder.substr(folder_.size()) + name, file->size, file->crc32});
    }
    return true;
  }

  // A folder of the workspace's reached through a symbolic link another
  // user made is that user's choice of where this step writes and deletes:
  // the step does not follow it (a link of this user's or root's it does,
  // unrecorded). Raises the error that names the link.
  void RequireNoLinkOfAnotherUser(const std::string& folder) const {
    if (!workspaceFd_) return;
    const std::optional<std::vector<std::string>> folders = FolderInWorkspace(folder_, folder);
    if (!folders) return;
    const std::optional<LinkOnTheWay> link = FirstLinkOnTheWay(workspaceFd_.get(), *folders);
    if (!link || link->owner == ProcessUser() || link->owner == 0) return;
    throw Error(err::kPermissionDenied, kSource,
                "Cannot give names in " + SenderText(folder) + ": " + SenderText(folder_ + link->path) +
                    " is a symbolic link of another user (uid " + std::to_string(link->owner) + ")");
  }

  // "/w/XML/a.xml" -> "/w/XML/", as the window spells it.
  static std::string ParentFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  }

  // The records found on taking the lock are dead steps': their writers
  // held the lock while they lived. This user's is cleared and then keeps
  // only what could not be; another user's is cleared as far as that user
  // could have, and left as it is. Never raises.
  void ClearWhatDeadStepsLeft() {
    ClearedStep cleared;
    try {
      workspaceFd_ = FileDescriptor(
          RetryAfterSignal(-1, ::open, folder_.empty() ? "." : folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      if (!workspaceFd_) {
        const int error = errno;
        cleared.recording = false;
        cleared.refused.push_back(ErrnoCause(error, kSource, "Cannot open", folder_).description());
        cleared_ = std::move(cleared);
        return;
      }
      const uid_t self = ProcessUser();
      // The one listing of the folder finds every record: this user's under
      // either name, and every other user's.
      std::vector<std::string> own;
      std::vector<std::pair<std::string, uid_t>> others;
      for (std::string& name : FolderNames(workspaceFd_.get())) {
        const std::optional<uid_t> user = RecordFileUser(name);
        if (!user) continue;
        if (*user == self) {
          own.push_back(std::move(name));
        } else {
          others.emplace_back(std::move(name), *user);
        }
      }
      ClearOwnRecords(self, std::move(own), cleared);
      for (const auto& [name, user] : others) ClearOthersRecord(name, user, cleared);
      // Anyone who may write the folder may plant any number of names: the
      // log tells the first few.
      if (cleared.refused.size() > kMaxRefusalsTold) {
        const std::size_t more = cleared.refused.size() - kMaxRefusalsTold;
        cleared.refused.resize(kMaxRefusalsTold);
        cleared.refused.push_back("and " + std::to_string(more) + " more");
      }
    } catch (const std::bad_alloc&) {
      // Taking the lock never fails for its clean-up; what was not cleared
      // stays recorded.
    }
    if (!cleared.removed.empty() || cleared.left != 0 || !cleared.refused.empty() || !cleared.recording ||
        cleared.failure || !cleared.recordNameTaken.empty()) {
      cleared_ = std::move(cleared);
    }
  }

  // This user's records, by the names the listing gave: each that passes is
  // cleared; the first is kept for this holder's step to write, under the
  // first name when that is one. None passing, one is made, under a name no
  // one took first. Another user's file under the first name is told once;
  // anything else refused, as any record is.
  void ClearOwnRecords(uid_t self, std::vector<std::string> names, ClearedStep& cleared) {
    const std::string first = RecordFileName(self);
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
      return a == first ? b != first : b != first && a < b;
    });
    std::optional<struct stat> taken;
    for (const std::string& name : names) {
      RecordFile record = OpenRecordFile(workspaceFd_.get(), name, self, true);
      if (record.fd) {
        ClearOwnRecord(std::move(record), self, cleared);
        continue;
      }
      if (record.missing) continue;
      if (name == first && (taken = AnotherUsersUnder(name, self))) continue;
      cleared.refused.push_back(RefusalLine(name, record.refusal));
    }
    if (!recordFd_) {
      RecordFile made = MakeRecordFile(workspaceFd_.get());
      if (made.fd) {
        recordFd_ = std::move(made.fd);
        recordName_ = std::move(made.name);
      } else {
        cleared.recording = false;
        cleared.refused.push_back(RefusalLine(made.name, made.refusal));
      }
    }
    if (!taken) return;
    cleared.recordNameTaken = SenderText(RecordPath(first)) + " is not this user's record but another user's (uid " +
                              std::to_string(taken->st_uid) + ") " + FileKindName(taken->st_mode);
    if (recordFd_) {
      cleared.recordNameTaken += "; this user's steps here are recorded in " + SenderText(RecordPath(recordName_));
    }
  }

  // What has name when it belongs to another user; nothing when it is this
  // user's (refused for what it is) or gone.
  std::optional<struct stat> AnotherUsersUnder(const std::string& name, uid_t self) const {
    struct stat status {};
    if (::fstatat(workspaceFd_.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || status.st_uid == self) {
      return std::nullopt;
    }
    return status;
  }

  // Clears what the record of this user's lists, and keeps in it only what
  // could not be cleared. The first kept for writing; any other goes once it
  // lists nothing.
  void ClearOwnRecord(RecordFile record, uid_t self, ClearedStep& cleared) {
    off_t end = static_cast<off_t>(record.bytes.size());
    std::size_t entries = CountRecordEntries(record.bytes, kMaxRecordEntries);
    if (!record.bytes.empty()) {
      RecordClearing how;
      how.writer = self;
      how.own = true;
      const ClearedRecord result = Clear(how, record.name, record.bytes, cleared);
      if (result.complete) {
        // What stays recorded is written over the record, which is this
        // user's.
        if (::ftruncate(record.fd.get(), 0) == 0 &&
            WriteAllAt(record.fd.get(), result.kept.data(), result.kept.size(), 0) == 0) {
          end = static_cast<off_t>(result.kept.size());
          entries = result.keptEntries;
        } else {
          // Nothing of it is trusted to be there: appended records start
          // where the file ends.
          struct stat status {};
          if (::fstat(record.fd.get(), &status) == 0) end = status.st_size;
        }
      }
    }
    if (!recordFd_) {
      recordFd_ = std::move(record.fd);
      recordName_ = std::move(record.name);
      end_ = kept_ = end;
      entries_ = keptEntries_ = entries;
      return;
    }
    if (end == 0) RemoveIfStillThere(record);
  }

  // An empty record of this user's besides the one kept goes, while its name
  // still holds it.
  void RemoveIfStillThere(const RecordFile& record) const {
    struct stat held {};
    struct stat named {};
    if (::fstat(record.fd.get(), &held) == 0 &&
        ::fstatat(workspaceFd_.get(), record.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      ::unlinkat(workspaceFd_.get(), record.name.c_str(), 0);
    }
  }

  void ClearOthersRecord(const std::string& name, uid_t user, ClearedStep& cleared) {
    const RecordFile record = OpenRecordFile(workspaceFd_.get(), name, user, false);
    if (!record.refusal.empty()) {
      cleared.refused.push_back(RefusalLine(name, record.refusal));
      return;
    }
    if (record.bytes.empty()) return;
    RecordClearing how;
    how.writer = user;
    how.watched = kPictureFolder;
    how.readAllowance = kMostReadOfAnotherUser;
    how.entryAllowance = kMostLookedAtOfAnotherUser;
    ClearedRecord result = Clear(how, name, record.bytes, cleared);
    for (std::string& left : result.left) cleared.othersLeft.push_back(std::move(left));
    cleared.moreOthersLeft += result.leftCount - result.left.size();
    for (std::string& name : result.leftWatched) cleared.othersPictures.push_back(std::move(name));
  }

  ClearedRecord Clear(const RecordClearing& how, const std::string& name, std::string_view record,
                      ClearedStep& cleared) {
    ClearedRecord result = ClearRecordedFiles(workspaceFd_.get(), folder_, how, record);
    for (std::string& removed : result.removed) cleared.removed.push_back(std::move(removed));
    cleared.moreRemoved += result.removedCount - result.removed.size();
    cleared.left += result.leftCount;
    // Each folder once, in the order first told.
    for (std::string& folder : result.folders) {
      if (std::find(cleared.folders.begin(), cleared.folders.end(), folder) != cleared.folders.end()) continue;
      if (cleared.folders.size() < kMostToldPerRecord) {
        cleared.folders.push_back(std::move(folder));
      } else {
        ++cleared.moreFolders;
      }
    }
    cleared.moreFolders += result.moreFolders;
    if (!cleared.failure && result.failure) cleared.failure = result.failure;
    if (result.ignored != 0) {
      cleared.refused.push_back(
          RefusalLine(name, std::to_string(result.ignored) + " of its entries name no place inside the workspace"));
    }
    if (result.passedOver != 0) {
      cleared.refused.push_back(RefusalLine(
          name, "past its first " + std::to_string(how.entryAllowance) + " entries: " +
                          std::to_string(result.passedOver) +
                          " more are left to that user's own next window, as a window acts on no more of another "
                          "user's"));
    }
    return result;
  }

  std::string RefusalLine(const std::string& name, const std::string& why) const {
    return SenderText(RecordPath(name)) + ": " + why;
  }

  std::string folder_;
  std::string path_;
  FileDescriptor fd_;
  FileDescriptor workspaceFd_;
  // This user's record, when it can be written, and its name.
  FileDescriptor recordFd_;
  std::string recordName_;
  std::optional<Error> failure_;
  std::optional<ClearedStep> cleared_;
  // Where the record ends, and where what a dead step left that could not
  // be cleared ends: Forget keeps that part.
  off_t end_ = 0;
  off_t kept_ = 0;
  // How many entries the record holds, and of them those kept.
  std::size_t entries_ = 0;
  std::size_t keptEntries_ = 0;
};

}  // namespace

RecordNotes WorkspaceLock::Record(const std::vector<RecordedFile>& files) {
  std::vector<std::string> folders;
  for (const RecordedFile& file : files) {
    const std::size_t slash = file.path.rfind('/');
    folders.push_back(slash == std::string::npos ? std::string() : file.path.substr(0, slash + 1));
  }
  return Record(files, folders);
}

std::unique_ptr<WorkspaceLock> CreateFileWorkspaceLock(const std::string& folder) {
  return std::make_unique<FileWorkspaceLock>(folder);
}

}  // namespace ombrel
