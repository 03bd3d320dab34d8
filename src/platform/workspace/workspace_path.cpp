#include "platform/workspace/workspace_path.h"

#include "platform/files/path_names.h"

namespace ombrel {

std::string WorkspacePath::Folder() const {
  std::string folder;
  for (const std::string& part : folders) folder += part + "/";
  return folder;
}

std::string WorkspacePath::Joined() const { return Folder() + name; }

std::optional<WorkspacePath> ParseWorkspacePath(std::string_view relative) {
  std::size_t folderLength = 0;
  if (!IsWorkspacePlace(relative, &folderLength)) return std::nullopt;
  WorkspacePath place;
  for (std::size_t at = 0; at < folderLength;) {
    const std::size_t slash = relative.find('/', at);
    place.folders.emplace_back(relative.substr(at, slash - at));
    at = slash + 1;
  }
  place.name.assign(relative.substr(folderLength));
  return place;
}

bool IsWorkspacePlace(std::string_view relative, std::size_t* folderLength) {
  std::size_t folders = 0;
  for (std::size_t at = 0;;) {
    const std::size_t slash = relative.find('/', at);
    if (!IsPlainFileName(relative.substr(at, slash == std::string_view::npos ? slash : slash - at))) return false;
    if (slash == std::string_view::npos) {
      *folderLength = at;
      return true;
    }
    if (folders++ == kMaxWorkspaceDepth) return false;
    at = slash + 1;
  }
}

std::optional<WorkspacePath> PlaceInWorkspace(const std::string& workspace, const std::string& path) {
  if (path.compare(0, workspace.size(), workspace) != 0) return std::nullopt;
  // An absolute path is inside the workspace only when the workspace's
  // folder is spelled too: "" stands for the current folder.
  if (workspace.empty() && !path.empty() && path.front() == '/') return std::nullopt;
  return ParseWorkspacePath(std::string_view(path).substr(workspace.size()));
}

std::optional<std::vector<std::string>> FolderInWorkspace(const std::string& workspace, const std::string& folder) {
  if (folder == workspace) return std::vector<std::string>{};
  if (folder.empty() || folder.back() != '/') return std::nullopt;
  std::optional<WorkspacePath> place = PlaceInWorkspace(workspace, folder.substr(0, folder.size() - 1));
  if (!place || place->folders.size() == kMaxWorkspaceDepth) return std::nullopt;
  place->folders.push_back(std::move(place->name));
  return std::move(place->folders);
}

std::string FolderSpellingOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace ombrel
