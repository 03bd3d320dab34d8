#include "support/kernel_setting.h"

#include <fcntl.h>
#include <sys/file.h>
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
  if (read > 0) {
    before_.assign(buffer, static_cast<std::size_t>(read));
    if (WriteWhole(fd_, value)) return;
  }
  why_ = "cannot set " + path_ + " to " + value + " here: " + std::strerror(read == 0 ? EIO : errno);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

KernelSetting::~KernelSetting() {
  if (fd_ < 0) return;
  WriteWhole(fd_, before_);
  ::close(fd_);
}

}  // namespace ombrel::testing
