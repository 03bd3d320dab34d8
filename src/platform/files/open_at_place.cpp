#include "platform/files/open_at_place.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/files/path_names.h"

namespace ombrel {

FileDescriptor OpenAtPlace(int folder, const std::string& name, const OpenRules& rules, OpenedAs* opened) {
  if (opened != nullptr) *opened = OpenedAs();
  if (name.empty()) {
    errno = ENOENT;
    return FileDescriptor();
  }
  if (folder != AT_FDCWD) return OpenInFolder(folder, name, rules, opened);
  // A path as it is: the folders on its way are the user's own choosing,
  // the last name is what another user may have put there.
  const std::string last = FileNamePart(name);
  if (last.empty()) {
    errno = name.find_first_not_of('/') == std::string::npos ? EISDIR : ENOENT;
    return FileDescriptor();
  }
  const std::string parent = ParentFolderName(name);
  FileDescriptor parentFd(::open(parent.empty() ? "." : parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!parentFd) return parentFd;
  return OpenInFolder(parentFd.get(), last, rules, opened);
}

}  // namespace ombrel
