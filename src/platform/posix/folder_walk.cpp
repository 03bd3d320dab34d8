/*
 * Opens a folder path below the root one name at a time. The descriptors of the previous call's
 * folders are kept, so a call reopens only the names it does not share with that path, and the
 * first name that failed is remembered against its parent.
 */
#include "platform/posix/folder_walk.h"

#include <cerrno>

#include "platform/posix/open_in_folder.h"
#include "platform/posix/open_rules.h"

namespace ombrel {

int FolderWalk::Open(std::string_view folder) {
  std::vector<std::string_view> parts;
  // Splits on '/': "a/b/" gives "a" and "b" with no empty part after the last slash, and "" gives
  // no parts, so the root itself is returned.
  for (std::size_t at = 0; at < folder.size();) {
    const std::size_t slash = folder.find('/', at);
    parts.push_back(folder.substr(at, slash - at));
    at = slash == std::string_view::npos ? folder.size() : slash + 1;
  }
  std::size_t common = 0;
  while (common < names_.size() && common < parts.size() && names_[common] == parts[common]) ++common;
  // Dropping the folders no longer shared closes their descriptors; a remembered failure lay below
  // one of them, so it is forgotten too.
  if (common < names_.size()) {
    names_.resize(common);
    open_.resize(common);
    failedError_ = 0;
  }
  for (std::size_t i = names_.size(); i < parts.size(); ++i) {
    if (failedError_ != 0) {
      // Same parent and same failing name, so the earlier error is given again without another
      // open.
      if (failedName_ == parts[i]) {
        errno = failedError_;
        return -1;
      }
      failedError_ = 0;
    }
    FileDescriptor inner =
        std::move(OpenInFolder(open_.empty() ? rootFd_ : open_.back().get(), std::string(parts[i]), open_rules::kListing).fd);
    if (!inner) {
      // errno is kept before the string assignment, which may change it.
      const int error = errno;
      failedName_.assign(parts[i]);
      failedError_ = error;
      errno = error;
      return -1;
    }
    names_.emplace_back(parts[i]);
    open_.push_back(std::move(inner));
  }
  return open_.empty() ? rootFd_ : open_.back().get();
}

}  // namespace ombrel
