// A record's entries (record_entry.h) found as its bytes come, whole or a
// piece at a time: the one reading of an entry's form, for a record held
// whole (TakeRecordEntry) and for another user's, read in bounded pieces,
// where an entry may straddle two pieces or be longer than any piece. Of an
// entry that straddles pieces it holds no more than its path, and of a path
// no more than kMostPathKept bytes: a longer one is no place a step names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/record/record_entry.h"

namespace ombrel {

class RecordEntryScanner {
 public:
  static constexpr std::size_t kMostPathKept = UINT16_MAX;

  struct Found {
    // Its path a view of the bytes given, when it lay within one piece, or
    // of the scanner's copy: valid until the next Take. Empty, and pathKept
    // false, when it straddled pieces and was longer than kMostPathKept.
    RecordEntry entry;
    bool pathKept = true;
    uint64_t length = 0;  // the whole entry's bytes
    uint64_t pathAt = 0;  // where its path starts, from where the entry starts
  };

  // Takes bytes from the front of input up to the end of the next entry,
  // and gives that entry. Nothing when input ran out first (all of it taken:
  // the entry goes on in the next piece) or when the bytes are no entry
  // (then Broken(), and nothing more is taken).
  std::optional<Found> Take(std::string_view& input);

  bool Broken() const { return state_ == State::kBroken; }
  // Whether part of an entry was taken: at the record's end, a torn entry.
  bool InEntry() const { return taken_ != 0; }

 private:
  enum class State { kLength, kPath, kSpace, kMark, kGivenUpEnd, kSize, kCrc, kEnd, kBroken };

  std::optional<Found> Break();
  Found Finish();
  void Skip(std::string_view& input, std::size_t count);

  State state_ = State::kLength;
  uint64_t taken_ = 0;  // bytes of the entry so far
  uint64_t length_ = 0;
  bool lengthRead_ = false;
  uint64_t pathAt_ = 0;
  uint64_t pathLeft_ = 0;
  bool pathKept_ = true;
  std::string_view pathSeen_;  // the path, when it lay within one piece
  std::string path_;           // the path as it came, when it straddled pieces
  uint64_t size_ = 0;
  bool sizeRead_ = false;
  uint32_t crc_ = 0;
  std::size_t crcDigits_ = 0;
  bool givenUp_ = false;
};

}  // namespace ombrel
