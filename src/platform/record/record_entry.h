// A record: the journal a step writes, before it gives any name, of the
// names it is about to give, each with the size and CRC-32 of the file the
// name will hold, so that whoever finds the step dead can take back exactly
// what it gave and nothing else. A window's step keeps one per user in the
// workspace (step_record_writer.h); an unpacking keeps one in its pending
// folder (pending_folder.h). Both are written, read and cleared here, the
// same way.
//
// Entries, one after another, numbers in decimal but the CRC:
//   <path's length>:<path> <size> <crc, 8 hex digits>\n   a name to be given
//   <path's length>:<path> -\n                            a name given up
// A path is a place below the folder the record is kept for
// (record_place.h); its length says where it ends, so it may hold any
// byte a file name may, a line break too. A kill while the record is
// written leaves a prefix of it, whose last entry is incomplete: such an
// entry, and anything after it, is not an entry.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/envelope/envelope_limits.h"

namespace ombrel {

// The most entries a record holds: in the workspace, each document of the
// largest envelope read under its entry's name and its FILENAME in the
// envelope's folder and, a photo, in the picture folder; in a pending
// folder, its entry's name, and once more should it be given up. A record
// of more is none of a step's, and is refused whole.
inline constexpr std::size_t kMaxRecordEntries = 3 * kMaxListedDocuments;
// The most bytes a record holds: those entries at 67 bytes each, about what
// a document named by its GUID takes. The names of an envelope that is read
// come from its listing of at most 16 MiB, so a pending folder's record
// stays well within it; a step whose workspace names would take more
// records none of them (and says so). A larger file is refused unread.
inline constexpr off_t kMaxRecordBytes = 64 * 1024 * 1024;

// Whether a record of bytes and entries is within both caps: the one check
// of them, for whoever writes a record and whoever reads one.
constexpr bool RecordFits(uint64_t bytes, std::size_t entries) {
  return bytes <= static_cast<uint64_t>(kMaxRecordBytes) && entries <= kMaxRecordEntries;
}

// The CRC's digits in an entry, and the mark of a name given up: the one
// spelling of both, for whoever writes a record and whoever reads one.
inline constexpr std::size_t kRecordCrcDigits = 8;
inline constexpr char kRecordGivenUp = '-';

struct RecordedFile {
  std::string path;  // a place below the record's folder; absolute for a window's step until it is recorded
  uint64_t size = 0;
  uint32_t crc32 = 0;
  bool operator==(const RecordedFile&) const = default;
};

// One entry as the record holds it, its path a view of the record's bytes.
struct RecordEntry {
  std::string_view path;
  uint64_t size = 0;
  uint32_t crc32 = 0;
  bool givenUp = false;  // the name is no longer to be given; size and CRC are 0
};

// The entry at the front of rest, which then starts after it; nothing when
// rest does not start with a whole entry.
std::optional<RecordEntry> TakeRecordEntry(std::string_view& rest);

// The entries naming files, to be appended in one write.
std::string EncodeRecord(const std::vector<RecordedFile>& files);
// The entry that gives up the name path.
std::string GivenUpEntry(std::string_view path);

}  // namespace ombrel
