// Reaching a folder named by someone this process does not trust (a record
// another window wrote) without letting a symbolic link anywhere on the way
// take it elsewhere: each folder is opened inside the one before it, never
// through a link.
#pragma once

#include <string>

#include "platform/posix/file_descriptor.h"

namespace ombrel {

// The folder name (a plain name) inside the folder open as folderFd, when
// it is no symbolic link, opened to be read (listed); invalid, with errno
// set, when it cannot be opened: ENOENT when missing, ELOOP for a link
// (whoever made it), ENOTDIR when it is no folder.
FileDescriptor OpenFolderInWithoutLink(int folderFd, const std::string& name);

}  // namespace ombrel
