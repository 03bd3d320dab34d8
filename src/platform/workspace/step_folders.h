// The folders one envelope step works in: the order program's folder, its
// XML/ and Pix/, and the envelope's folder. Each is opened once, when the
// step has taken the workspace's lock, and held open until the step ends.
// The step's file-system service (Files()) looks every path in one of them
// up inside the folder held, by its plain name: unpacking, placing, finding
// the order's photos, reading them into the report and deleting at the end
// all happen there. Whatever is moved in under one of those names later (a
// folder of another user's, a symbolic link to someone else's folder) is not
// the step's: nothing is written, read or deleted through it.
//
// A folder inside the workspace is opened from the workspace's folder one
// folder at a time, never through a symbolic link. Where a link is on the
// way, the folder the link gives at that moment is held, as the step would
// have reached it: the step's record refuses another user's link before
// anything is written there, and logs the user's own (workspace_lock.h). A
// folder outside the workspace is opened by its path. A folder missing then
// stays missing for the step: its paths find nothing. One that cannot be
// opened for another reason is not held: its paths are taken as they are.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/files/file_places.h"
#include "platform/files/file_system_object.h"
#include "platform/posix/file_descriptor.h"

namespace ombrel {

class StepFolders : public FilePlaces {
 public:
  // Opens workspace and folders, each "" or ending in "/", spelled as the
  // window spells them (the same folder may come twice). Never raises.
  StepFolders(const std::string& workspace, const std::vector<std::string>& folders);
  StepFolders(const StepFolders&) = delete;
  StepFolders& operator=(const StepFolders&) = delete;

  // A path in a folder held, spelled as the folder was, followed by a plain
  // name, is that name in the folder held; the folder's own spelling (with
  // or without its last "/") is the folder held. Any other path is taken as
  // it is.
  FilePlace Of(const std::string& path) const override;

  // The step's file-system service; lives as long as this object.
  FileSystemObject& Files() { return *files_; }

  // Whether a file moved from folder into other is copied there (other,
  // whose copy then passes through a pending file there): the two folders,
  // spelt as given to the constructor, are on two file systems, or either
  // is not held or cannot be looked at.
  bool CopiedBetween(const std::string& folder, const std::string& other) const;

  // The folders held whose spelling now gives another folder or none: moved
  // away, replaced (by a folder or a link), or deleted. Each is given once;
  // one that cannot be looked at is not given.
  std::vector<std::string> Moved();

 private:
  struct Held {
    std::string spelling;
    FileDescriptor fd;     // invalid when not held
    bool missing = false;  // not there when the step began
    bool told = false;     // Moved() gave it
  };

  void Hold(int workspaceFd, const std::string& workspace, const std::string& folder);
  FilePlace In(const Held& held, const std::string& path, const std::string& name) const;

  std::vector<Held> held_;
  std::unique_ptr<FileSystemObject> files_;
};

}  // namespace ombrel
