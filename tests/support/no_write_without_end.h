// While it lives, no file of this process grows past 8 MB: a write that
// reads a photo or a device without end fails ("File too large") instead of
// filling the disk. The signal that would end the process is ignored
// meanwhile.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace ombrel::testing {

class NoWriteWithoutEnd {
 public:
  NoWriteWithoutEnd();
  ~NoWriteWithoutEnd();
  NoWriteWithoutEnd(const NoWriteWithoutEnd&) = delete;
  NoWriteWithoutEnd& operator=(const NoWriteWithoutEnd&) = delete;

 private:
  rlimit saved_{};
  sighandler_t savedSignal_ = SIG_DFL;
};

}  // namespace ombrel::testing
