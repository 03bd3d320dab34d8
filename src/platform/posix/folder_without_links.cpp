/*
 * Opens a plain name inside a held folder as a folder to read, whoever owns it, under
 * OpenInFolder's rules.
 */
#include "platform/posix/folder_without_links.h"

#include "platform/posix/open_in_folder.h"

namespace ombrel {

FileDescriptor OpenFolderInWithoutLink(int folderFd, const std::string& name) {
  OpenRules rules;
  rules.kind = OpenKind::kFolder;
  rules.owner = OpenOwner::kAnyUser;
  rules.access = OpenAccess::kRead;
  return OpenInFolder(folderFd, name, rules);
}

}  // namespace ombrel
