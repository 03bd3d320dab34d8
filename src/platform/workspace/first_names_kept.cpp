#include "platform/workspace/first_names_kept.h"

namespace ombrel {

void FirstNamesKept::Offer(std::string_view name) {
  if (kept_.size() < most_) {
    kept_.emplace(name);
    return;
  }
  ++passed_;
  if (most_ == 0 || name >= *kept_.rbegin()) return;
  // Made before the last is dropped, so that no memory for it leaves the
  // count as it was.
  std::string taken(name);
  kept_.erase(std::prev(kept_.end()));
  kept_.insert(std::move(taken));
}

}  // namespace ombrel
