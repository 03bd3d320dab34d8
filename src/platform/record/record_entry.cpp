#include "platform/record/record_entry.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <deque>
#include <optional>
#include <unordered_map>

namespace ombrel {

namespace {

constexpr std::size_t kCrcDigits = 8;
constexpr char kGivenUp = '-';

// Reads a number in base from the front of rest, which it then starts after.
template <typename Number>
std::optional<Number> TakeNumber(std::string_view& rest, int base) {
  Number value = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value, base);
  if (error != std::errc() || end == rest.data()) return std::nullopt;
  rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  return value;
}

bool TakeChar(std::string_view& rest, char c) {
  if (rest.empty() || rest.front() != c) return false;
  rest.remove_prefix(1);
  return true;
}

}  // namespace

std::optional<RecordEntry> TakeRecordEntry(std::string_view& rest) {
  std::string_view at = rest;
  RecordEntry entry;
  const std::optional<std::size_t> length = TakeNumber<std::size_t>(at, 10);
  if (!length || *length == 0 || !TakeChar(at, ':') || at.size() < *length) return std::nullopt;
  entry.path = at.substr(0, *length);
  at.remove_prefix(*length);
  if (!TakeChar(at, ' ')) return std::nullopt;
  if (TakeChar(at, kGivenUp)) {
    entry.givenUp = true;
  } else {
    const std::optional<uint64_t> size = TakeNumber<uint64_t>(at, 10);
    if (!size || !TakeChar(at, ' ') || at.size() < kCrcDigits) return std::nullopt;
    std::string_view digits = at.substr(0, kCrcDigits);
    // As written: one spelling for each CRC.
    const auto isLowerHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    if (!std::all_of(digits.begin(), digits.end(), isLowerHex)) return std::nullopt;
    const std::optional<uint32_t> crc = TakeNumber<uint32_t>(digits, 16);
    if (!crc || !digits.empty()) return std::nullopt;
    at.remove_prefix(kCrcDigits);
    entry.size = *size;
    entry.crc32 = *crc;
  }
  if (!TakeChar(at, '\n')) return std::nullopt;
  rest = at;
  return entry;
}

std::size_t CountRecordEntries(std::string_view bytes, std::size_t most) {
  std::size_t count = 0;
  while (count <= most && TakeRecordEntry(bytes)) ++count;
  return count;
}

std::string EncodeRecord(const std::vector<RecordedFile>& files) {
  std::string bytes;
  for (const RecordedFile& file : files) {
    char crc[kCrcDigits + 1];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(file.crc32));
    bytes += std::to_string(file.path.size()) + ":" + file.path + " " + std::to_string(file.size) + " " +
             crc + "\n";
  }
  return bytes;
}

std::string GivenUpEntry(std::string_view path) {
  return std::to_string(path.size()) + ":" + std::string(path) + " " + kGivenUp + "\n";
}

std::vector<RecordedFile> DecodeRecord(std::string_view bytes) {
  // A deque keeps each file where it is as more are added, so the index
  // may look them up by view rather than hold a second copy of each path.
  std::deque<RecordedFile> named;
  std::vector<bool> givenUp;
  std::unordered_map<std::string_view, std::size_t> index;
  while (const std::optional<RecordEntry> entry = TakeRecordEntry(bytes)) {
    const auto at = index.find(entry->path);
    if (at != index.end()) {
      givenUp[at->second] = entry->givenUp;
      if (!entry->givenUp) {
        named[at->second].size = entry->size;
        named[at->second].crc32 = entry->crc32;
      }
      continue;
    }
    if (entry->givenUp) continue;
    named.push_back(RecordedFile{std::string(entry->path), entry->size, entry->crc32});
    givenUp.push_back(false);
    index.emplace(named.back().path, named.size() - 1);
  }
  index.clear();
  std::vector<RecordedFile> files;
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (!givenUp[i]) files.push_back(std::move(named[i]));
  }
  return files;
}

}  // namespace ombrel
