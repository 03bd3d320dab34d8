// The clean-up of a folder a test names by its path: opened once, then
// cleared as the program clears a folder it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/staging/stale_temporaries.h"
#include "support/opened_folder.h"

namespace ombrel::testing {

// What RemoveStaleTemporariesIn left alone in folder ("" for the current
// one); nothing when it cannot be opened.
inline std::vector<LeftTemporary> RemoveStaleTemporaries(const std::string& folder, std::size_t most = SIZE_MAX,
                                                         std::size_t* more = nullptr) {
  const std::string shown = folder.empty() ? "." : folder;
  const FileDescriptor fd = OpenedFolder(shown);
  if (!fd) return {};
  return RemoveStaleTemporariesIn(fd.get(), shown, most, more);
}

}  // namespace ombrel::testing
