/*
 * Checks and splits a record's relative place: IsWorkspacePlace checks each part and the depth,
 * and ParseWorkspacePath then cuts up the folder prefix it measured.
 */
#include "platform/record/record_place.h"

#include "platform/files/path_names.h"

namespace ombrel {

std::optional<WorkspacePath> ParseWorkspacePath(std::string_view relative) {
  std::size_t folderLength = 0;
  if (!IsWorkspacePlace(relative, &folderLength)) return std::nullopt;
  WorkspacePath place;
  // Every folder before folderLength ends with a slash, so find never gives npos here;
  // "XML/order.xml" has folderLength 4, giving folders {"XML"} and name "order.xml".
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
    // folders counts the slashes passed: eight folders pass, and a ninth slash is refused since
    // folders is then 8.
    if (folders++ == kMaxWorkspaceDepth) return false;
    at = slash + 1;
  }
}

}  // namespace ombrel
