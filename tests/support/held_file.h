// A file moved the way the step moves one it made: held open first, so the
// move takes that file and no other.
#pragma once

#include <fcntl.h>

#include <string>

#include "platform/files/file_system_object.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/open_rules.h"

namespace ombrel::testing {

inline FileDescriptor HeldFile(const std::string& path) {
  return FileDescriptor(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
}

// Anyone's file with one name, never through a link, held as the service
// reaches it.
inline void MoveHeld(FileSystemObject& files, const std::string& source, const std::string& target) {
  FileDescriptor held = files.OpenForReading(source, open_rules::kOtherUsersRecordedFile);
  files.MoveFile(source, target, held);
}

}  // namespace ombrel::testing
