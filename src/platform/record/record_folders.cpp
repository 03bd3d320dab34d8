/*
 * Judges a writer's right to remove files in a folder once per folder state, then reuses the
 * cached answer.
 */
#include "platform/record/record_folders.h"

namespace ombrel {

const RightToRemove& RecordFolders::RightOf(uid_t writer, bool own, int folderFd, const struct stat& folder) {
  const Key key{folder.st_dev, folder.st_ino, folder.st_uid, folder.st_gid, folder.st_mode, writer, own};
  if (const auto known = rights_.find(key); known != rights_.end()) return known->second;
  RightToRemove right;
  if (own) {
    right.may = CouldRemoveOwnFileIn(writer, folder);
  } else {
    right = RightToRemoveOwnFileIn(writer, FolderWriters(folderFd, folder));
  }
  // std::map nodes never move, so the returned reference stays valid after later inserts.
  return rights_.emplace(key, std::move(right)).first->second;
}

}  // namespace ombrel
