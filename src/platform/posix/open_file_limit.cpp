/*
 * Reads the open-file limits and, only when the soft limit is below the hard one, sets the soft
 * limit equal to it.
 */
#include "platform/posix/open_file_limit.h"

#include <sys/resource.h>

namespace ombrel {

void RaiseOpenFileLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace ombrel
