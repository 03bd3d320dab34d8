// The test's end of a FIFO whose bytes the code under test reads, made so
// that no call of the test's can wait for ever on a reader that has gone.
//
// The FIFO is held open for reading and writing from the start, without
// waiting: a reader's open, blocking or not, finds a writer already there,
// and its reads wait for bytes rather than ending at once. A plain blocking
// open for writing would instead wait until some reader opens the FIFO,
// which is for ever once the reader has failed, or opened without waiting
// and read an end before the test arrived. Since the test's own hold also
// counts as a reader, a write into a full FIFO whose reader has gone would
// wait for ever too: every write is non-blocking, and the feeding waits for
// room or for the test's Stop(), whichever comes first, never for a time.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>

#include "platform/posix/file_descriptor.h"

namespace ombrel::testing {

class FifoFeed {
 public:
  // Opens the FIFO at path; opened() tells whether it could be.
  explicit FifoFeed(const std::string& path);
  ~FifoFeed();
  FifoFeed(const FifoFeed&) = delete;
  FifoFeed& operator=(const FifoFeed&) = delete;

  bool opened() const { return fd_.valid() && wake_.valid() && woken_.valid(); }

  // Writes bytes from a thread of its own and then closes the FIFO, so that
  // a reader in this process reads them to their end. The writing gives up
  // at Stop(), however far it got. Once every byte went in, and before the
  // FIFO is closed, the thread calls beforeTheEnd when given: a reader that
  // meets the end knows it was called; one given more bytes than the FIFO
  // holds had read some before it was.
  void FeedInBackground(std::string bytes, std::function<void()> beforeTheEnd = nullptr);
  // Ends the feeding, waking it where it waits for room, and closes the
  // FIFO; how many bytes went in.
  std::size_t Stop();

 private:
  FileDescriptor fd_;
  // A pipe whose one byte, written by Stop(), wakes the feeding.
  FileDescriptor woken_;
  FileDescriptor wake_;
  std::size_t written_ = 0;
  std::atomic<bool> stop_{false};
  std::thread feeder_;
};

}  // namespace ombrel::testing
