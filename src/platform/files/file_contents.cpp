/*
 * Compares two open regular files by their sizes first, then chunk by chunk, reading both at the
 * same offsets.
 */
#include "platform/files/file_contents.h"

#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "platform/posix/whole_io.h"

namespace ombrel {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

bool SameOpenContents(int first, int second) {
  struct stat a {};
  struct stat b {};
  if (::fstat(first, &a) != 0 || ::fstat(second, &b) != 0 || !S_ISREG(a.st_mode) ||
      !S_ISREG(b.st_mode) || a.st_size != b.st_size) {
    return false;
  }
  std::vector<char> left(kChunk);
  std::vector<char> right(kChunk);
  for (off_t offset = 0; offset < a.st_size;) {
    const ssize_t n = ReadFullAt(first, left.data(), kChunk, offset);
    // The second file is asked for exactly n bytes, as many as the first gave. A zero read means a
    // file shrank since fstat, which ends the loop as a mismatch rather than spinning.
    if (n <= 0 || ReadFullAt(second, right.data(), static_cast<std::size_t>(n), offset) != n ||
        std::memcmp(left.data(), right.data(), static_cast<std::size_t>(n)) != 0) {
      return false;
    }
    offset += n;
  }
  return true;
}

}  // namespace ombrel
