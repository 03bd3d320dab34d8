#include "platform/record/record_entry_scanner.h"

#include <algorithm>
#include <limits>

namespace ombrel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Adds the decimal digit c to *number; false when the number no longer
// fits, as a number that overflows is no entry's.
bool AddDigit(uint64_t* number, char c) {
  const uint64_t digit = static_cast<uint64_t>(c - '0');
  if (*number > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
  *number = *number * 10 + digit;
  return true;
}

// As written: one spelling for each CRC, lower-case.
std::optional<uint32_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<uint32_t>(c - 'a' + 10);
  return std::nullopt;
}

}  // namespace

std::optional<RecordEntryScanner::Found> RecordEntryScanner::Take(std::string_view& input) {
  static_assert(sizeof(std::size_t) == sizeof(uint64_t), "an entry's length is read as a size_t");
  while (!input.empty()) {
    const char c = input.front();
    switch (state_) {
      case State::kLength:
        if (IsDigit(c)) {
          if (!AddDigit(&length_, c)) return Break();
          lengthRead_ = true;
          Skip(input, 1);
          break;
        }
        if (c != ':' || !lengthRead_ || length_ == 0) return Break();
        Skip(input, 1);
        pathAt_ = taken_;
        pathLeft_ = length_;
        pathSeen_ = {};
        path_.clear();
        // Within this piece, the path is seen where it lies, not copied;
        // across pieces, copied only while it may be a place.
        if (pathLeft_ <= input.size()) pathSeen_ = input.substr(0, static_cast<std::size_t>(pathLeft_));
        pathKept_ = !pathSeen_.empty() || length_ <= kMostPathKept;
        state_ = State::kPath;
        break;
      case State::kPath: {
        const std::size_t part = static_cast<std::size_t>(std::min<uint64_t>(pathLeft_, input.size()));
        if (pathKept_ && pathSeen_.empty()) path_.append(input.substr(0, part));
        Skip(input, part);
        pathLeft_ -= part;
        if (pathLeft_ == 0) state_ = State::kSpace;
        break;
      }
      case State::kSpace:
        if (c != ' ') return Break();
        Skip(input, 1);
        state_ = State::kMark;
        break;
      case State::kMark:
        if (c == kRecordGivenUp) {
          givenUp_ = true;
          Skip(input, 1);
          state_ = State::kGivenUpEnd;
        } else if (IsDigit(c)) {
          state_ = State::kSize;
        } else {
          return Break();
        }
        break;
      case State::kGivenUpEnd:
      case State::kEnd:
        if (c != '\n') return Break();
        Skip(input, 1);
        return Finish();
      case State::kSize:
        if (IsDigit(c)) {
          if (!AddDigit(&size_, c)) return Break();
          sizeRead_ = true;
          Skip(input, 1);
          break;
        }
        if (c != ' ' || !sizeRead_) return Break();
        Skip(input, 1);
        state_ = State::kCrc;
        break;
      case State::kCrc: {
        const std::optional<uint32_t> digit = HexDigit(c);
        if (!digit) return Break();
        crc_ = crc_ * 16 + *digit;
        Skip(input, 1);
        if (++crcDigits_ == kRecordCrcDigits) state_ = State::kEnd;
        break;
      }
      case State::kBroken:
        return std::nullopt;
    }
  }
  // The piece goes once taken: a path seen in it, of an entry that goes on
  // in the next, is copied while it may be a place.
  if (!pathSeen_.empty()) {
    pathKept_ = pathSeen_.size() <= kMostPathKept;
    if (pathKept_) path_.assign(pathSeen_);
    pathSeen_ = {};
  }
  return std::nullopt;
}

void RecordEntryScanner::Skip(std::string_view& input, std::size_t count) {
  input.remove_prefix(count);
  taken_ += count;
}

std::optional<RecordEntryScanner::Found> RecordEntryScanner::Break() {
  state_ = State::kBroken;
  return std::nullopt;
}

RecordEntryScanner::Found RecordEntryScanner::Finish() {
  Found found;
  found.pathKept = pathKept_;
  if (pathKept_) found.entry.path = pathSeen_.empty() ? std::string_view(path_) : pathSeen_;
  found.entry.givenUp = givenUp_;
  found.entry.size = size_;
  found.entry.crc32 = crc_;
  found.length = taken_;
  found.pathAt = pathAt_;
  // Ready for the next entry; the path stays where it is until then.
  pathSeen_ = {};
  state_ = State::kLength;
  taken_ = 0;
  length_ = 0;
  lengthRead_ = false;
  size_ = 0;
  sizeRead_ = false;
  crc_ = 0;
  crcDigits_ = 0;
  givenUp_ = false;
  return found;
}

}  // namespace ombrel
