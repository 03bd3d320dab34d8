// Folders below a root folder (those a record names), reached one after
// another from it without following a link, each opened once however
// many folders below it are named: consecutive folders share the
// descriptors of the folders they have in common, and a folder that cannot
// be opened answers for every folder below it without another call. Fed
// folders in sorted order, a record of any shape costs one open per folder
// it names, at most.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/file_descriptor.h"

namespace ombrel {

class FolderWalk {
 public:
  // rootFd must stay open while this walks.
  explicit FolderWalk(int rootFd) : rootFd_(rootFd) {}

  // The descriptor of folder (a place's folders with their "/": "",
  // "XML/", "a/b/"), valid until the next call; -1 with errno set when it
  // cannot be opened (ELOOP for a link on the way, ENOENT when missing).
  int Open(std::string_view folder);

 private:
  int rootFd_;
  // The folders open now, from the root down, and the descriptor of each.
  std::vector<std::string> names_;
  std::vector<FileDescriptor> open_;
  // The folder below the last that opened which could not be opened, and
  // why: everything below it fails the same way.
  std::string failedName_;
  int failedError_ = 0;
};

}  // namespace ombrel
