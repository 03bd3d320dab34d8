// The one way a step makes a file of its own in a folder it holds: under a
// name that nothing has yet, so never through a link and never over a file
// someone put there, open for writing. What another user may have put under
// a name is opened through OpenInFolder (open_in_folder.h) instead.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/posix/file_descriptor.h"

namespace ombrel {

enum class NewFileWrites {
  kAnywhere,      // at any offset
  kAtEnd,         // only at its end (O_APPEND): what is written is added
  kReadAndWrite,  // at any offset, and read too (a record, a lock file)
};

// Creates name, a plain name, in the folder open as folderFd with mode
// (less the umask), open for writing (and reading, as writes says).
// Invalid, with errno set, when it cannot be made: EEXIST when anything (a
// link too) has that name already.
FileDescriptor NewFileInFolder(int folderFd, const std::string& name, mode_t mode,
                               NewFileWrites writes = NewFileWrites::kAnywhere);

}  // namespace ombrel
