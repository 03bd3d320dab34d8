// What anyone who may write a folder can put under a name in it, for tests
// of the code that opens that name: each thing planted can tell afterwards
// whether it was read, and the call that opens it runs under a watchdog, so
// an open or a read that waits fails the test rather than hanging it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/posix/file_descriptor.h"

namespace ombrel::testing {

enum class Plant {
  kAnotherUsersLink,  // a symbolic link of nobody's to target (needs root)
  kFifo,              // a FIFO no one writes: an open that waits never returns
  kFifoWithBytes,     // a FIFO holding bytes, kept open here: a read takes them
  kDevice,            // the device of /dev/zero, which reads without end
  kSparseFile,        // a sparse file of size bytes that takes no room
  kSecondLink,        // a second name of target
};

// The plant in words, for a test's trace.
const char* PlantName(Plant plant);

class Planted {
 public:
  // Plants plant at path: a link or a second name leads to target, a sparse
  // file has size bytes. made() is false when this process or file system
  // cannot make it (a device without the right to, a link of nobody's
  // without root): the case is skipped.
  Planted(Plant plant, const std::string& path, const std::string& target = "", uint64_t size = 0);
  Planted(const Planted&) = delete;
  Planted& operator=(const Planted&) = delete;

  bool made() const { return made_; }
  // Whether nothing took what was planted: a FIFO's bytes are all still in
  // it (they are taken by asking). True for any other plant.
  bool Unread();

 private:
  FileDescriptor fifo_;  // held for reading and writing, so its bytes stay
  bool made_ = false;
};

// Runs call, ending this test program with SIGALRM when it has not returned
// within seconds: a call that waits on a FIFO, or reads a device without end.
void WithinSeconds(unsigned seconds, const std::function<void()>& call);

}  // namespace ombrel::testing
