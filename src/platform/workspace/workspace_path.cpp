/*
 * Maps the window's spellings of paths and folders to places inside a workspace: a path must begin
 * with the workspace's spelling, and the rest is parsed as a place.
 */
#include "platform/workspace/workspace_path.h"

namespace ombrel {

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
  // Without its last "/", the folder parses as a place named after its last folder: "/w/XML/"
  // under "/w/" gives the name "XML", which is appended below.
  std::optional<WorkspacePath> place = PlaceInWorkspace(workspace, folder.substr(0, folder.size() - 1));
  // Folders already at the depth limit would go one deeper once the name is appended.
  if (!place || place->folders.size() == kMaxWorkspaceDepth) return std::nullopt;
  place->folders.push_back(std::move(place->name));
  return std::move(place->folders);
}

std::string FolderSpellingOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace ombrel
