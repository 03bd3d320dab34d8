// What a file opened through the file-system service is, judged on its
// descriptor rather than on a name that may give another file a moment later:
// for a caller above the platform, which does not reach the system itself.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/posix/file_descriptor.h"

namespace ombrel {

struct OpenedFile {
  bool regular = false;   // a regular file, not a folder, FIFO or device
  uint64_t size = 0;      // its size in bytes
  bool ownedByThisUser = false;  // the process's own user's
};

// Nothing when fd is invalid or cannot be looked at.
std::optional<OpenedFile> DescribeOpened(const FileDescriptor& fd);

}  // namespace ombrel
