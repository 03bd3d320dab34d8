// Writes a ZIP archive to a path all at once: the archive is written into a
// file of the same folder that has no name yet (see PendingFile) and takes
// the path's name only when it is complete, so a failure, or a kill at any
// moment, leaves whatever was at the path untouched and no partial file. The
// next write into the folder removes a temporary that a killed one left.
// libzip writes the archive straight into that file, through no temporary
// file of its own, and adds ZIP64 records only to an archive that needs them.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/file_descriptor.h"

namespace ombrel {

struct ZipTextEntry {
  std::string name;
  std::string bytes;  // compressed in the archive
  std::time_t modified = 0;
};

struct ZipFileEntry {
  std::string name;
  // Where it is, for the words of an error.
  std::string path;
  // Opens it when the archive is written, to be stored as it is, with its
  // time (invalid, with errno set, when it cannot be): the writer never
  // opens a file by its path, to which another user may have given anything.
  std::function<FileDescriptor()> open;
  // The size the file must have when it is opened, and past which it is
  // never read: a photo's size when it was attached. Without it, the size
  // the file states when it is read, and a stream to its end.
  std::optional<uint64_t> size = std::nullopt;
};

// Writes the whole archive to path: the texts, deflated at the fastest level,
// then the files, stored as they are with their own time, in the order given,
// each marked as a plain file that its owner may write and everyone read
// (0644). Raises the error that says why it could not, with source as
// the error's source; a file that changes size while it is copied is one,
// and so is one whose size is not the one given.
void WriteZipFile(const std::string& path, const std::vector<ZipTextEntry>& texts,
                  const std::vector<ZipFileEntry>& files, const std::string& source);

}  // namespace ombrel
