#include "platform/workspace/step_folders.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string_view>

#include "platform/errors/error.h"
#include "platform/files/path_names.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/open_in_folder.h"
#include "platform/posix/own_file.h"
#include "platform/posix/retry_after_signal.h"
#include "platform/text/sender_text.h"
#include "platform/workspace/workspace_path.h"

namespace ombrel {

namespace {

constexpr const char* kSource = "Ombrel";

// Held for calls relative to it alone: a folder the user may search and
// write but not list is still the step's. Anyone's folder: the workspace's
// folders are shared.
OpenRules HoldRules() {
  OpenRules rules;
  rules.kind = OpenKind::kFolder;
  rules.owner = OpenOwner::kAnyUser;
  rules.access = OpenAccess::kPathOnly;
  rules.followOwnLinks = true;
  return rules;
}

FileDescriptor OpenByPath(const std::string& folder) {
  return FileDescriptor(RetryAfterSignal(-1, ::open, folder.empty() ? "." : folder.c_str(),
                                         OpenFlags(HoldRules()) & ~O_NOFOLLOW));
}

bool IsMissing(int error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace

StepFolders::StepFolders(int workspaceFd, const std::string& workspace, const std::vector<std::string>& folders)
    : workspace_(workspace) {
  Held own;
  own.spelling = workspace;
  own.fd = workspaceFd >= 0 ? OpenInFolder(workspaceFd, ".", HoldRules()) : OpenByPath(workspace);
  if (!own.fd) {
    own.error = errno;
    own.missing = IsMissing(own.error);
  }
  own.inWorkspace = static_cast<bool>(own.fd);
  held_.push_back(std::move(own));
  // Where the folders inside the workspace are reached from; -1 when it
  // cannot be opened.
  const int heldWorkspaceFd = held_.front().fd.get();
  for (const std::string& folder : folders) Hold(heldWorkspaceFd, folder);
  files_ = CreateFileSystemIn(*this);
}

void StepFolders::Hold(int workspaceFd, const std::string& folder) {
  for (const Held& held : held_) {
    if (held.spelling == folder) return;
  }
  Held held;
  held.spelling = folder;
  const std::optional<std::vector<std::string>> inside =
      workspaceFd < 0 ? std::nullopt : FolderInWorkspace(workspace_, folder);
  if (inside) {
    HoldInWorkspace(workspaceFd, *inside, held);
  } else {
    held.fd = OpenByPath(folder);
    if (!held.fd) held.error = errno;
  }
  if (!held.fd) held.missing = IsMissing(held.error);
  held_.push_back(std::move(held));
}

// Opens the folder inside the workspace (open as workspaceFd) whose
// folders from there down are inside, one at a time: the folder the way
// gives now, as the step reaches it, through a link of the user's own or
// root's, never through another user's.
void StepFolders::HoldInWorkspace(int workspaceFd, const std::vector<std::string>& inside, Held& held) const {
  held.inWorkspace = true;
  FileDescriptor at = OpenInFolder(workspaceFd, ".", HoldRules());
  std::string way = workspace_;
  for (std::size_t i = 0; at && i < inside.size(); ++i) {
    OpenedAs opened;
    FileDescriptor next = OpenInFolder(at.get(), inside[i], HoldRules(), &opened);
    const int error = errno;
    way += (i == 0 ? "" : "/") + inside[i];
    if (opened.linkOwner) {
      const uid_t owner = *opened.linkOwner;
      if (owner != ProcessUser() && owner != 0) {
        throw Error(err::kPermissionDenied, kSource,
                    "Cannot give names in " + SenderText(held.spelling) + ": " + SenderText(way) +
                        " is a symbolic link of another user (uid " + std::to_string(owner) + ")");
      }
      held.throughLink = true;
    }
    at = std::move(next);
    if (!at) held.error = error;
  }
  if (at) held.fd = std::move(at);
}

std::optional<StepFolders::Reached> StepFolders::Folder(const std::string& folder) const {
  for (const Held& held : held_) {
    if (held.spelling != folder) continue;
    return Reached{held.fd ? held.fd.get() : -1, held.error, held.inWorkspace, held.throughLink};
  }
  return std::nullopt;
}

FilePlace StepFolders::Of(const std::string& path) const {
  for (const Held& held : held_) {
    if (path == held.spelling || path + "/" == held.spelling) return In(held, path, ".");
  }
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return FilePlace{AT_FDCWD, path};
  const std::string name = path.substr(slash + 1);
  if (!IsPlainFileName(name)) return FilePlace{AT_FDCWD, path};
  const std::string_view folder = std::string_view(path).substr(0, slash + 1);
  for (const Held& held : held_) {
    if (held.spelling == folder) return In(held, path, name);
  }
  return FilePlace{AT_FDCWD, path};
}

FilePlace StepFolders::In(const Held& held, const std::string& path, const std::string& name) const {
  if (held.fd) return FilePlace{held.fd.get(), name};
  // An empty name finds nothing, whatever the call.
  if (held.missing) return FilePlace{AT_FDCWD, ""};
  return FilePlace{AT_FDCWD, path};
}

bool StepFolders::CopiedBetween(const std::string& folder, const std::string& other) const {
  const auto device = [this](const std::string& spelling) -> std::optional<dev_t> {
    for (const Held& held : held_) {
      struct stat status {};
      if (held.spelling == spelling && held.fd && ::fstat(held.fd.get(), &status) == 0) return status.st_dev;
    }
    return std::nullopt;
  };
  const std::optional<dev_t> one = device(folder);
  const std::optional<dev_t> two = device(other);
  return !one || !two || *one != *two;
}

std::vector<std::string> StepFolders::Moved() {
  std::vector<std::string> moved;
  for (Held& held : held_) {
    if (held.told || !held.fd) continue;
    // Both held while they are compared: a FUSE mount keeps a folder's
    // number only while the kernel holds it.
    const FileDescriptor now = OpenByPath(held.spelling);
    bool gone = false;
    if (!now) {
      gone = IsMissing(errno);
    } else {
      struct stat was {};
      struct stat is {};
      gone = ::fstat(held.fd.get(), &was) == 0 && ::fstat(now.get(), &is) == 0 && !SameFile(was, is);
    }
    if (!gone) continue;
    held.told = true;
    moved.push_back(held.spelling);
  }
  return moved;
}

}  // namespace ombrel
