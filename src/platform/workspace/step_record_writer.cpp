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
#include "platform/posix/file_identity.h"
#include "platform/posix/whole_io.h"
#include "platform/record/record_clearing.h"
#include "platform/staging/stale_temporaries.h"
#include "platform/text/sender_text.h"
#include "platform/workspace/record_file_name.h"
#include "platform/workspace/workspace_path.h"

namespace ombrel {

namespace {

constexpr const char* kSource = "Ombrel";

}  // namespace

void StepRecordWriter::Open(FileDescriptor workspaceFd, OwnRecord record) {
  workspaceFd_ = std::move(workspaceFd);
  record_ = std::move(record);
  kept_ = record_.end;
  keptEntries_ = record_.entries;
}

RecordNotes StepRecordWriter::Record(const std::vector<RecordedFile>& files, const std::vector<std::string>& pendingIn,
                                     const StepFolders& folders) {
  RecordNotes notes;
  // Folder by folder, as the window spells them: each is opened once, and
  // where the step's pending files will be, first cleared of this user's
  // stale temporaries.
  std::map<std::string, std::vector<const RecordedFile*>> byFolder;
  for (const RecordedFile& file : files) byFolder[FolderSpellingOf(file.path)].push_back(&file);
  std::vector<RecordedFile> recorded;
  for (const auto& [folder, inFolder] : byFolder) {
    const Reach in = ReachFolder(folder, folders);
    if (std::find(pendingIn.begin(), pendingIn.end(), folder) != pendingIn.end()) ClearStale(folder, in, notes);
    if (record_.fd && !RecordFree(folder, in, inFolder, recorded)) notes.outside.push_back(folder);
  }
  if (recorded.empty()) return notes;
  const std::string bytes = EncodeRecord(recorded);
  // No step's record is larger: a reader would refuse it whole.
  if (!RecordFits(static_cast<uint64_t>(record_.end) + bytes.size(), record_.entries + recorded.size())) {
    notes.full = true;
    return notes;
  }
  if (const int error = WriteAllAt(record_.fd.get(), bytes.data(), bytes.size(), record_.end)) {
    // A part written would hide whatever is appended after it.
    ::ftruncate(record_.fd.get(), record_.end);
    throw ErrnoCause(error, kSource, "Cannot write", folder_ + record_.name);
  }
  record_.end += static_cast<off_t>(bytes.size());
  record_.entries += recorded.size();
  return notes;
}

void StepRecordWriter::Forget() {
  if (!record_.fd || record_.end == kept_) return;
  if (::ftruncate(record_.fd.get(), kept_) == 0) {
    record_.end = kept_;
    record_.entries = keptEntries_;
  }
}

// The step's folder, when it holds it from this record's workspace (the
// workspace's own lock) or outside it. One inside this workspace that the
// step holds otherwise (the envelope's folder in another order program's
// XML/, held by its path) or not at all is held here from this workspace,
// as the step holds its own: a link of another user's on the way raises
// the error that names it; and the names are recorded only when the step
// holds that very folder.
StepRecordWriter::Reach StepRecordWriter::ReachFolder(const std::string& folder, const StepFolders& folders) const {
  Reach in;
  in.folders = workspaceFd_ ? FolderInWorkspace(folder_, folder) : std::nullopt;
  const std::optional<StepFolders::Reached> step = folders.Folder(folder);
  if (step && (!in.folders || (step->inWorkspace && folders.Workspace() == folder_))) {
    in.at = *step;
    return in;
  }
  if (!in.folders) return in;
  in.own = std::make_unique<StepFolders>(workspaceFd_.get(), folder_, std::vector<std::string>{folder});
  in.at = in.own->Folder(folder).value_or(StepFolders::Reached{});
  if (step && step->fd >= 0) {
    struct stat held {};
    struct stat named {};
    in.elsewhere = in.at.fd < 0 || ::fstat(step->fd, &held) != 0 || ::fstat(in.at.fd, &named) != 0 ||
                   !SameFile(held, named);
    in.at.fd = step->fd;
  }
  return in;
}

// Clears this user's stale temporaries in folder, adding what it left
// alone to notes: in the folder the step holds, never through a path that
// may give another folder by now; one it does not hold is left as it is.
void StepRecordWriter::ClearStale(const std::string& folder, const Reach& in, RecordNotes& notes) const {
  if (in.at.fd < 0) return;
  std::size_t more = 0;
  const std::size_t room = kMostToldPerKind - std::min(kMostToldPerKind, notes.leftAlone.size());
  std::vector<LeftTemporary> left = RemoveStaleTemporariesIn(in.at.fd, folder, room, &more);
  for (LeftTemporary& one : left) notes.leftAlone.push_back(std::move(one));
  notes.moreLeftAlone += more;
}

// Adds to recorded, once each, the names of files (all in folder) that
// are free now: only those are the step's to give, and to clear. False
// when folder is not one the lock covers: outside the workspace's folder,
// or reached through a symbolic link. Raises when a name or the folder
// cannot be looked at, or when the step holds another folder than the one
// the record would name.
bool StepRecordWriter::RecordFree(const std::string& folder, const Reach& in,
                                  const std::vector<const RecordedFile*>& files,
                                  std::vector<RecordedFile>& recorded) const {
  if (!in.folders || in.at.throughLink) return false;
  // Moved or replaced since the step held it, by anyone who may write the
  // folder above it: the names the step gives there could be recorded
  // nowhere the next holder looks, so the step stops, saying why.
  if (in.elsewhere) {
    throw Error(err::kPermissionDenied, kSource,
                "The names this step gives in " + SenderText(folder) + " cannot be recorded: the folder the step "
                "opened is no longer the one that name gives in " + SenderText(folder_) +
                    " (it was moved or replaced meanwhile): this window converts here only with its names "
                    "recorded. Press Retry once it is back.");
  }
  if (in.at.fd < 0) {
    // Missing: nothing can be named there, and the step will say why.
    if (in.at.error == ENOENT) return true;
    throw ErrnoCause(in.at.error, kSource, "Cannot open", folder);
  }
  std::set<std::string> names;
  for (const RecordedFile* file : files) {
    const std::string name = file->path.substr(folder.size());
    if (!IsPlainFileName(name) || !names.insert(name).second) continue;
    struct stat existing {};
    if (::fstatat(in.at.fd, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) continue;
    if (const int error = errno; error != ENOENT) throw ErrnoCause(error, kSource, "Cannot look at", file->path);
    recorded.push_back(RecordedFile{folder.substr(folder_.size()) + name, file->size, file->crc32});
  }
  return true;
}

}  // namespace ombrel
