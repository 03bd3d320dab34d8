#include "support/fifo_feed.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <utility>

namespace ombrel::testing {

namespace {

// How long one wait for room lasts before the reasons to stop are looked at
// again.
constexpr int kPollMilliseconds = 10;

}  // namespace

// O_RDWR on a FIFO opens at once on Linux, with or without a reader.
FifoFeed::FifoFeed(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) {}

FifoFeed::~FifoFeed() { Stop(); }

void FifoFeed::FeedInBackground(std::string bytes, std::chrono::milliseconds limit,
                                std::function<void()> beforeTheEnd) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  feeder_ = std::thread([this, bytes = std::move(bytes), deadline, beforeTheEnd = std::move(beforeTheEnd)] {
    while (written_ < bytes.size() && fd_.valid()) {
      const ssize_t n = ::write(fd_.get(), bytes.data() + written_, bytes.size() - written_);
      if (n > 0) {
        written_ += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN) break;
      if (stop_ || std::chrono::steady_clock::now() >= deadline) break;
      pollfd room{fd_.get(), POLLOUT, 0};
      ::poll(&room, 1, kPollMilliseconds);
    }
    if (beforeTheEnd && written_ == bytes.size()) beforeTheEnd();
    fd_.Reset();
  });
}

std::size_t FifoFeed::Stop() {
  stop_ = true;
  if (feeder_.joinable()) feeder_.join();
  fd_.Reset();
  return written_;
}

}  // namespace ombrel::testing
