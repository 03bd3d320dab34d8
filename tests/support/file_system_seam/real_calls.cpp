/*
 * Forwards each stat variant straight to the C library's own entry point, looked up once on first
 * use and kept in a function-local static.
 */
#include "real_calls.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace seam {

int RealStat(const char* path, struct stat* status) {
  static const auto real = Real<int (*)(const char*, struct stat*)>("stat");
  return real(path, status);
}

int RealLstat(const char* path, struct stat* status) {
  static const auto real = Real<int (*)(const char*, struct stat*)>("lstat");
  return real(path, status);
}

int RealFstat(int fd, struct stat* status) {
  static const auto real = Real<int (*)(int, struct stat*)>("fstat");
  return real(fd, status);
}

int RealLstatAt(int folder, const char* path, struct stat* status) {
  static const auto real = Real<int (*)(int, const char*, struct stat*, int)>("fstatat");
  // AT_SYMLINK_NOFOLLOW makes fstatat state a final symbolic link itself, as lstat does.
  return real(folder, path, status, AT_SYMLINK_NOFOLLOW);
}

}  // namespace seam
