#include "platform/record/record_folders.h"

namespace ombrel {

int RecordFolders::Open(std::string_view folder) {
  // Asked again for the folder it holds, the walk opens nothing.
  if (folder != held_) {
    held_.assign(folder);
    statusKnown_ = false;
  }
  const int fd = walk_.Open(folder);
  if (fd < 0) statusKnown_ = false;
  return fd;
}

bool RecordFolders::LookAt(int folderFd, struct stat& status) {
  if (!statusKnown_) {
    if (::fstat(folderFd, &status_) != 0) return false;
    statusKnown_ = true;
  }
  status = status_;
  return true;
}

const RightToRemove& RecordFolders::RightOf(uid_t writer, bool own, int folderFd, const struct stat& folder) {
  const Key key{folder.st_dev, folder.st_ino, folder.st_uid, folder.st_gid, folder.st_mode, writer, own};
  if (const auto known = rights_.find(key); known != rights_.end()) return known->second;
  RightToRemove right;
  if (own) {
    right.may = CouldRemoveOwnFileIn(writer, folder);
  } else {
    right = RightToRemoveOwnFileIn(writer, FolderWriters(folderFd, folder));
  }
  return rights_.emplace(key, std::move(right)).first->second;
}

}  // namespace ombrel
