/*
 * Turns what a stat call found on disk into what the chosen personality's file system would state:
 * time of change from the last write, link counts kept from before a removal, and numbers kept per
 * name or renumbered after the kernel forgets. A table private to this process ties each
 * descriptor to its name's number; NoteOpened and NoteClosed keep it, and Restate reads it first.
 */
#include "reported_status.h"

#include <fcntl.h>

#include <mutex>
#include <utility>
#include <vector>

#include "real_calls.h"
#include "seam_settings.h"
#include "shared_state.h"

namespace seam {

namespace {

constexpr time_t kFatTimeStep = 2;

std::mutex openedMutex;
// Descriptor and name-number pairs, filled only where numbers go by name.
std::vector<std::pair<int, ino_t>> opened;

ino_t OpenedNumber(int fd, const std::string& name) {
  {
    std::lock_guard<std::mutex> lock(openedMutex);
    for (const auto& [descriptor, number] : opened) {
      if (descriptor == fd) return number;
    }
  }
  return NumberOfName(name);
}

}  // namespace

void Restate(Stated& stated, const std::string& name, int fd) {
  // Forgetting first lets the numbers looked up below follow inodes released since the previous
  // call.
  if (TheSettings().forgetsAlways) ForgetInodes();
  // FAT keeps no time of change: it states the time of the last write.
  if (StampsRenamedFiles()) stated.changed = stated.modified;
  if (StatesLinksLate() && S_ISREG(stated.mode)) stated.links = StatedLinks(stated.device, stated.inode, stated.links);
  if (NumbersByName()) {
    stated.inode = fd >= 0 ? OpenedNumber(fd, name) : NumberOfName(name);
  } else if (NumbersAreForgotten()) {
    stated.inode = ReportedNumber(stated.device, stated.inode);
  }
  if (EmptyFilesShareNumberZero() && S_ISREG(stated.mode) && stated.size == 0) stated.inode = 0;
}

void NoteOpened(int fd, const std::string& name) {
  if (!NumbersByName()) return;
  const ino_t number = NumberOfName(name);
  std::lock_guard<std::mutex> lock(openedMutex);
  for (auto& [descriptor, known] : opened) {
    if (descriptor == fd) {
      known = number;
      return;
    }
  }
  opened.emplace_back(fd, number);
}

void NoteClosed(int fd) {
  if (!NumbersByName()) return;
  std::lock_guard<std::mutex> lock(openedMutex);
  for (auto it = opened.begin(); it != opened.end(); ++it) {
    if (it->first == fd) {
      opened.erase(it);
      return;
    }
  }
}

void StampRenamed(const std::string& name) {
  struct stat status {};
  if (!StampsRenamedFiles() || RealLstat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return;
  // Access time is left as is; the write time rounds down to a 2-second step, then adds one step:
  // 13 s gives 14 and 14 gives 16, with nanoseconds 0.
  const struct timespec times[2] = {
      {0, UTIME_OMIT},
      {status.st_mtim.tv_sec - status.st_mtim.tv_sec % kFatTimeStep + kFatTimeStep, 0},
  };
  utimensat(AT_FDCWD, name.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace seam
