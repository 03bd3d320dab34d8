#include "platform/record/record_entry_scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel {
namespace {

// What the scanner said of one entry, its path copied.
struct Seen {
  std::string path;
  bool pathKept = true;
  uint64_t size = 0;
  uint32_t crc32 = 0;
  bool givenUp = false;
  uint64_t length = 0;
  uint64_t pathAt = 0;
  bool operator==(const Seen&) const = default;
};

struct Scanned {
  std::vector<Seen> entries;
  bool broken = false;
  bool torn = false;  // bytes of an entry not whole at the end
};

// bytes given to one scanner in pieces of piece bytes (all at once for 0).
Scanned Scan(std::string_view bytes, std::size_t piece) {
  RecordEntryScanner scanner;
  Scanned scanned;
  if (piece == 0) piece = std::max<std::size_t>(bytes.size(), 1);
  for (std::size_t at = 0; at < bytes.size() && !scanner.Broken(); at += piece) {
    std::string copy(bytes.substr(at, piece));  // gone once the piece is done, as a read buffer is reused
    std::string_view input = copy;
    while (const auto found = scanner.Take(input)) {
      scanned.entries.push_back(Seen{std::string(found->entry.path), found->pathKept, found->entry.size,
                                     found->entry.crc32, found->entry.givenUp, found->length, found->pathAt});
    }
  }
  scanned.broken = scanner.Broken();
  scanned.torn = !scanned.broken && scanner.InEntry();
  return scanned;
}

// Whatever the pieces a record comes in, an entry across two of them or
// longer than any, the scanner finds the entries it finds in the whole
// bytes, and what breaks the record breaks it at the same entry.
TEST(RecordEntryScannerTest, PiecesFindWhatTheWholeBytesHold) {
  const std::string longPath(RecordEntryScanner::kMostPathKept + 1, 'x');
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t entries;  // found in the whole bytes
    bool broken;
  };
  const std::vector<Case> cases = {
      {"entries as written", EncodeRecord({{"XML/order.xml", 38, 0x0badf00dU}, {"two\nlines 5 -", 7, 1}}) +
                                 GivenUpEntry("Pix/12:34 -"),
       3, false},
      {"leading zeros", "0005:a.xml 0007 0badf00d\n0001:b -\n", 2, false},
      {"the largest numbers", "1:a 18446744073709551615 ffffffff\n", 1, false},
      {"a size past 64 bits", "1:a 0 00000000\n1:b 18446744073709551616 00000000\n", 1, true},
      {"a length past 64 bits", "1:a -\n18446744073709551616:b -\n", 1, true},
      {"an empty name", "1:a -\n0: -\n", 1, true},
      {"no length", "1:a -\n:b -\n", 1, true},
      {"an upper-case CRC", "1:a 1 0000000A\n", 0, true},
      {"a short CRC", "1:a 1 0000000\n", 0, true},
      {"giving up with a size", "1:a - 5 00000000\n", 0, true},
      {"no size", "1:a  00000000\n", 0, true},
      {"a torn entry", "1:a -\n1:b 5 0000", 1, false},
      {"a length past the bytes", "1:a -\n900:b -\n", 1, false},
      {"a path longer than is kept",
       "1:a -\n" + std::to_string(longPath.size()) + ":" + longPath + " 5 0000abcd\n1:c -\n", 3, false},
      {"a number of many leading zeros", "1:a " + std::string(100000, '0') + "5 0000abcd\n", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Scanned whole = Scan(c.bytes, 0);
    ASSERT_EQ(whole.entries.size(), c.entries);
    EXPECT_EQ(whole.broken, c.broken);
    // The whole bytes hold every entry's path where it lies.
    for (const Seen& seen : whole.entries) EXPECT_TRUE(seen.pathKept);
    // As TakeRecordEntry finds them.
    std::string_view rest = c.bytes;
    for (const Seen& seen : whole.entries) {
      const std::optional<RecordEntry> taken = TakeRecordEntry(rest);
      ASSERT_TRUE(taken);
      EXPECT_EQ(taken->path, seen.path);
      EXPECT_EQ(c.bytes.size() - rest.size() - (taken->path.data() - c.bytes.data()) + seen.pathAt,
                seen.length);
    }
    EXPECT_FALSE(TakeRecordEntry(rest));
    for (const std::size_t piece : {1, 2, 3, 7, 64, 4096}) {
      SCOPED_TRACE(piece);
      Scanned pieces = Scan(c.bytes, piece);
      ASSERT_EQ(pieces.entries.size(), whole.entries.size());
      EXPECT_EQ(pieces.broken, whole.broken);
      EXPECT_EQ(pieces.torn, whole.torn);
      for (std::size_t i = 0; i < pieces.entries.size(); ++i) {
        Seen expected = whole.entries[i];
        // Across pieces, a path too long to be a place is not held.
        if (expected.path.size() > RecordEntryScanner::kMostPathKept) {
          EXPECT_FALSE(pieces.entries[i].pathKept);
          expected.path.clear();
          expected.pathKept = false;
        }
        EXPECT_EQ(pieces.entries[i], expected) << "entry " << i;
      }
    }
  }
}

}  // namespace
}  // namespace ombrel
