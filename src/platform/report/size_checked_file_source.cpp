#include "platform/report/size_checked_file_source.h"

#include <sys/stat.h>

#include <cstdio>
#include <utility>

namespace ombrel {

SizeCheckedFileSource::SizeCheckedFileSource(FileDescriptor file, std::string path, std::optional<uint64_t> size)
    : opened_(std::move(file)), path_(std::move(path)), given_(size) {
  zip_error_init(&error_);
}

SizeCheckedFileSource::~SizeCheckedFileSource() {
  if (file_ != nullptr) zip_source_free(file_);
  zip_error_fini(&error_);
}

zip_source_t* SizeCheckedFileSource::Create(zip_t* archive) {
  FILE* stream = ::fdopen(opened_.get(), "rb");
  if (stream == nullptr) return nullptr;
  fd_ = opened_.Release();  // the stream's now
  // libzip's source of a stream closes it when freed, but not when it
  // cannot be made.
  file_ = zip_source_filep(archive, stream, 0, -1);
  if (file_ == nullptr) {
    std::fclose(stream);
    return nullptr;
  }
  zip_source_t* source = zip_source_function(archive, Callback, this);
  if (source == nullptr) {
    zip_source_free(file_);
    file_ = nullptr;
  }
  return source;
}

zip_int64_t SizeCheckedFileSource::Fail(zip_error_t* cause) {
  zip_error_set(&error_, zip_error_code_zip(cause), zip_error_code_system(cause));
  return -1;
}

zip_int64_t SizeCheckedFileSource::Read(void* data, zip_uint64_t length) {
  if (given_ && length > size_ - copied_) {
    // Never past the size given: at its end, the file must still have it.
    length = size_ - copied_;
    if (length == 0) {
      struct stat status {};
      if (::fstat(fd_, &status) != 0 || static_cast<zip_uint64_t>(status.st_size) != size_) return Changed();
      return 0;
    }
  }
  const zip_int64_t n = zip_source_read(file_, data, length);
  if (n < 0) return Fail(zip_source_error(file_));
  copied_ += static_cast<zip_uint64_t>(n);
  const bool ended = n == 0 && length > 0;
  if (sized_ && (copied_ > size_ || (ended && copied_ < size_))) return Changed();
  return n;
}

zip_int64_t SizeCheckedFileSource::Changed() {
  changedSize_ = true;
  zip_error_set(&error_, ZIP_ER_READ, 0);
  return -1;
}

zip_int64_t SizeCheckedFileSource::Callback(void* state, void* data, zip_uint64_t length,
                                            zip_source_cmd_t command) {
  SizeCheckedFileSource& self = *static_cast<SizeCheckedFileSource*>(state);
  switch (command) {
    case ZIP_SOURCE_SUPPORTS:
      // Read once, start to end: a copy read twice could not be checked.
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    case ZIP_SOURCE_STAT: {
      auto* stat = static_cast<zip_stat_t*>(data);
      if (zip_source_stat(self.file_, stat) < 0) return self.Fail(zip_source_error(self.file_));
      // The entry is written for the size given, whatever the file says now.
      if (self.given_) {
        stat->size = *self.given_;
        stat->valid |= ZIP_STAT_SIZE;
        if ((stat->valid & ZIP_STAT_COMP_SIZE) != 0) stat->comp_size = *self.given_;
      }
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_OPEN: {
      if (zip_source_open(self.file_) < 0) return self.Fail(zip_source_error(self.file_));
      // The size the entry is written for: the size given, else the one
      // libzip's file source found when it was made (a pipe or other stream
      // has none).
      zip_stat_t stat;
      if (self.given_) {
        self.sized_ = true;
        self.size_ = *self.given_;
      } else {
        self.sized_ = zip_source_stat(self.file_, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0;
        self.size_ = self.sized_ ? stat.size : 0;
      }
      self.copied_ = 0;
      return 0;
    }
    case ZIP_SOURCE_READ:
      return self.Read(data, length);
    case ZIP_SOURCE_CLOSE:
      zip_source_close(self.file_);
      return 0;
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&self.error_, data, length);
    case ZIP_SOURCE_FREE:
      zip_source_free(self.file_);
      self.file_ = nullptr;
      self.fd_ = -1;
      return 0;
    default:
      zip_error_set(&self.error_, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace ombrel
