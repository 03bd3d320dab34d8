/*
 * Feeds a FIFO from a background thread that never blocks. When the FIFO is full, the thread polls
 * both the FIFO and a wake pipe. Stop sets the stop flag, writes one byte into that pipe, joins
 * the thread and closes the FIFO, so a waiting feeder always returns.
 */
#include "support/fifo_feed.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <utility>

namespace ombrel::testing {

namespace {

struct Pipe {
  FileDescriptor read;
  FileDescriptor write;
};

Pipe MakePipe() {
  int ends[2];
  // On failure both ends stay default-constructed.
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return {};
  return {FileDescriptor(ends[0]), FileDescriptor(ends[1])};
}

}  // namespace

// O_RDWR on a FIFO opens at once on Linux, with or without a reader.
FifoFeed::FifoFeed(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) {
  Pipe wake = MakePipe();
  woken_ = std::move(wake.read);
  wake_ = std::move(wake.write);
}

FifoFeed::~FifoFeed() { Stop(); }

void FifoFeed::FeedInBackground(std::string bytes, std::function<void()> beforeTheEnd) {
  feeder_ = std::thread([this, bytes = std::move(bytes), beforeTheEnd = std::move(beforeTheEnd)] {
    while (written_ < bytes.size() && fd_.valid() && !stop_) {
      const ssize_t n = ::write(fd_.get(), bytes.data() + written_, bytes.size() - written_);
      if (n > 0) {
        written_ += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // Any error other than EINTR or EAGAIN, such as a broken pipe, ends the feeding.
      if (n < 0 && errno != EAGAIN) break;
      // No room: wait for some, or for Stop(), without a time limit.
      pollfd waits[2] = {{fd_.get(), POLLOUT, 0}, {woken_.get(), POLLIN, 0}};
      if (::poll(waits, 2, -1) < 0 && errno != EINTR) break;
    }
    // beforeTheEnd runs only when every byte went in; a stopped or failed feed skips it.
    if (beforeTheEnd && written_ == bytes.size()) beforeTheEnd();
    fd_.Reset();
  });
}

std::size_t FifoFeed::Stop() {
  stop_ = true;
  // The byte stays unread, so a poll after this one returns at once as well.
  if (wake_.valid()) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(wake_.get(), &byte, 1);
  }
  if (feeder_.joinable()) feeder_.join();
  fd_.Reset();
  return written_;
}

}  // namespace ombrel::testing
