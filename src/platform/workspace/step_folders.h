// The folders one envelope step works in: the order program's folder, its
// XML/ and Pix/, and the envelope's folder. Each is opened once, when the
// step has taken the workspace's lock, and held open until the step ends.
// The step's file-system service (Files()) looks every path in one of them
// up inside the folder held, by its plain name: unpacking, placing, finding
// the order's photos, reading them into the report and deleting at the end
// all happen there; the step's record is written for the same folders
// (step_record_writer.h). Whatever is moved in under one of those names
// later (a folder of another user's, a symbolic link to someone else's
// folder) is not the step's: nothing is written, read or deleted through it.
//
// The order program's folder is the one the workspace's lock opened when it
// was taken (WorkspaceLock::Folder()), never looked up again by its path. A
// folder inside it is opened from there one folder at a time (OpenInFolder).
// A symbolic link on the way that another user made is their choice of
// where the step writes and deletes: the folders are not held, and the
// error names the link. One of this user's own or root's is followed, as
// the user who made it would expect, name by name, every link on its way
// judged the same; the step's record leaves that folder out (the log says
// so). A folder outside the workspace is opened by its path, as the user
// chose it. A folder missing then stays missing for the step: its paths
// find nothing. A folder inside the workspace that is there but cannot be
// opened stops the step with an error that names it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_places.h"
#include "platform/files/file_system_object.h"
#include "platform/posix/file_descriptor.h"

namespace ombrel {

class StepFolders : public FilePlaces {
 public:
  // Holds workspace, open as workspaceFd (the lock's, which need not stay
  // open; -1 when it could not be opened: it is then opened by its path),
  // and folders, each "" or ending in "/", spelled as the window spells
  // them (the same folder may come twice). Raises the error that names a
  // symbolic link of another user's on the way to a folder inside the
  // workspace, or names one there that cannot be opened; nothing else.
  StepFolders(int workspaceFd, const std::string& workspace, const std::vector<std::string>& folders);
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

  // How a folder the step holds was reached, for the step's record.
  struct Reached {
    int fd = -1;               // the folder held; -1 when it is not held
    int error = 0;             // why it is not held (ENOENT, ENOTDIR: missing)
    bool inWorkspace = false;  // reached from the workspace's folder held
    bool throughLink = false;  // through a link of this user's own or root's
  };
  // folder, spelt as given to the constructor; nothing when it was not.
  std::optional<Reached> Folder(const std::string& folder) const;
  // The workspace's folder, spelt as given to the constructor.
  const std::string& Workspace() const { return workspace_; }

  // The folders held whose spelling now gives another folder or none: moved
  // away, replaced (by a folder or a link), or deleted. Each is given once;
  // one that cannot be looked at is not given.
  std::vector<std::string> Moved();

 private:
  struct Held {
    std::string spelling;
    FileDescriptor fd;     // invalid when not held
    int error = 0;         // why it is not held (ENOENT, ENOTDIR: not there when the step began)
    bool inWorkspace = false;
    bool throughLink = false;
    bool told = false;     // Moved() gave it
  };

  void Hold(int workspaceFd, const std::string& folder);
  void HoldInWorkspace(int workspaceFd, const std::vector<std::string>& inside, Held& held) const;
  FilePlace In(const Held& held, const std::string& path, const std::string& name) const;

  std::string workspace_;
  std::vector<Held> held_;
  std::unique_ptr<FileSystemObject> files_;
};

}  // namespace ombrel
