// An archive's file entry for a test, opened by its path when the archive
// is written: a test's own files, or a FIFO it feeds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/report/zip_file_writer.h"

namespace ombrel::testing {

ZipFileEntry ZipFileByPath(const std::string &name, const std::string &path,
                           std::optional<uint64_t> size = std::nullopt);

} // namespace ombrel::testing
