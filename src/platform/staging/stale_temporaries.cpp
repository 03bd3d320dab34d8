#include "platform/staging/stale_temporaries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "platform/files/path_names.h"
#include "platform/posix/names_looked_at.h"
#include "platform/posix/locked_open.h"
#include "platform/posix/own_file.h"
#include "platform/staging/one_clearing_per_folder.h"
#include "platform/staging/pending_folder_clearing.h"
#include "platform/staging/temporary_names.h"

namespace ombrel {

namespace {

// Removes this user's temporary file name unless a PendingFile holds it.
void RemoveStaleFile(int dirFd, const std::string& name, uid_t user) {
  // Only one that no one holds, and still the one under that name; closed
  // before its name goes, as a FUSE or NFS mount would otherwise keep it.
  bool stale = false;
  {
    const LockedOpen temporary = OpenLocked(dirFd, name, 0);
    struct stat locked {};
    stale = temporary.result == LockedOpenResult::kLocked && ::fstat(temporary.fd.get(), &locked) == 0 &&
            locked.st_uid == user;
  }
  if (stale) ::unlinkat(dirFd, name.c_str(), 0);
}

// Lists the folder open as dirFd and clears it (RemoveStaleTemporariesIn).
// Anyone who may write the folder may leave any number of temporaries: past
// the first most told, another user's is counted after its one look,
// neither opened nor kept.
std::vector<LeftTemporary> ListAndClear(int dirFd, const std::string& shown, std::size_t most,
                                        std::size_t* more) noexcept {
  std::vector<LeftTemporary> left;
  if (more != nullptr) *more = 0;
  try {
    const uid_t user = ProcessUser();
    VisitNamesLookedAt(dirFd, IsTemporaryName, [&](std::string_view name, const struct stat* status) {
      if (status == nullptr) return;
      const struct stat& named = *status;
      const bool file = S_ISREG(named.st_mode);
      if (!file && !S_ISDIR(named.st_mode)) return;
      if (named.st_uid != user && left.size() >= most) {
        if (more != nullptr) ++*more;
        return;
      }
      std::string why;
      if (!file) {
        why = RemoveStalePendingFolder(dirFd, std::string(name));
      } else if (named.st_uid != user) {
        why = AnotherUsersTemporary(dirFd, std::string(name), named.st_uid);
      } else {
        RemoveStaleFile(dirFd, std::string(name), user);
      }
      if (why.empty()) return;
      if (left.size() < most) {
        left.push_back(LeftTemporary{InFolder(shown, std::string(name)), std::move(why)});
      } else if (more != nullptr) {
        ++*more;
      }
    });
  } catch (...) {
    // Out of memory in a folder of very many names: what was found so far
    // is said, the rest waits for the next clean-up.
  }
  return left;
}

}  // namespace

std::vector<LeftTemporary> RemoveStaleTemporariesIn(int dirFd, const std::string& shown, std::size_t most,
                                                    std::size_t* more) noexcept {
  if (OneClearingPerFolder* once = OneClearingPerFolder::Active()) {
    try {
      return once->Clear(dirFd, shown, most, more, ListAndClear);
    } catch (...) {
      // No memory to remember the folder: it is listed as it would be
      // without this object.
    }
  }
  return ListAndClear(dirFd, shown, most, more);
}

}  // namespace ombrel
