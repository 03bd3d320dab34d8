// The folders the records a window clears name, held for all of them. A
// window may clear thousands of another user's records, each naming files
// in the same few folders: each folder is reached from the workspace once
// (FolderWalk), and what the writer may do there (user_rights.h: an access
// control list read, the user database asked) is judged once for the folder
// as it stands, by its identity, owner, group and mode, not again for each
// record or name. A folder that could not be reached is not tried again for the
// records after it, as it is not for a record's later entries.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <map>
#include <string_view>
#include <tuple>

#include "platform/posix/folder_walk.h"
#include "platform/posix/user_rights.h"

namespace ombrel {

class RecordFolders {
 public:
  // workspaceFd, the folder the records' places are below, must stay open
  // while this lives.
  explicit RecordFolders(int workspaceFd) : walk_(workspaceFd) {}

  // As FolderWalk::Open: the descriptor of folder, valid until the next
  // call; -1 with errno set when it cannot be opened.
  int Open(std::string_view folder) { return walk_.Open(folder); }

  // Whether writer may remove a file of their own from the folder open as
  // folderFd, whose status is folder: by the existing rules for this
  // process's own user (own), and as RightToRemoveOwnFileIn judges it for
  // another.
  const RightToRemove& RightOf(uid_t writer, bool own, int folderFd, const struct stat& folder);

 private:
  // A folder as it stands, and whose right in it is asked.
  using Key = std::tuple<dev_t, ino_t, uid_t, gid_t, mode_t, uid_t, bool>;

  FolderWalk walk_;
  std::map<Key, RightToRemove> rights_;
};

}  // namespace ombrel
