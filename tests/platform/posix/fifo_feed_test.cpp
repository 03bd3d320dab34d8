// The tests' FIFO feeder (tests/support/fifo_feed.h) never waits for ever:
// the tests that feed the code under test through a FIFO rest on it.
#include "support/fifo_feed.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace ombrel {
namespace {

using testing::FifoFeed;
using testing::TempDir;

// More than a FIFO holds unread, so the feeding has to wait for a reader.
std::string ManyBytes() {
  std::string bytes;
  for (int i = 0; bytes.size() < 300 * 1024; ++i) bytes += std::to_string(i) + ",";
  return bytes;
}

// Read here, opened after the feeding began, every byte arrives and then the
// end of the FIFO; also to a reader that opens without waiting and then
// reads as the program's readers of a photo do, which would find the end at
// once were no writer there yet.
TEST(FifoFeedTest, AReaderReadsEveryByteAndThenTheEnd) {
  const std::string bytes = ManyBytes();
  for (const bool waiting : {true, false}) {
    SCOPED_TRACE(waiting ? "opened waiting for a writer" : "opened without waiting");
    TempDir dir;
    const std::string path = dir.File("pipe");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    FifoFeed feed(path);
    ASSERT_TRUE(feed.opened());
    feed.FeedInBackground(bytes);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (waiting ? 0 : O_NONBLOCK));
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fcntl(fd, F_SETFL, 0), 0);
    std::string read;
    char buffer[8192];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) read.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    EXPECT_EQ(feed.Stop(), bytes.size());
    EXPECT_TRUE(read == bytes) << read.size() << " bytes read of " << bytes.size();
  }
}

// A reader that closes the FIFO early, having read nothing or some of the
// bytes, or one that stays and reads no more once the FIFO is full: the
// feeding, wherever it waits for room, ends when it is stopped, lets go of
// the FIFO, and has put in no more than the FIFO holds beyond what was
// read. Nothing here waits for a time: a feeding that never ended would
// keep Stop() waiting, and the test program's timeout would name it.
TEST(FifoFeedTest, FeedingEndsWhenStoppedWhereverItWaits) {
  struct Case {
    const char* what;
    std::size_t read;  // bytes the reader takes first
    bool stays;        // the reader keeps the FIFO open, and reads the rest after the stop
  };
  const Case cases[] = {
      {"a reader that reads nothing and goes", 0, false},
      {"a reader that reads 20 KB and goes", 20 * 1024, false},
      {"a reader that stays once the FIFO is full", 0, true},
  };
  const std::string bytes = ManyBytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.File("pipe");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    FifoFeed feed(path);
    ASSERT_TRUE(feed.opened());
    const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int holds = ::fcntl(reader, F_GETPIPE_SZ);
    ASSERT_GT(holds, 0);
    ASSERT_LT(static_cast<std::size_t>(holds) + c.read, bytes.size()) << "the feeding would not have to wait";
    feed.FeedInBackground(bytes);
    std::size_t read = 0;
    char buffer[1024];
    while (read < c.read) {
      const ssize_t n = ::read(reader, buffer, std::min(sizeof buffer, c.read - read));
      ASSERT_GT(n, 0);
      read += static_cast<std::size_t>(n);
    }
    if (c.stays) {
      // Full: the feeding now waits for room that never comes.
      for (int unread = 0; ::ioctl(reader, FIONREAD, &unread) == 0 && unread < holds;) std::this_thread::yield();
    } else {
      ::close(reader);
    }
    const std::size_t written = feed.Stop();
    EXPECT_GE(written, read);
    EXPECT_LE(written, static_cast<std::size_t>(holds) + read);
    if (c.stays) {
      // What went in, and then the end: the feeding let go of the FIFO.
      EXPECT_EQ(written, static_cast<std::size_t>(holds));
      std::string rest;
      for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) {
        rest.append(buffer, static_cast<std::size_t>(n));
      }
      ::close(reader);
      EXPECT_TRUE(rest == bytes.substr(0, written)) << rest.size() << " bytes read of " << written;
    }
    // No one holds the FIFO for reading any more: the feeding closed it.
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_EQ(writer, -1) << "the feeding kept the FIFO once stopped";
    EXPECT_EQ(errno, ENXIO) << std::strerror(errno);
    if (writer >= 0) ::close(writer);
  }
}

}  // namespace
}  // namespace ombrel
