/*
 * Lowers this process's soft file-size limit to 8 MB and ignores SIGXFSZ; the destructor puts both
 * the old limit and the old handler back.
 */
#include "support/no_write_without_end.h"

namespace ombrel::testing {

NoWriteWithoutEnd::NoWriteWithoutEnd() {
  ::getrlimit(RLIMIT_FSIZE, &saved_);
  savedSignal_ = ::signal(SIGXFSZ, SIG_IGN);
  rlimit lowered = saved_;
  lowered.rlim_cur = 8 * 1024 * 1024;
  ::setrlimit(RLIMIT_FSIZE, &lowered);
}

NoWriteWithoutEnd::~NoWriteWithoutEnd() {
  ::setrlimit(RLIMIT_FSIZE, &saved_);
  ::signal(SIGXFSZ, savedSignal_);
}

}  // namespace ombrel::testing
