// One listing of each folder for this user's stale temporaries
// (stale_temporaries.h), however many parts of one envelope step ask: the
// clearing of a dead step's record, the record of the step's names, the
// unpacking, the report's save. A folder of many files (a picture folder of
// 100,000 photos) is then read once per step, not once per part.
//
// While an object of this class lives, the first clearing of a folder lists
// it, and every later one of the same folder (the same file-system object,
// however spelt or reached) gives what the first left alone, without
// listing it again: what appears there meanwhile waits for the next step.
// The program runs one step at a time, on one thread; an object made while
// another lives does nothing.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "platform/staging/stale_temporaries.h"

namespace ombrel {

class OneClearingPerFolder {
 public:
  // How a folder open as dirFd is listed and cleared, as
  // RemoveStaleTemporariesIn does.
  using Clearing = std::vector<LeftTemporary> (*)(int dirFd, const std::string& shown, std::size_t most,
                                                  std::size_t* more) noexcept;

  // remembered: how many of what a clearing leaves alone each folder keeps
  // to tell again (the rest only counted).
  explicit OneClearingPerFolder(std::size_t remembered);
  ~OneClearingPerFolder();
  OneClearingPerFolder(const OneClearingPerFolder&) = delete;
  OneClearingPerFolder& operator=(const OneClearingPerFolder&) = delete;

  // The object that lives now; nullptr when none does.
  static OneClearingPerFolder* Active() { return active_; }

  // clear run on the folder open as dirFd unless it ran on that folder
  // already; either way what it left alone, as clear gives it. Raises
  // std::bad_alloc.
  std::vector<LeftTemporary> Clear(int dirFd, const std::string& shown, std::size_t most, std::size_t* more,
                                   Clearing clear);

 private:
  struct Cleared {
    FileDescriptor fd;  // held, so that a FUSE mount keeps its number
    struct stat status {};
    std::vector<LeftTemporary> left;
    std::size_t more = 0;
  };

  static OneClearingPerFolder* active_;
  bool owns_ = false;  // this object is the one that lives
  std::size_t remembered_;
  std::vector<Cleared> cleared_;
};

}  // namespace ombrel
