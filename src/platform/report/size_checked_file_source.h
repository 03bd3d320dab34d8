// A photo's bytes for libzip to store, read from the descriptor given at
// offsets of this source's own (so that a duplicate of a descriptor someone
// else holds is read from its start, whatever they have read, and their
// offset never moves), with the file's time, a pipe read as a stream, and
// errors worded as libzip words a failed read. It refuses a torn copy: when
// a plain file does not hold the size it had when it was looked at (it grew
// or shrank while it was being copied), the read fails and ChangedSize()
// says so, so the report is not written with half of a photo in it. Given
// the size the photo had when it was attached, that is the size it must
// hold, and nothing past it is read: a file grown without end is read no
// further.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <optional>

#include "platform/posix/file_descriptor.h"

namespace ombrel {

class SizeCheckedFileSource {
 public:
  // file is the photo open for reading, status what fstat gave for it then;
  // size is the size it must hold, or nothing for the size it had then (a
  // pipe has none, and is read to its end).
  SizeCheckedFileSource(FileDescriptor file, const struct stat& status, std::optional<uint64_t> size);
  ~SizeCheckedFileSource() { zip_error_fini(&error_); }
  SizeCheckedFileSource(const SizeCheckedFileSource&) = delete;
  SizeCheckedFileSource& operator=(const SizeCheckedFileSource&) = delete;

  // A source of the file's bytes for archive (call once); nullptr when libzip
  // cannot make one (zip_strerror(archive) says why). Whoever takes it frees
  // it, as any libzip source, and must do so while this object lives.
  zip_source_t* Create(zip_t* archive) { return zip_source_function(archive, Callback, this); }

  // True when a read failed because the file no longer had its size.
  bool ChangedSize() const { return changedSize_; }

 private:
  static zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command);
  zip_int64_t Read(void* data, zip_uint64_t length);
  // Fails the read, in libzip's words for a read that failed with cause.
  zip_int64_t Fail(int cause);
  // Fails the read for a file that no longer has its size.
  zip_int64_t Changed();

  FileDescriptor file_;
  zip_error_t error_{};           // the last failure, for ZIP_SOURCE_ERROR
  struct stat status_;            // the file when it was looked at
  std::optional<uint64_t> size_;  // the size it must hold: given, or a plain file's then; a pipe has none
  zip_uint64_t copied_ = 0;       // bytes read since the source was opened
  bool changedSize_ = false;
};

}  // namespace ombrel
