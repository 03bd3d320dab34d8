/*
 * Repeats single POSIX write, pwrite and pread calls until the whole buffer is handled, passing
 * each call through RetryAfterSignal with -1 as its failure value. WriteAll and WriteAllAt share
 * WriteEvery, which hands its lambda the unwritten tail and the count already written; only the
 * positional lambda uses that count, to move its offset.
 */
#include "platform/posix/whole_io.h"

#include <unistd.h>

#include <cerrno>

#include "platform/posix/retry_after_signal.h"

namespace ombrel {

namespace {

template <typename WriteOnce>
int WriteEvery(const void* data, std::size_t size, WriteOnce write) {
  const char* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = RetryAfterSignal(ssize_t{-1}, write, bytes + done, size - done, done);
    // errno is read straight away, before another call can change it; bytes already written stay
    // written.
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

int WriteAll(int fd, const void* data, std::size_t size) {
  return WriteEvery(data, size, [fd](const char* from, std::size_t length, std::size_t) {
    return ::write(fd, from, length);
  });
}

int WriteAllAt(int fd, const void* data, std::size_t size, off_t offset) {
  return WriteEvery(data, size, [fd, offset](const char* from, std::size_t length, std::size_t done) {
    // After 300 of 1000 bytes at offset 4096, the next pwrite asks for 700 bytes at 4396.
    return ::pwrite(fd, from, length, offset + static_cast<off_t>(done));
  });
}

ssize_t ReadFullAt(int fd, void* data, std::size_t size, off_t offset) {
  char* bytes = static_cast<char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n =
        RetryAfterSignal(ssize_t{-1}, ::pread, fd, bytes + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0) return -1;
    // End of file returns the short count: asking 10 bytes at offset 95 of a 100-byte file returns
    // 5.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace ombrel
