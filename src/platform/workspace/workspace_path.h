// A place inside a workspace (record_place.h) as the window spells it: the
// workspace's folder, then the place.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record/record_place.h"

namespace ombrel {

// The place path names in the workspace whose folder is workspace ("" or
// ending in "/"), spelled as the window spells both: path must start with
// workspace. Nothing when it does not, or the rest is not a place.
std::optional<WorkspacePath> PlaceInWorkspace(const std::string& workspace, const std::string& path);

// The folders from the workspace's own folder down to folder (ending in
// "/"), spelled as the window spells both; nothing when folder is not inside
// the workspace, or is more than kMaxWorkspaceDepth folders deep.
std::optional<std::vector<std::string>> FolderInWorkspace(const std::string& workspace, const std::string& folder);

// The folder of path as the window spells it, with its last "/"
// ("/w/XML/a.xml" -> "/w/XML/"); "" for a plain name.
std::string FolderSpellingOf(const std::string& path);

}  // namespace ombrel
