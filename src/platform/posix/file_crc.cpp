#include "platform/posix/file_crc.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/posix/whole_io.h"

namespace ombrel {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// What a stretch of data costs of an allowance at the least: the smallest
// piece of a file a file system keeps apart from a hole.
constexpr uint64_t kPage = 4096;

}  // namespace

uint32_t Crc32WithZeros(uint32_t crc, uint64_t count) {
  if (count == 0) return crc;
  // zlib keeps the CRC inverted while it runs; a zero byte then multiplies
  // it by x^8, and count of them by the operator zlib makes for count bytes.
  const uLong shift = ::crc32_combine_gen(static_cast<z_off_t>(count));
  return ~static_cast<uint32_t>(::crc32_combine_op(~crc, 0, shift));
}

std::optional<uint32_t> Crc32OfFile(int fd, uint64_t size, uint64_t* allowance) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return std::nullopt;
  const uint64_t end = std::min(size, static_cast<uint64_t>(std::max<off_t>(status.st_size, 0)));
  // No larger than the file: the many small files another user's records
  // may name each cost no more than they hold.
  std::vector<unsigned char> buffer(static_cast<std::size_t>(std::min<uint64_t>(kChunk, end)));
  uLong crc = ::crc32(0L, Z_NULL, 0);
  // Where the file system tells data from holes (SEEK_DATA); elsewhere
  // everything is read.
  bool holesKnown = true;
  for (uint64_t at = 0; at < end;) {
    uint64_t dataEnd = end;
    if (holesKnown) {
      const off_t data = ::lseek(fd, static_cast<off_t>(at), SEEK_DATA);
      if (data < 0 && errno != ENXIO && errno != EINVAL && errno != EOPNOTSUPP) return std::nullopt;
      if (data < 0 && errno != ENXIO) {
        holesKnown = false;
      } else {
        // ENXIO: nothing but a hole from here to the end.
        const uint64_t dataAt = data < 0 ? end : std::min(static_cast<uint64_t>(data), end);
        crc = Crc32WithZeros(static_cast<uint32_t>(crc), dataAt - at);
        at = dataAt;
        if (at == end) break;
        const off_t hole = ::lseek(fd, static_cast<off_t>(at), SEEK_HOLE);
        if (hole < 0) return std::nullopt;
        dataEnd = std::min(std::max(static_cast<uint64_t>(hole), at + 1), end);
      }
    }
    const uint64_t cost = std::max(dataEnd - at, kPage);
    if (cost > *allowance) {
      errno = EFBIG;
      return std::nullopt;
    }
    *allowance -= cost;
    while (at < dataEnd) {
      const std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(buffer.size(), dataEnd - at));
      const ssize_t n = ReadFullAt(fd, buffer.data(), want, static_cast<off_t>(at));
      if (n < 0) return std::nullopt;
      crc = ::crc32(crc, buffer.data(), static_cast<uInt>(n));
      at += static_cast<uint64_t>(n);
      // Cut short since it was looked at: the CRC is of what it holds.
      if (static_cast<std::size_t>(n) < want) return static_cast<uint32_t>(crc);
    }
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace ombrel
