// The CRC-32 of a file, as a record's clearing reads it: the same figure
// zlib gives for the bytes, holes of a sparse file included, never past the
// size asked for, and within an allowance that only data uses up.
#include "platform/posix/file_crc.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

using testing::TempDir;

uint32_t ZlibCrc(uint32_t crc, const std::string& bytes) {
  return static_cast<uint32_t>(
      ::crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// The CRC-32 of the first size bytes of fd, within an allowance no file
// reaches, as this user's own record reads.
std::optional<uint32_t> CrcOf(int fd, uint64_t size) {
  uint64_t allowance = UINT64_MAX;
  return Crc32OfFile(fd, size, &allowance);
}

// A file of size bytes, holding only what pieces put at their offsets: the
// rest is holes, where the file system keeps them.
struct Piece {
  uint64_t at;
  std::string bytes;
};
FileDescriptor SparseFile(const TempDir& dir, const std::string& name, uint64_t size, const std::vector<Piece>& pieces) {
  const std::string path = dir.File(name);
  FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  EXPECT_TRUE(fd);
  EXPECT_EQ(::ftruncate(fd.get(), static_cast<off_t>(size)), 0);
  for (const Piece& piece : pieces) {
    EXPECT_EQ(::pwrite(fd.get(), piece.bytes.data(), piece.bytes.size(), static_cast<off_t>(piece.at)),
              static_cast<ssize_t>(piece.bytes.size()));
  }
  return fd;
}

// The bytes such a file reads as.
std::string Spelled(uint64_t size, const std::vector<Piece>& pieces) {
  std::string bytes(size, '\0');
  for (const Piece& piece : pieces) bytes.replace(piece.at, piece.bytes.size(), piece.bytes);
  return bytes;
}

TEST(FileCrcTest, ZerosAddedByArithmeticAreTheZerosZlibReads) {
  for (const std::string& before : {std::string(), std::string("abc"), std::string(70000, 'q')}) {
    for (const uint64_t count : {0ULL, 1ULL, 3ULL, 4096ULL, 65539ULL, 1048577ULL}) {
      SCOPED_TRACE(std::to_string(before.size()) + " bytes, then " + std::to_string(count) + " zeros");
      const uint32_t crc = ZlibCrc(0, before);
      EXPECT_EQ(Crc32WithZeros(crc, count), ZlibCrc(crc, std::string(count, '\0')));
    }
  }
}

// Data at the start, in the middle across a page, at the very end, or
// none: the CRC is that of the bytes the file reads as.
TEST(FileCrcTest, ASparseFileHasTheCrcOfWhatItReadsAs) {
  TempDir dir;
  constexpr uint64_t kSize = 8 << 20;
  const std::vector<std::vector<Piece>> shapes = {
      {},
      {{0, "head"}},
      {{3 * 4096 - 2, "across a page"}, {5 << 20, std::string(100000, 'm')}},
      {{kSize - 4, "tail"}},
  };
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    SCOPED_TRACE("shape " + std::to_string(i));
    const FileDescriptor fd = SparseFile(dir, "sparse" + std::to_string(i), kSize, shapes[i]);
    const std::string bytes = Spelled(kSize, shapes[i]);
    EXPECT_EQ(CrcOf(fd.get(), kSize), ZlibCrc(0, bytes));
    // Asked for less, it reads no further.
    EXPECT_EQ(CrcOf(fd.get(), kSize - 3), ZlibCrc(0, bytes.substr(0, kSize - 3)));
    EXPECT_EQ(CrcOf(fd.get(), 1), ZlibCrc(0, bytes.substr(0, 1)));
  }
}

TEST(FileCrcTest, NothingIsReadPastTheSizeAskedFor) {
  TempDir dir;
  const std::string bytes = "the recorded bytes, and what was written after them";
  const FileDescriptor fd(::open(dir.Write("grown", bytes).c_str(), O_RDONLY | O_CLOEXEC));
  EXPECT_EQ(CrcOf(fd.get(), 18), ZlibCrc(0, bytes.substr(0, 18)));
  EXPECT_EQ(CrcOf(fd.get(), 0), ZlibCrc(0, ""));
  EXPECT_EQ(CrcOf(fd.get(), bytes.size() + 100), ZlibCrc(0, bytes));
}

// Holes cost nothing of an allowance, data what it holds (a page at the
// least): a terabyte of holes with a page of data passes within a page,
// and data past the allowance is not read.
TEST(FileCrcTest, OnlyDataUsesUpTheAllowance) {
  TempDir dir;
  constexpr uint64_t kTerabyte = uint64_t{1} << 40;
  FileDescriptor huge = SparseFile(dir, "huge", kTerabyte, {{kTerabyte / 2, "data"}});
  uint64_t allowance = 4096;
  const std::optional<uint32_t> crc = Crc32OfFile(huge.get(), kTerabyte, &allowance);
  if (!crc && errno == EFBIG) GTEST_SKIP() << "the file system keeps no holes";
  ASSERT_TRUE(crc);
  const uint32_t expected =
      Crc32WithZeros(ZlibCrc(Crc32WithZeros(0, kTerabyte / 2), "data"), kTerabyte / 2 - 4);
  EXPECT_EQ(*crc, expected);
  EXPECT_EQ(allowance, 0U);

  const std::string data(200000, 'd');
  const FileDescriptor full(::open(dir.Write("full", data).c_str(), O_RDONLY | O_CLOEXEC));
  allowance = data.size() - 1;
  errno = 0;
  EXPECT_FALSE(Crc32OfFile(full.get(), data.size(), &allowance));
  EXPECT_EQ(errno, EFBIG);
  allowance = data.size();
  EXPECT_EQ(Crc32OfFile(full.get(), data.size(), &allowance), ZlibCrc(0, data));
  EXPECT_EQ(allowance, 0U);
}

}  // namespace
}  // namespace ombrel
