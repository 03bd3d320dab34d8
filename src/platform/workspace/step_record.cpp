/*
 * Writes and reads the step record's text form, one line per file. TakeRecordEntry reads one whole
 * entry or nothing, and leaves rest as it was unless the entry parsed to its newline. DecodeRecord
 * and CountRecordEntries both loop over it and stop at the first entry that does not parse.
 * EncodeRecord writes the same layout, so its output decodes back to the same entries.
 */
#include "platform/workspace/step_record.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace ombrel {

namespace {

// An entry: "<path length>:<path> <size> <crc32 in 8 hex digits>\n".
constexpr std::size_t kCrcDigits = 8;

// Reads a number in base from the front of rest, which it then starts after.
template <typename Number>
std::optional<Number> TakeNumber(std::string_view& rest, int base) {
  Number value = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value, base);
  // A value too large for Number, or no digit at the front, gives nothing and leaves rest as it
  // was.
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
  // A zero length is refused; a length past the end marks a torn entry. For "5:a.txt 12
  // 0000abcd\n", the path is "a.txt".
  if (!length || *length == 0 || !TakeChar(at, ':') || at.size() < *length) return std::nullopt;
  entry.path = at.substr(0, *length);
  at.remove_prefix(*length);
  if (!TakeChar(at, ' ')) return std::nullopt;
  const std::optional<uint64_t> size = TakeNumber<uint64_t>(at, 10);
  if (!size || !TakeChar(at, ' ') || at.size() < kCrcDigits) return std::nullopt;
  std::string_view digits = at.substr(0, kCrcDigits);
  const std::optional<uint32_t> crc = TakeNumber<uint32_t>(digits, 16);
  // All eight characters must be hex digits: "00ab xyz" leaves digits unread and fails.
  if (!crc || !digits.empty()) return std::nullopt;
  at.remove_prefix(kCrcDigits);
  if (!TakeChar(at, '\n')) return std::nullopt;
  entry.size = *size;
  entry.crc32 = *crc;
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
    // The padding to eight digits matches what TakeRecordEntry requires.
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(file.crc32));
    bytes += std::to_string(file.path.size()) + ":" + file.path + " " + std::to_string(file.size) + " " +
             crc + "\n";
  }
  return bytes;
}

std::vector<RecordedFile> DecodeRecord(std::string_view bytes) {
  std::vector<RecordedFile> files;
  while (const std::optional<RecordEntry> entry = TakeRecordEntry(bytes)) {
    files.push_back(RecordedFile{std::string(entry->path), entry->size, entry->crc32});
  }
  return files;
}

}  // namespace ombrel
