// How much more of the heap a piece of work held at its most than before
// it: for tests that the memory a step keeps does not grow with what another
// user planted. Counted in this program's operator new and delete, which
// forward to malloc and free and count nothing while no HeapPeak lives.
// One at a time, on one thread.
#pragma once

#include <cstddef>

namespace ombrel::testing {

class HeapPeak {
 public:
  HeapPeak();
  ~HeapPeak();
  HeapPeak(const HeapPeak&) = delete;
  HeapPeak& operator=(const HeapPeak&) = delete;

  // The most bytes held at once since this object was made, beyond what was
  // held then (what was held before and freed since counts as less).
  std::size_t bytes() const;
};

}  // namespace ombrel::testing
