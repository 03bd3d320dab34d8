#include "platform/posix/folder_names.h"

#include <dirent.h>

#include <memory>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/open_in_folder.h"
#include "platform/posix/open_rules.h"

namespace ombrel {

namespace {

struct FolderCloser {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

}  // namespace

std::vector<std::string> FolderNames(int fd) {
  std::vector<std::string> names;
  VisitFolderNames(fd, [&](std::string_view name) { names.emplace_back(name); });
  return names;
}

bool VisitFolderNames(int fd, const std::function<void(std::string_view name)>& visit) {
  // A descriptor of its own, opened anew rather than duplicated: a
  // duplicate would share (and move) the caller's position in the folder.
  FileDescriptor own = std::move(OpenInFolder(fd, ".", open_rules::kListing).fd);
  if (!own) return false;
  const std::unique_ptr<DIR, FolderCloser> folder(::fdopendir(own.get()));
  if (!folder) return false;
  own.Release();  // the listing's now
  while (const dirent* entry = ::readdir(folder.get())) {
    const std::string_view name(entry->d_name);
    if (name != "." && name != "..") visit(name);
  }
  return true;
}

}  // namespace ombrel
