/*
 * Writes a record's entries and reads them when the record is held whole. TakeRecordEntry runs a
 * fresh scanner over all of rest, and EncodeRecord and GivenUpEntry spell entries the way that
 * scanner reads them.
 */
#include "platform/record/record_entry.h"

#include <cstdio>
#include <optional>

#include "platform/record/record_entry_scanner.h"

namespace ombrel {

std::optional<RecordEntry> TakeRecordEntry(std::string_view& rest) {
  // The bytes are all there: an entry not whole within them is none.
  RecordEntryScanner scanner;
  std::string_view at = rest;
  const std::optional<RecordEntryScanner::Found> found = scanner.Take(at);
  if (!found) return std::nullopt;
  // Rest moves only past a whole entry, so a torn or broken one leaves it at that entry's start;
  // OpenRecordFile takes wholeBytes from what remains.
  rest = at;
  return found->entry;
}

std::string EncodeRecord(const std::vector<RecordedFile>& files) {
  std::string bytes;
  for (const RecordedFile& file : files) {
    char crc[kRecordCrcDigits + 1];
    // Lower-case and padded to eight digits, the only spelling the scanner accepts.
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(file.crc32));
    bytes += std::to_string(file.path.size()) + ":" + file.path + " " + std::to_string(file.size) + " " +
             crc + "\n";
  }
  return bytes;
}

std::string GivenUpEntry(std::string_view path) {
  return std::to_string(path.size()) + ":" + std::string(path) + " " + kRecordGivenUp + "\n";
}

}  // namespace ombrel
