#include "platform/posix/names_looked_at.h"

#include <fcntl.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/folder_names.h"
#include "platform/posix/open_in_folder.h"
#include "platform/posix/open_rules.h"

namespace ombrel {

namespace {

// Names looked at together. Only a full batch is spread over threads: a
// folder of a few thousand names is looked at by the calling thread alone,
// as starting threads would cost more than it saves.
constexpr std::size_t kBatch = 4096;
constexpr unsigned kMostThreads = 8;

class LookedAtBatch {
 public:
  explicit LookedAtBatch(int fd) : fd_(fd) {}

  bool full() const { return count_ == kBatch; }

  // Keeps a copy of name, NUL-ended, for the next look. Made room for the
  // whole batch at the first name, so that the memory the names cost is the
  // same whatever the folder holds.
  void Add(std::string_view name) {
    if (status_.empty()) {
      names_.reserve(kBatch * 64);
      starts_.reserve(kBatch);
      status_.resize(kBatch);
      looked_.resize(kBatch);
    }
    starts_.push_back(names_.size());
    names_.append(name);
    names_.push_back('\0');
    ++count_;
  }

  // Looks at every name kept, then gives visit each in the order kept, and
  // starts a new batch.
  void Flush(const std::function<void(std::string_view name, const struct stat* status)>& visit) {
    LookAtAll();
    // Pointers into names_ only from here: it no longer grows.
    for (std::size_t i = 0; i < count_; ++i) {
      const char* name = names_.data() + starts_[i];
      visit(std::string_view(name), looked_[i] ? &status_[i] : nullptr);
    }
    names_.clear();
    starts_.clear();
    count_ = 0;
  }

 private:
  void LookAtAll() {
    const unsigned threads = count_ == kBatch ? std::min(kMostThreads, std::thread::hardware_concurrency()) : 1;
    if (threads <= 1) {
      LookAt(fd_, 0, 1);
      return;
    }
    std::vector<std::thread> helpers;
    // Each thread looks through a descriptor of its own of the folder: one
    // shared by all would have them take turns at its reference count.
    std::vector<FileDescriptor> folders;
    unsigned started = 1;
    try {
      helpers.reserve(threads);
      folders.reserve(threads);
      for (; started < threads; ++started) {
        FileDescriptor folder = std::move(OpenInFolder(fd_, ".", open_rules::kHeldFolder).fd);
        if (!folder) break;
        folders.push_back(std::move(folder));
        const int own = folders.back().get();
        helpers.emplace_back([this, own, started, threads] { LookAt(own, started, threads); });
      }
    } catch (...) {
      // No thread or no memory to be had: fewer do the looking.
    }
    // Each name once, by the thread whose turn it is among those started.
    if (started < threads) {
      for (std::thread& helper : helpers) helper.join();
      helpers.clear();
      LookAtEvery(started, threads);
      return;
    }
    LookAt(fd_, 0, threads);
    for (std::thread& helper : helpers) helper.join();
  }

  // The names whose index is first modulo step.
  void LookAt(int folder, std::size_t first, std::size_t step) {
    for (std::size_t i = first; i < count_; i += step) {
      looked_[i] = ::fstatat(folder, names_.data() + starts_[i], &status_[i], AT_SYMLINK_NOFOLLOW) == 0;
    }
  }

  // After a start cut short: the names of the threads never started, by
  // the calling thread.
  void LookAtEvery(unsigned started, unsigned threads) {
    LookAt(fd_, 0, threads);
    for (unsigned missing = started; missing < threads; ++missing) LookAt(fd_, missing, threads);
  }

  const int fd_;
  std::string names_;
  std::vector<std::size_t> starts_;
  std::vector<struct stat> status_;
  std::vector<char> looked_;
  std::size_t count_ = 0;
};

}  // namespace

bool VisitNamesLookedAt(int fd, const std::function<bool(std::string_view name)>& picked,
                        const std::function<void(std::string_view name, const struct stat* status)>& visit) {
  LookedAtBatch batch(fd);
  const bool listed = VisitFolderNames(fd, [&](std::string_view name) {
    if (!picked(name)) return;
    batch.Add(name);
    if (batch.full()) batch.Flush(visit);
  });
  if (listed) batch.Flush(visit);
  return listed;
}

}  // namespace ombrel
