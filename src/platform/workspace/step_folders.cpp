#include "platform/workspace/step_folders.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string_view>

#include "platform/files/path_names.h"
#include "platform/posix/file_identity.h"
#include "platform/posix/folder_without_links.h"
#include "platform/posix/retry_after_signal.h"
#include "platform/workspace/workspace_path.h"

namespace ombrel {

namespace {

// Held for calls relative to it alone: a folder the user may search and
// write but not list is still the step's.
constexpr int kHoldFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

FileDescriptor OpenByPath(const std::string& folder) {
  return FileDescriptor(RetryAfterSignal(-1, ::open, folder.empty() ? "." : folder.c_str(), kHoldFlags));
}

bool IsMissing(int error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace

StepFolders::StepFolders(const std::string& workspace, const std::vector<std::string>& folders) {
  Hold(-1, workspace, workspace);
  // Where the folders inside the workspace are reached from; -1 when it
  // cannot be opened.
  const int workspaceFd = held_.front().fd.get();
  for (const std::string& folder : folders) Hold(workspaceFd, workspace, folder);
  files_ = CreateFileSystemIn(*this);
}

void StepFolders::Hold(int workspaceFd, const std::string& workspace, const std::string& folder) {
  for (const Held& held : held_) {
    if (held.spelling == folder) return;
  }
  Held held;
  held.spelling = folder;
  const std::optional<std::vector<std::string>> inside =
      workspaceFd < 0 ? std::nullopt : FolderInWorkspace(workspace, folder);
  if (inside) {
    held.fd = OpenFolderWithoutLinks(workspaceFd, *inside, true);
    // A link on the way: the folder it gives now, as the step reaches it.
    if (!held.fd && errno == ELOOP) held.fd = OpenByPath(folder);
  } else {
    held.fd = OpenByPath(folder);
  }
  if (!held.fd) held.missing = IsMissing(errno);
  held_.push_back(std::move(held));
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
