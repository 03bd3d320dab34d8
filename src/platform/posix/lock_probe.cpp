#include "platform/posix/lock_probe.h"

#include <fcntl.h>

#include "platform/posix/retry_after_signal.h"

namespace ombrel {

bool LockHeld(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;  // the whole file, as TryLockFile takes it
  return RetryAfterSignal(-1, ::fcntl, fd, F_OFD_GETLK, &whole) == 0 && whole.l_type != F_UNLCK;
}

}  // namespace ombrel
