/*
 * Plants the kinds of thing a writer of a folder can put under a name, and checks afterwards
 * whether a planted FIFO's bytes were taken. The constructor sets made_ only when every call for
 * its plant succeeds, so a test can skip the case instead of failing. A FIFO with bytes keeps its
 * read-write descriptor in fifo_, so the bytes stay in the pipe until Unread takes them.
 */
#include "support/planted_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "support/another_user.h"

namespace ombrel::testing {

namespace {

constexpr char kFifoBytes[] = "planted bytes";

}  // namespace

const char* PlantName(Plant plant) {
  switch (plant) {
    case Plant::kAnotherUsersLink: return "another user's symbolic link";
    case Plant::kFifo: return "a FIFO no one writes";
    case Plant::kFifoWithBytes: return "a FIFO holding bytes";
    case Plant::kDevice: return "a device";
    case Plant::kSparseFile: return "a sparse file";
    case Plant::kSecondLink: return "a second name of a file";
  }
  return "";
}

Planted::Planted(Plant plant, const std::string& path, const std::string& target, uint64_t size) {
  switch (plant) {
    case Plant::kAnotherUsersLink:
      // Without root the case is left unmade, not failed. lchown changes the link itself, not
      // target.
      made_ = ::geteuid() == 0 && ::symlink(target.c_str(), path.c_str()) == 0 &&
              ::lchown(path.c_str(), kNobody, kNobody) == 0;
      break;
    case Plant::kFifo: made_ = ::mkfifo(path.c_str(), 0666) == 0; break;
    case Plant::kFifoWithBytes: {
      if (::mkfifo(path.c_str(), 0666) != 0) break;
      // Read-write and non-blocking, so the open does not wait for a writer.
      fifo_ = FileDescriptor(::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
      const ssize_t length = sizeof kFifoBytes - 1;
      made_ = fifo_ && ::write(fifo_.get(), kFifoBytes, length) == length;
      break;
    }
    case Plant::kDevice: made_ = ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0; break;
    case Plant::kSparseFile: {
      const FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
      // ftruncate grows the new file to size bytes without writing any. O_EXCL fails when path
      // already exists.
      made_ = fd && ::ftruncate(fd.get(), static_cast<off_t>(size)) == 0;
      break;
    }
    case Plant::kSecondLink: made_ = ::link(target.c_str(), path.c_str()) == 0; break;
  }
}

bool Planted::Unread() {
  if (!fifo_) return true;
  // One byte longer than the payload and zeroed, so it stays terminated for the comparison.
  // Reading takes the bytes, so a second call returns false.
  char bytes[sizeof kFifoBytes] = {};
  return ::read(fifo_.get(), bytes, sizeof bytes) == static_cast<ssize_t>(sizeof kFifoBytes - 1) &&
         std::string(bytes) == kFifoBytes;
}

void WithinSeconds(unsigned seconds, const std::function<void()>& call) {
  ::alarm(seconds);
  // alarm(0) cancels the pending alarm, so a later test is not ended by it.
  call();
  ::alarm(0);
}

}  // namespace ombrel::testing
