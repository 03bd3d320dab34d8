/*
 * Builds an archive entry that opens path read-only only when called.
 */
#include "support/zip_file_by_path.h"

#include <fcntl.h>

namespace ombrel::testing {

ZipFileEntry ZipFileByPath(const std::string &name, const std::string &path,
                           std::optional<uint64_t> size) {
  return {name, path,
          [path] {
            return FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
          },
          size};
}

} // namespace ombrel::testing
