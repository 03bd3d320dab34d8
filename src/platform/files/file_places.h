// Where the file-system service looks a path up. The local service takes
// every path as it is. A step's own service (workspace/step_folders.h) looks
// each path in one of the step's folders up inside the folder it holds open,
// by a plain name: every call then works relative to that folder (openat,
// renameat, unlinkat, fstatat), and whatever another name gives later is not
// reached.
#pragma once

#include <memory>
#include <string>

#include "platform/files/file_system_object.h"

namespace ombrel {

struct FilePlace {
  // A folder held open, or AT_FDCWD for a path taken as it is.
  int folder;
  // In folder: a plain name, "." for the folder itself, a path as it is
  // given, or "" for what is not there (every call then finds nothing).
  std::string name;
};

class FilePlaces {
 public:
  virtual ~FilePlaces() = default;
  // Where path is looked up; never raises.
  virtual FilePlace Of(const std::string& path) const = 0;
};

// The service that looks each path up where places says, and otherwise
// behaves as the local one, with the same errors. places must outlive it.
std::unique_ptr<FileSystemObject> CreateFileSystemIn(const FilePlaces& places);

}  // namespace ombrel
