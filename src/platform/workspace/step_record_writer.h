// This user's record in the workspace, as the step that holds the lock
// writes it (workspace_lock.h): before the step names any file, the names
// it will give, each with the size and CRC-32 it will hold, in one write;
// once the step is done, emptied back to what dead steps left that could not
// be cleared. Only a name free when recorded, in a folder inside the
// workspace reached without a link, is recorded: only such a file is the
// step's to give, and the next step's to clear. Each name is looked for in
// the folder the step holds (step_folders.h), where it will be given, never
// in what the folder's path gives by now. On the way it clears the stale
// temporaries this user left where the step's pending files will be.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "platform/record/record_entry.h"
#include "platform/workspace/step_folders.h"
#include "platform/workspace/workspace_lock.h"

namespace ombrel {

// This user's record as taking the lock leaves it (dead_steps.h).
struct OwnRecord {
  // Open for reading and writing; not open when this user's steps cannot
  // be recorded here.
  FileDescriptor fd;
  // Its name in the workspace's folder.
  std::string name;
  // Where it ends, and how many entries it holds: what dead steps left
  // that could not be cleared.
  off_t end = 0;
  std::size_t entries = 0;
};

class StepRecordWriter {
 public:
  // The record of the workspace whose folder is folder ("" or ending in
  // "/"); it records nothing before Open.
  explicit StepRecordWriter(const std::string& folder) : folder_(folder) {}

  // Once the lock is taken: the workspace's folder, open (or not, when it
  // could not be opened), and this user's record as the clearing left it.
  void Open(FileDescriptor workspaceFd, OwnRecord record);

  // As WorkspaceLock::Record.
  RecordNotes Record(const std::vector<RecordedFile>& files, const std::vector<std::string>& pendingIn,
                     const StepFolders& folders);
  // As WorkspaceLock::Forget.
  void Forget();

 private:
  // A folder the step names files in, as this record sees it: its folders
  // from the workspace's own (none when it lies outside), and how the
  // folder the step gives the names in was reached.
  struct Reach {
    std::optional<std::vector<std::string>> folders;
    StepFolders::Reached at;
    // The step holds another folder than the one the record would name.
    bool elsewhere = false;
    // The folders this record held itself, when the step's did not hold
    // the folder from this workspace: at.fd lives as long as they do.
    std::unique_ptr<StepFolders> own;
  };
  Reach ReachFolder(const std::string& folder, const StepFolders& folders) const;
  void ClearStale(const std::string& folder, const Reach& in, RecordNotes& notes) const;
  bool RecordFree(const std::string& folder, const Reach& in, const std::vector<const RecordedFile*>& files,
                  std::vector<RecordedFile>& recorded) const;

  std::string folder_;
  FileDescriptor workspaceFd_;
  // This user's record, where it ends now and how many entries it holds.
  OwnRecord record_;
  // Where what a dead step left that could not be cleared ends, and how many
  // entries it holds: Forget keeps that part.
  off_t kept_ = 0;
  std::size_t keptEntries_ = 0;
};

}  // namespace ombrel
