#include "platform/record/record_entry.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <optional>
#include <unordered_map>

#include "platform/record/record_entry_scanner.h"

namespace ombrel {

namespace {

constexpr std::size_t kCrcDigits = 8;
constexpr char kGivenUp = '-';

}  // namespace

std::optional<RecordEntry> TakeRecordEntry(std::string_view& rest) {
  // The bytes are all there: an entry not whole within them is none.
  RecordEntryScanner scanner;
  std::string_view at = rest;
  const std::optional<RecordEntryScanner::Found> found = scanner.Take(at);
  if (!found) return std::nullopt;
  rest = at;
  return found->entry;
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
