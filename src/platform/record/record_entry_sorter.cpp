#include "platform/record/record_entry_sorter.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <limits>
#include <string>

#include "platform/files/path_names.h"
#include "platform/record/record_entry_scanner.h"
#include "platform/record/record_place.h"

namespace ombrel {

// A path longer than the scanner keeps across pieces is no place: it
// reads as none, and its entry is ignored.
static_assert((kMaxWorkspaceDepth + 1) * (kMaxFileNameBytes + 1) <= RecordEntryScanner::kMostPathKept);

RecordEntrySorter::RecordEntrySorter(int folderFd, const RecordClearing& how, ClearedRecord& cleared)
    : walk_(folderFd),
      how_(how),
      cleared_(cleared),
      most_(how.others ? how.others->entries : std::numeric_limits<std::size_t>::max()) {}

bool RecordEntrySorter::ToActOn(const RecordEntry& entry, uint64_t length, uint64_t pathAt, std::size_t* folderLength) {
  if (actedOn_ + cleared_.ignored < most_) {
    // A step writes no leading zeros: an entry longer than its place and
    // numbers can be is none of a step's.
    if (!IsWorkspacePlace(entry.path, folderLength) || length > UINT16_MAX || pathAt > UINT8_MAX) {
      ++cleared_.ignored;
      return false;
    }
    ++actedOn_;
    return true;
  }
  PassOver(entry);
  return false;
}

std::size_t RecordEntrySorter::read() const { return actedOn_ + cleared_.ignored + cleared_.passedOver; }

// An entry past the allowance: none is acted on, but a name in the watched
// folder may be a photo the writer's step placed, which no report of this
// window may take. It is kept from them only while it holds a file of the
// writer's, one look at it: anything else under that name (this user's
// own photo) is that folder's content like any other.
void RecordEntrySorter::PassOver(const RecordEntry& entry) {
  std::size_t folderLength = 0;
  if (!IsWorkspacePlace(entry.path, &folderLength)) {
    ++cleared_.ignored;
    return;
  }
  ++cleared_.passedOver;
  if (entry.givenUp || how_.watched.empty() || entry.path.substr(0, folderLength) != how_.watched) return;
  if (watchedFd_ == -2) watchedFd_ = walk_.Open(how_.watched);
  if (watchedFd_ < 0) return;
  std::string name(entry.path.substr(folderLength));
  if (watchedKept_.count(name) != 0) return;
  struct stat status {};
  if (::fstatat(watchedFd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
      status.st_uid == how_.writer) {
    cleared_.leftWatched.push_back(name);
    watchedKept_.insert(std::move(name));
  }
}

}  // namespace ombrel
