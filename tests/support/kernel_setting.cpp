#include "support/kernel_setting.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ombrel::testing {

namespace {

bool WriteWhole(int fd, const std::string& text) {
  return ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

}  // namespace

KernelSetting::KernelSetting(std::string path, const std::string& value) : path_(std::move(path)) {
  fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
  char buffer[64];
  ssize_t read = -1;
  if (fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0) read = ::pread(fd_, buffer, sizeof buffer, 0);
  int ends[2] = {-1, -1};
  if (read > 0 && ::pipe2(ends, O_CLOEXEC) == 0) {
    before_.assign(buffer, static_cast<std::size_t>(read));
    const pid_t test = ::getpid();
    keeper_ = ::fork();
    if (keeper_ == 0) {
      // Waits for the end of the pipe, which comes when the test lets go,
      // or for the test to die (the test's own children may hold the pipe
      // on past it), and puts the old value back; the lock goes as it ends.
      ::close(ends[1]);
      pollfd end{ends[0], POLLIN, 0};
      while (::getppid() == test && ::poll(&end, 1, 100) <= 0) {
      }
      WriteWhole(fd_, before_);
      ::_exit(0);
    }
    ::close(ends[0]);
    keeping_ = ends[1];
    if (keeper_ > 0 && WriteWhole(fd_, value)) return;
  }
  why_ = "cannot set " + path_ + " to " + value + " here: " + std::strerror(read == 0 ? EIO : errno);
  LetGo();
}

KernelSetting::~KernelSetting() { LetGo(); }

void KernelSetting::LetGo() {
  if (keeping_ >= 0) ::close(keeping_);
  if (keeper_ > 0) ::waitpid(keeper_, nullptr, 0);
  if (fd_ >= 0) ::close(fd_);
  keeping_ = keeper_ = fd_ = -1;
}

}  // namespace ombrel::testing
