/*
 * Replaces the program's global operator new and delete with versions that call malloc and free.
 * While a HeapPeak lives, each block's usable size is added to a shared running total when it is
 * taken and subtracted when it is given back. A compare-and-swap loop keeps the highest total
 * seen. The constructor zeroes both counters before turning counting on, and bytes reads the high
 * mark.
 */
#include "support/heap_peak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace ombrel::testing {

namespace {

std::atomic<bool> watching{false};
// Bytes held beyond what was held when the watch began; below 0 once more
// is freed than was taken.
std::atomic<long long> held{0};
std::atomic<long long> most{0};

void* Take(std::size_t size) {
  // A request for 0 bytes asks malloc for 1, so new of size 0 still gets a distinct pointer that
  // is not null.
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  if (watching.load(std::memory_order_relaxed)) {
    // Counts what malloc_usable_size reports, which can exceed the size asked for.
    const long long now = held += static_cast<long long>(::malloc_usable_size(memory));
    // Raises most only while now is above it; a failed exchange reloads seen, and the loop tries
    // again.
    for (long long seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
    }
  }
  return memory;
}

void Give(void* memory) noexcept {
  if (memory == nullptr) return;
  // A block taken before watching began and freed during the watch still subtracts, which is how
  // held can fall below zero.
  if (watching.load(std::memory_order_relaxed)) held -= static_cast<long long>(::malloc_usable_size(memory));
  std::free(memory);
}

}  // namespace

HeapPeak::HeapPeak() {
  held = 0;
  most = 0;
  watching = true;
}

HeapPeak::~HeapPeak() { watching = false; }

std::size_t HeapPeak::bytes() const { return static_cast<std::size_t>(most.load()); }

}  // namespace ombrel::testing

void* operator new(std::size_t size) { return ombrel::testing::Take(size); }
void* operator new[](std::size_t size) { return ombrel::testing::Take(size); }
// The nothrow forms turn Take's bad_alloc into a null return.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ombrel::testing::Take(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ombrel::testing::Take(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* memory) noexcept { ombrel::testing::Give(memory); }
void operator delete[](void* memory) noexcept { ombrel::testing::Give(memory); }
void operator delete(void* memory, std::size_t) noexcept { ombrel::testing::Give(memory); }
void operator delete[](void* memory, std::size_t) noexcept { ombrel::testing::Give(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { ombrel::testing::Give(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { ombrel::testing::Give(memory); }
