// The CRC-32 of a file's bytes, as ZIP and zlib compute it, read through a
// descriptor in chunks of a fixed size whatever the file's size. The holes
// of a sparse file are not read: the zeros they read as are added to the
// CRC by arithmetic, so a file of any size that holds little data costs
// little to check.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace ombrel {

// The CRC-32 of the bytes crc stands for, followed by count zero bytes.
uint32_t Crc32WithZeros(uint32_t crc, uint64_t count);

// The CRC-32 of the first size bytes of the file open as fd (of all of it
// when it is shorter), never reading past them; nothing when a read fails,
// with errno set. Reads no more than *allowance bytes (each stretch of data
// counting at least a page) and lowers it by what it read; nothing, with
// errno EFBIG, when the file holds more data than that.
std::optional<uint32_t> Crc32OfFile(int fd, uint64_t size, uint64_t* allowance);

}  // namespace ombrel
