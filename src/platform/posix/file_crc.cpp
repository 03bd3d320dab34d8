#include "platform/posix/file_crc.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "platform/posix/whole_io.h"

namespace ombrel {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// What a stretch of data costs of an allowance at the least: the smallest
// piece of a file a file system keeps apart from a hole.
constexpr uint64_t kPage = 4096;

// CRC-32 arithmetic: polynomials over GF(2) modulo the CRC-32 polynomial,
// bit-reversed as the CRC is (x^0 is the top bit).
constexpr uint32_t kPolynomial = 0xedb88320u;
constexpr uint32_t kOne = 1u << 31;

// a * b modulo the polynomial; a must not be 0.
uint32_t MultiplyModulo(uint32_t a, uint32_t b) {
  uint32_t product = 0;
  for (uint32_t bit = kOne;; bit >>= 1) {
    if ((a & bit) != 0) {
      product ^= b;
      if ((a & (bit - 1)) == 0) break;
    }
    b = (b & 1) != 0 ? (b >> 1) ^ kPolynomial : b >> 1;
  }
  return product;
}

// x^(2^k) modulo the polynomial, for k from 0 to 31: x^(2^32) is x again.
std::array<uint32_t, 32> PowersOfX() {
  std::array<uint32_t, 32> powers{};
  uint32_t power = kOne >> 1;  // x
  for (uint32_t& entry : powers) {
    entry = power;
    power = MultiplyModulo(power, power);
  }
  return powers;
}

// x^(8 * bytes) modulo the polynomial: what count zero bytes shift a CRC by.
uint32_t ShiftFor(uint64_t bytes) {
  static const std::array<uint32_t, 32> powers = PowersOfX();
  uint32_t shift = kOne;
  for (unsigned k = 3; bytes != 0; bytes >>= 1, ++k) {
    if ((bytes & 1) != 0) shift = MultiplyModulo(powers[k & 31], shift);
  }
  return shift;
}

}  // namespace

uint32_t Crc32WithZeros(uint32_t crc, uint64_t count) {
  if (count == 0) return crc;
  // zlib keeps the CRC inverted while it runs; a zero byte then multiplies
  // it by x^8.
  return ~MultiplyModulo(ShiftFor(count), ~crc);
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
