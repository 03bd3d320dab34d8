#include "platform/files/open_at_place.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/files/path_names.h"

namespace ombrel {

namespace {

Opened NotThere(int error) {
  Opened opened;
  opened.error = error;
  errno = error;
  return opened;
}

}  // namespace

Opened OpenAtPlace(int folder, const std::string& name, const OpenRule& rule) {
  if (name.empty()) return NotThere(ENOENT);
  if (folder != AT_FDCWD) return OpenInFolder(folder, name, rule);
  // A path as it is: the folders on its way are the user's own choosing,
  // the last name is what another user may have put there.
  const std::string last = FileNamePart(name);
  if (last.empty()) return NotThere(name.find_first_not_of('/') == std::string::npos ? EISDIR : ENOENT);
  const FileDescriptor parent = OpenChosenFolder(ParentFolderName(name));
  if (!parent) return NotThere(errno);
  return OpenInFolder(parent.get(), last, rule);
}

}  // namespace ombrel
