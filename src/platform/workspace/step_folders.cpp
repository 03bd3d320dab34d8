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
#include "platform/posix/open_rules.h"
#include "platform/errors/errno_error.h"
#include "platform/text/sender_text.h"
#include "platform/workspace/workspace_path.h"

namespace ombrel {

namespace {

constexpr const char* kSource = "Ombrel";

bool IsMissing(int error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace

StepFolders::StepFolders(int workspaceFd, const std::string& workspace, const std::vector<std::string>& folders)
    : workspace_(workspace) {
  Held own;
  own.spelling = workspace;
  own.fd = workspaceFd >= 0 ? std::move(OpenInFolder(workspaceFd, ".", open_rules::kHeldFolder).fd)
                             : OpenChosenFolder(workspace);
  if (!own.fd) own.error = errno;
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
    held.fd = OpenChosenFolder(folder);
    if (!held.fd) held.error = errno;
  }
  held_.push_back(std::move(held));
}

// Opens the folder inside the workspace (open as workspaceFd) whose
// folders from there down are inside, one at a time: the folder the way
// gives now, as the step reaches it, through a link of the user's own or
// root's, never through another user's.
void StepFolders::HoldInWorkspace(int workspaceFd, const std::vector<std::string>& inside, Held& held) const {
  held.inWorkspace = true;
  Opened at = OpenInFolder(workspaceFd, ".", open_rules::kHeldFolder);
  std::string way = workspace_;
  for (std::size_t i = 0; at && i < inside.size(); ++i) {
    Opened next = OpenInFolder(at.fd.get(), inside[i], open_rules::kHeldFolder);
    way += (i == 0 ? "" : "/") + inside[i];
    if (next.refusal == Refusal::kLink && next.linkOwner) {
      const std::string what = next.linkWay.empty() && !next.linkMisplaced
                                   ? "is a symbolic link of another user (uid " + std::to_string(*next.linkOwner) + ")"
                                   : next.Why(open_rules::kHeldFolder);
      throw Error(err::kPermissionDenied, kSource,
                  "Cannot give names in " + SenderText(held.spelling) + ": " + SenderText(way) + " " + what);
    }
    if (next.linkOwner) held.throughLink = true;
    // A folder missing stays missing for the step; one there that cannot be
    // held is no folder the step may reach by its path instead.
    if (!next && !IsMissing(next.error)) throw ErrnoCause(next.error, kSource, "Cannot open", way);
    at = std::move(next);
    if (!at) held.error = at.error;
  }
  if (at) held.fd = std::move(at.fd);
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
  if (IsMissing(held.error)) return FilePlace{AT_FDCWD, ""};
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
    const FileDescriptor now = OpenChosenFolder(held.spelling);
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
