#include "platform/posix/no_wider_than.h"

#include <sys/xattr.h>

#include <cerrno>

namespace ombrel {

int MakeNoWiderThan(int fd, const struct stat& like) {
  // The list goes first: on a file that has one, fchmod sets only its mask,
  // and each named entry keeps what the mask lets through. Its mask then
  // stands as the group bits, narrowed below.
  if (::fremovexattr(fd, "system.posix_acl_access") != 0 && errno != ENODATA && errno != EOPNOTSUPP) {
    return errno;
  }
  struct stat made {};
  if (::fstat(fd, &made) != 0) return errno;
  mode_t bits = made.st_mode & like.st_mode & 0777;
  if (made.st_gid != like.st_gid) bits &= ~S_IRWXG;
  // A file system that keeps no modes refuses any change (FAT through FUSE
  // has no chmod): its files all have the mode it gives them.
  if (bits != (made.st_mode & 07777)) ::fchmod(fd, bits);
  return 0;
}

}  // namespace ombrel
