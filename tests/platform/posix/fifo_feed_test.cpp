// The tests' FIFO feeder (tests/support/fifo_feed.h) never waits for ever:
// the tests that feed the code under test through a FIFO rest on it.
#include "support/fifo_feed.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace ombrel {
namespace {

using testing::FifoFeed;
using testing::TempDir;
using Clock = std::chrono::steady_clock;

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
    feed.FeedInBackground(bytes, std::chrono::seconds(60));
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

// Whether, within bound, no process holds the FIFO at path open for
// reading any more.
bool LetGoWithin(const std::string& path, std::chrono::seconds bound) {
  for (const Clock::time_point end = Clock::now() + bound; Clock::now() < end;
       std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO) return true;
    if (fd >= 0) ::close(fd);
  }
  return false;
}

// A reader that closes the FIFO early, having read nothing or some of the
// bytes: the feeding ends when it is stopped, or at its limit when it is
// not, lets go of the FIFO, and has put in no more than the FIFO holds
// beyond what was read.
TEST(FifoFeedTest, FeedingAReaderThatWentEndsWhenStoppedOrAtItsLimit) {
  using std::chrono::milliseconds;
  struct Case {
    const char* what;
    std::size_t read;  // bytes the reader takes before it closes
    bool stopped;      // stopped at once, rather than left to its limit
    milliseconds limit;
  };
  const Case cases[] = {
      {"a reader that reads nothing, stopped", 0, true, milliseconds(60000)},
      {"a reader that reads nothing, left to its limit", 0, false, milliseconds(200)},
      {"a reader that reads 20 KB, stopped", 20 * 1024, true, milliseconds(60000)},
      {"a reader that reads 20 KB, left to its limit", 20 * 1024, false, milliseconds(200)},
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
    const Clock::time_point start = Clock::now();
    feed.FeedInBackground(bytes, c.limit);
    std::size_t read = 0;
    char buffer[1024];
    while (read < c.read) {
      const ssize_t n = ::read(reader, buffer, std::min(sizeof buffer, c.read - read));
      ASSERT_GT(n, 0);
      read += static_cast<std::size_t>(n);
    }
    ::close(reader);
    if (!c.stopped) {
      EXPECT_TRUE(LetGoWithin(path, std::chrono::seconds(20))) << "the feeding outlived its limit";
    }
    const std::size_t written = feed.Stop();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(20)) << "the feeding waited on a reader that was gone";
    EXPECT_TRUE(LetGoWithin(path, std::chrono::seconds(1))) << "the feeding kept the FIFO once stopped";
    EXPECT_LE(written, static_cast<std::size_t>(holds) + c.read);
  }
}

}  // namespace
}  // namespace ombrel
