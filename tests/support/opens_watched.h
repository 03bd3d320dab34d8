// The names a test sees opened in a folder (through inotify): what the
// program opened of what stands there, not only what it looked at. A name
// opened O_PATH is not seen: that open reads nothing and waits on nothing.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "platform/posix/file_descriptor.h"

namespace ombrel::testing {

class OpensWatched {
 public:
  explicit OpensWatched(const std::string& folder);

  // Whether the folder is watched; without it, nothing is seen.
  bool watching() const { return static_cast<bool>(watch_); }
  // The names in the folder opened since the watch began, or since the
  // last call.
  std::set<std::string> Names();
  // The same names, each with how many times it was opened.
  std::map<std::string, std::size_t> Counts();

 private:
  FileDescriptor watch_;
};

}  // namespace ombrel::testing
