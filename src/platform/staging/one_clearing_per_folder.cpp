#include "platform/staging/one_clearing_per_folder.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/posix/file_identity.h"
#include "platform/posix/open_in_folder.h"
#include "platform/posix/open_rules.h"

namespace ombrel {

OneClearingPerFolder* OneClearingPerFolder::active_ = nullptr;

OneClearingPerFolder::OneClearingPerFolder(std::size_t remembered) : remembered_(remembered) {
  if (active_ != nullptr) return;
  active_ = this;
  owns_ = true;
}

OneClearingPerFolder::~OneClearingPerFolder() {
  if (owns_) active_ = nullptr;
}

std::vector<LeftTemporary> OneClearingPerFolder::Clear(int dirFd, const std::string& shown, std::size_t most,
                                                       std::size_t* more, Clearing clear) {
  struct stat status {};
  if (::fstat(dirFd, &status) != 0) return clear(dirFd, shown, most, more);
  auto at = std::find_if(cleared_.begin(), cleared_.end(),
                         [&](const Cleared& folder) { return SameFile(folder.status, status); });
  if (at == cleared_.end()) {
    Cleared folder;
    folder.fd = std::move(OpenInFolder(dirFd, ".", open_rules::kHeldFolder).fd);
    folder.status = status;
    // No more than are kept to be told again: past them another user's
    // names are only counted, never opened, whatever the first caller asks
    // (a dead step's clearing asks for all, and a million planted names
    // would each be opened).
    folder.left = clear(dirFd, shown, remembered_, &folder.more);
    cleared_.push_back(std::move(folder));
    at = cleared_.end() - 1;
  }
  const std::size_t told = std::min(most, at->left.size());
  if (more != nullptr) *more = at->left.size() - told + at->more;
  return std::vector<LeftTemporary>(at->left.begin(), at->left.begin() + static_cast<long>(told));
}

}  // namespace ombrel
