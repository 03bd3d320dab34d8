/*
 * Decides whether a folder's lock file is an order program's own by checking its owner against the
 * folder's status, both looked up anew on each call.
 */
#include "platform/workspace/order_programs_lock.h"

#include <sys/stat.h>

#include "platform/posix/user_rights.h"
#include "platform/workspace/workspace_lock.h"

namespace ombrel {

bool IsOrderProgramsLock(const std::string& folder) {
  struct stat lockFile {};
  struct stat folderStatus {};
  const std::string path = folder + kWorkspaceLockFileName;
  if (::lstat(path.c_str(), &lockFile) != 0) return false;
  // An empty folder spelling means the current directory, so "." is looked at instead.
  if (::stat(folder.empty() ? "." : folder.c_str(), &folderStatus) != 0) return false;
  return CouldRemoveOwnFileIn(lockFile.st_uid, folderStatus);
}

}  // namespace ombrel
