// A place below the folder a record is kept for, as the record names it:
// the folders from that folder down, each a plain name, then the file's
// plain name, joined by "/" ("XML/order.xml", "Pix/front.jpg"). No "..", no
// ".", no empty part and no absolute path: a record can name nothing outside
// its folder, and one place has one spelling.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel {

// The deepest folder a record names: the step records only the workspace's
// own folders (XML/, Pix/) and an envelope's folder inside it.
inline constexpr std::size_t kMaxWorkspaceDepth = 8;

struct WorkspacePath {
  std::vector<std::string> folders;
  std::string name;
};

// The place relative names; nothing when it is not one (see above) or is
// more than kMaxWorkspaceDepth folders deep.
std::optional<WorkspacePath> ParseWorkspacePath(std::string_view relative);

// Whether relative is a place (as ParseWorkspacePath takes it), looked at
// where it lies: *folderLength is then the length of its folders with
// their "/" ("XML/" of "XML/order.xml", 0 for a file in the workspace's
// own folder).
bool IsWorkspacePlace(std::string_view relative, std::size_t* folderLength);

}  // namespace ombrel
