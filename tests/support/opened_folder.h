// A folder opened by its path, as a caller that holds it hands it to what
// makes files there (a pending folder, a pending file).
#pragma once

#include <fcntl.h>

#include <string>

#include "platform/posix/file_descriptor.h"

namespace ombrel::testing {

// how is O_RDONLY, or O_PATH for a folder only made in. Invalid, with errno
// set, when it cannot be opened.
inline FileDescriptor OpenedFolder(const std::string& path, int how = O_RDONLY) {
  return FileDescriptor(::open(path.c_str(), how | O_DIRECTORY | O_CLOEXEC));
}

}  // namespace ombrel::testing
