#include "platform/posix/names_looked_at.h"

#include <fcntl.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/folder_names.h"
#include "platform/posix/open_in_folder.h"
#include "platform/posix/open_rules.h"

namespace ombrel {

namespace {

// Names looked at together. Only a full batch is given to the looking
// threads: a folder of a few thousand names is looked at by the calling
// thread alone, as starting threads would cost more than it saves.
constexpr std::size_t kBatch = 4096;
constexpr unsigned kMostThreads = 8;

using Visitor = std::function<void(std::string_view name, const struct stat* status)>;

class LookedAtBatch {
 public:
  bool full() const { return count_ == kBatch; }
  bool empty() const { return count_ == 0; }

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

  // Looks, through the folder open as folder, at the names whose index is
  // first modulo step.
  void LookAt(int folder, std::size_t first, std::size_t step) {
    for (std::size_t i = first; i < count_; i += step) {
      looked_[i] = ::fstatat(folder, names_.data() + starts_[i], &status_[i], AT_SYMLINK_NOFOLLOW) == 0;
    }
  }

  // Gives visit each name in the order kept, with what its look gave, and
  // starts a new batch.
  void Visit(const Visitor& visit) {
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
  std::string names_;
  std::vector<std::size_t> starts_;
  std::vector<struct stat> status_;
  std::vector<char> looked_;
  std::size_t count_ = 0;
};

// The threads that look at a full batch together, while the calling thread
// lists the next: started at the first full batch and kept until the
// folder is listed, each looking through a descriptor of its own of the
// folder (one shared by all would have them take turns at its reference
// count). With no thread to be had, the calling thread looks itself.
class LookingThreads {
 public:
  explicit LookingThreads(int fd) : fd_(fd) {}
  ~LookingThreads() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  LookingThreads(const LookingThreads&) = delete;
  LookingThreads& operator=(const LookingThreads&) = delete;

  // Has the names of batch looked at, at once by the calling thread when no
  // thread could be started; Wait() before the batch is read or changed.
  void Start(LookedAtBatch& batch) {
    if (!started_) StartThreads();
    if (threads_.empty()) {
      batch.LookAt(fd_, 0, 1);
      return;
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      batch_ = &batch;
      finished_ = 0;
      ++round_;
    }
    wake_.notify_all();
  }

  // Returns once the batch last started is looked at.
  void Wait() {
    if (threads_.empty()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return finished_ == helpers_; });
  }

 private:
  void StartThreads() {
    started_ = true;
    const unsigned wanted = std::min(kMostThreads, std::thread::hardware_concurrency());
    if (wanted <= 1) return;
    try {
      folders_.reserve(wanted);
      threads_.reserve(wanted);
      for (unsigned i = 0; i < wanted; ++i) {
        FileDescriptor folder = std::move(OpenInFolder(fd_, ".", open_rules::kHeldFolder).fd);
        if (!folder) break;
        folders_.push_back(std::move(folder));
      }
      for (std::size_t i = 0; i < folders_.size(); ++i) threads_.emplace_back([this, i] { Run(i); });
    } catch (...) {
      // No thread or no memory to be had: those started do the looking.
    }
    // Each thread's turn among the names is fixed by how many there are,
    // told before any batch is given.
    const std::lock_guard<std::mutex> lock(mutex_);
    helpers_ = threads_.size();
  }

  void Run(std::size_t index) {
    std::size_t seen = 0;
    for (;;) {
      LookedAtBatch* batch = nullptr;
      std::size_t step = 0;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
        if (stopping_) return;
        seen = round_;
        batch = batch_;
        step = helpers_;
      }
      batch->LookAt(folders_[index].get(), index, step);
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        ++finished_;
      }
      done_.notify_one();
    }
  }

  const int fd_;
  bool started_ = false;
  std::vector<FileDescriptor> folders_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  LookedAtBatch* batch_ = nullptr;
  std::size_t round_ = 0;
  std::size_t finished_ = 0;
  std::size_t helpers_ = 0;
  bool stopping_ = false;
};

}  // namespace

bool VisitNamesLookedAt(int fd, const std::function<bool(std::string_view name)>& picked,
                        const Visitor& visit) {
  // Two batches: one looked at by the threads while the other fills. Made
  // before the threads, so that they outlive them.
  LookedAtBatch batches[2];
  std::size_t filling = 0;
  bool looking = false;  // the other batch is being looked at
  LookingThreads threads(fd);
  // The batch being looked at, given to visit once its looks are made.
  const auto visitLooked = [&] {
    if (!looking) return;
    threads.Wait();
    looking = false;
    batches[1 - filling].Visit(visit);
  };
  const bool listed = VisitFolderNames(fd, [&](std::string_view name) {
    if (!picked(name)) return;
    LookedAtBatch& batch = batches[filling];
    batch.Add(name);
    if (!batch.full()) return;
    // In the order listed: the batch before this one is visited first.
    visitLooked();
    threads.Start(batch);
    looking = true;
    filling = 1 - filling;
  });
  visitLooked();
  if (listed && !batches[filling].empty()) {
    batches[filling].LookAt(fd, 0, 1);
    batches[filling].Visit(visit);
  }
  return listed;
}

}  // namespace ombrel
