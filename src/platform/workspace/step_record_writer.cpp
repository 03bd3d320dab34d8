#include "platform/workspace/step_record_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors/errno_error.h"
#include "platform/files/path_names.h"
#include "platform/posix/folder_without_links.h"
#include "platform/posix/own_file.h"
#include "platform/posix/whole_io.h"
#include "platform/record/record_clearing.h"
#include "platform/staging/stale_temporaries.h"
#include "platform/text/sender_text.h"
#include "platform/workspace/record_file_name.h"
#include "platform/workspace/workspace_path.h"

namespace ombrel {

namespace {

constexpr const char* kSource = "Ombrel";

// "/w/XML/a.xml" -> "/w/XML/", as the window spells it.
std::string ParentFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

void StepRecordWriter::Open(FileDescriptor workspaceFd, OwnRecord record) {
  workspaceFd_ = std::move(workspaceFd);
  recordFd_ = std::move(record.fd);
  recordName_ = std::move(record.name);
  end_ = kept_ = record.end;
  entries_ = keptEntries_ = record.entries;
}

RecordNotes StepRecordWriter::Record(const std::vector<RecordedFile>& files,
                                     const std::vector<std::string>& pendingIn) {
  RecordNotes notes;
  // Folder by folder, as the window spells them: each is opened once, and
  // where the step's pending files will be, first cleared of this user's
  // stale temporaries.
  std::map<std::string, std::vector<const RecordedFile*>> byFolder;
  for (const RecordedFile& file : files) byFolder[ParentFolderOf(file.path)].push_back(&file);
  std::vector<RecordedFile> recorded;
  for (const auto& [folder, inFolder] : byFolder) {
    RequireNoLinkOfAnotherUser(folder);
    const InWorkspace in = OpenInWorkspace(folder);
    if (std::find(pendingIn.begin(), pendingIn.end(), folder) != pendingIn.end()) ClearStale(folder, in, notes);
    if (recordFd_ && !RecordFree(folder, in, inFolder, recorded)) notes.outside.push_back(folder);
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

void StepRecordWriter::Forget() {
  if (!recordFd_ || end_ == kept_) return;
  if (::ftruncate(recordFd_.get(), kept_) == 0) {
    end_ = kept_;
    entries_ = keptEntries_;
  }
}

StepRecordWriter::InWorkspace StepRecordWriter::OpenInWorkspace(const std::string& folder) const {
  InWorkspace in;
  in.folders = workspaceFd_ ? FolderInWorkspace(folder_, folder) : std::nullopt;
  if (in.folders) {
    in.fd = OpenFolderWithoutLinks(workspaceFd_.get(), *in.folders);
    if (!in.fd) in.error = errno;
  }
  return in;
}

// Clears this user's stale temporaries in folder, adding what it left
// alone to notes. A folder inside the workspace is reached from it
// without links, as the step's own folders are; one outside it, or
// reached through a link of the user's own, by its path, as the step
// reaches it too; a missing one holds nothing.
void StepRecordWriter::ClearStale(const std::string& folder, const InWorkspace& in, RecordNotes& notes) const {
  if (in.folders && !in.fd && in.error != ELOOP) return;
  std::size_t more = 0;
  const std::size_t room = kMostToldPerRecord - std::min(kMostToldPerRecord, notes.leftAlone.size());
  std::vector<LeftTemporary> left =
      in.fd ? RemoveStaleTemporariesIn(in.fd.get(), folder, room, &more) : RemoveStaleTemporaries(folder, room, &more);
  for (LeftTemporary& one : left) notes.leftAlone.push_back(std::move(one));
  notes.moreLeftAlone += more;
}

// Adds to recorded, once each, the names of files (all in folder) that
// are free now: only those are the step's to give, and to clear. False
// when folder is not one the lock covers: outside the workspace's folder,
// or reached through a symbolic link. Raises when a name or the folder
// cannot be looked at.
bool StepRecordWriter::RecordFree(const std::string& folder, const InWorkspace& in,
                                  const std::vector<const RecordedFile*>& files,
                                  std::vector<RecordedFile>& recorded) const {
  if (!in.folders) return false;
  if (!in.fd) {
    if (in.error == ELOOP) return false;
    // Missing: nothing can be named there, and the step will say why.
    if (in.error == ENOENT) return true;
    throw ErrnoCause(in.error, kSource, "Cannot open", folder);
  }
  const FileDescriptor& folderFd = in.fd;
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
void StepRecordWriter::RequireNoLinkOfAnotherUser(const std::string& folder) const {
  if (!workspaceFd_) return;
  const std::optional<std::vector<std::string>> folders = FolderInWorkspace(folder_, folder);
  if (!folders) return;
  const std::optional<LinkOnTheWay> link = FirstLinkOnTheWay(workspaceFd_.get(), *folders);
  if (!link || link->owner == ProcessUser() || link->owner == 0) return;
  throw Error(err::kPermissionDenied, kSource,
              "Cannot give names in " + SenderText(folder) + ": " + SenderText(folder_ + link->path) +
                  " is a symbolic link of another user (uid " + std::to_string(link->owner) + ")");
}

}  // namespace ombrel
