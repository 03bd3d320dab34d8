// What a window may still spend on one other user's records, all of them
// together: whoever may write a folder may plant any number of records
// there, of any shape, and they cost a window what it reads of them and
// nothing more.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ombrel {

// How many bytes of another user's records and files a window reads to
// clear that user's records, all of them together: about a second of
// reading from a disk. A genuine step of theirs that wrote more leaves the
// rest to their own next window, and no planted record costs more.
inline constexpr uint64_t kMostReadOfAnotherUser = uint64_t{100} * 1024 * 1024;

// How many entries of another user's records, all of them together, a
// window reads (each record counting one at least), those that name no
// place it acts on too: some tens of times what a step records for a large
// order, and about a second of work however they are spelled (each in
// folders of its own, each naming a file to read) or spread over records.
inline constexpr std::size_t kMostLookedAtOfAnotherUser = 20000;

struct OthersAllowance {
  std::size_t entries = kMostLookedAtOfAnotherUser;
  uint64_t bytes = kMostReadOfAnotherUser;

  // Once either is spent, no more of that user's records are read; the
  // rest stay for that user's own next window.
  bool Spent() const { return entries == 0 || bytes == 0; }
};

}  // namespace ombrel
