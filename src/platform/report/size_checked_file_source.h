// A photo's bytes for libzip to store, read through libzip's own source of
// an open file (which gives the entry the file's time, reads a pipe as a
// stream, and words its own errors), but refusing a torn copy: when a plain
// file does not hold the size it had when it was looked at (it grew or
// shrank while it was being copied), the read fails and ChangedSize() says
// so, so the report is not written with half of a photo in it. Given the
// size the photo had when it was attached, that is the size it must hold,
// and nothing past it is read: a file grown without end is read no further.
#pragma once

#include <zip.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/posix/file_descriptor.h"

namespace ombrel {

class SizeCheckedFileSource {
 public:
  // file is the photo open for reading from its start; path names it; size
  // is the size it must hold, or nothing for the size libzip finds it has
  // (a pipe has none, and is read to its end).
  SizeCheckedFileSource(FileDescriptor file, std::string path, std::optional<uint64_t> size = std::nullopt);
  ~SizeCheckedFileSource();
  SizeCheckedFileSource(const SizeCheckedFileSource&) = delete;
  SizeCheckedFileSource& operator=(const SizeCheckedFileSource&) = delete;

  // A source of the file's bytes for archive (call once); nullptr when libzip
  // cannot make one (zip_strerror(archive) says why). Whoever takes it frees
  // it, as any libzip source, and must do so while this object lives.
  zip_source_t* Create(zip_t* archive);

  const std::string& path() const { return path_; }
  // True when a read failed because the file no longer had its size.
  bool ChangedSize() const { return changedSize_; }

 private:
  static zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command);
  zip_int64_t Read(void* data, zip_uint64_t length);
  zip_int64_t Fail(zip_error_t* cause);
  // Fails the read for a file that no longer has its size.
  zip_int64_t Changed();

  FileDescriptor opened_;         // until libzip's source takes it over
  std::string path_;
  zip_source_t* file_ = nullptr;  // libzip's source of the file
  zip_error_t error_{};           // the last failure, for ZIP_SOURCE_ERROR
  std::optional<uint64_t> given_;  // the size it must hold, when given
  int fd_ = -1;                   // the file, while libzip's source holds it
  bool sized_ = false;            // whether it has a size (a pipe has none)
  zip_uint64_t size_ = 0;         // that size: given, or as libzip's file source found it
  zip_uint64_t copied_ = 0;       // bytes read since the source was opened
  bool changedSize_ = false;
};

}  // namespace ombrel
