// Another user's record is read a piece at a time as it is acted on: it
// costs a window the memory of a piece and of the places it acts on, not
// its size, and however its entries fall across the pieces it is acted on
// as a whole, once it is all read.
#include "platform/workspace/dead_steps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/record/others_allowance.h"
#include "platform/record/record_entry.h"
#include "platform/record/record_file.h"
#include "platform/workspace/record_file_name.h"
#include "support/another_user.h"
#include "support/heap_peak.h"
#include "support/lock_taking_test.h"
#include "support/recorded_file.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::Holding;
using testing::kNobody;
using testing::LockTakingTest;
using testing::Own;

constexpr std::size_t kLargeRecordBytes = std::size_t{16} << 20;

// The name of nobody's record that sorts first among theirs, before
// RecordFileName(kNobody).
std::string NobodysFirstRecord() { return "Ombrel." + std::to_string(kNobody) + ".0000000000000001.record"; }

// entry again and again, to about bytes.
std::string Repeated(const std::string& entry, std::size_t bytes) {
  std::string record;
  record.reserve(bytes + entry.size());
  while (record.size() + entry.size() <= bytes) record += entry;
  return record;
}

class DeadStepsTest : public LockTakingTest {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
    fs::create_directories(dir.File("XML"));
    Own(dir.File("XML"), 0, 0777);
  }

  std::string PlantAsNobody(const std::string& name, const std::string& bytes) {
    const std::string path = dir.Write(name, bytes);
    Own(path, kNobody, 0644);
    return path;
  }

  std::string RecordLine(const std::string& name, const std::string& why) const { return dir.File(name) + ": " + why; }
};

// A record of many megabytes, of many entries across the pieces or of one
// entry longer than any piece, holds no more of the heap than a piece or
// so while it is read and acted on, and is read once.
TEST_F(DeadStepsTest, AnotherUsersLargeRecordIsHeldAPieceAtATime) {
  // Each a name no place has: "..", and a name longer than a file's.
  const std::string entry = GivenUpEntry("../" + std::string(1000, 'x'));
  const std::string manyEntries = Repeated(entry, kLargeRecordBytes);
  const std::string oneEntry = GivenUpEntry(std::string(kLargeRecordBytes, 'x'));
  // Within the allowance, so the real entry after them is acted on.
  ASSERT_LT(manyEntries.size() / entry.size(), kMostLookedAtOfAnotherUser);
  struct Case {
    const char* what;
    const std::string& ignored;
    std::size_t entries;
  };
  for (const Case& c :
       {Case{"many entries", manyEntries, manyEntries.size() / entry.size()}, Case{"one entry", oneEntry, 1}}) {
    SCOPED_TRACE(c.what);
    const std::string order = PlantAsNobody("XML/one.xml", "their order");
    const std::string record = PlantAsNobody(RecordFileName(kNobody),
                                             c.ignored + EncodeRecord({Holding("XML/one.xml", "their order")}));
    const uint64_t before = RecordBytesReadSoFar();
    std::size_t peak = 0;
    {
      const testing::HeapPeak heap;
      Take();
      peak = heap.bytes();
    }
    EXPECT_LT(peak, std::size_t{1} << 20) << "bytes held at the most, reading a record of " << fs::file_size(record);
    EXPECT_EQ(RecordBytesReadSoFar() - before, fs::file_size(record));
    // And it was read to its end, and acted on.
    EXPECT_EQ(cleared.removed, std::vector<std::string>{order});
    EXPECT_EQ(cleared.refused,
              std::vector<std::string>{RecordLine(RecordFileName(kNobody),
                                                  std::to_string(c.entries) +
                                                      " of its entries name no place inside the workspace")});
  }
}

// Whatever piece an entry falls in, what the record says of a name is what
// its last entries say, and a record refused for what its last piece holds
// has nothing in its first acted on.
TEST_F(DeadStepsTest, AnotherUsersRecordIsActedOnAsAWholeOnceItIsAllRead) {
  // Several pieces of entries naming one file of theirs, read once.
  const std::string padding = Repeated(EncodeRecord({Holding("XML/pad.xml", "pad")}), 4 * kRecordPieceBytes);
  PlantAsNobody("XML/pad.xml", "pad");
  // Given up past them, and named again with what it holds now.
  PlantAsNobody("XML/given.xml", "given up");
  PlantAsNobody("XML/again.xml", "what it holds now");
  PlantAsNobody(RecordFileName(kNobody), EncodeRecord({Holding("XML/given.xml", "given up"),
                                                       Holding("XML/again.xml", "what it held first")}) +
                                             padding + GivenUpEntry("XML/given.xml") +
                                             EncodeRecord({Holding("XML/again.xml", "what it holds now")}));
  const ClearedStep& step = Take();
  EXPECT_EQ(step.removed, (std::vector<std::string>{dir.File("XML/again.xml"), dir.File("XML/pad.xml")}));
  EXPECT_TRUE(fs::exists(dir.File("XML/given.xml")));
  EXPECT_TRUE(step.refused.empty());

  // One entry past what a step records, in the last piece: refused whole,
  // its first entry removes nothing, and the user's next record is not read.
  fs::remove(dir.File(RecordFileName(kNobody)));
  PlantAsNobody("XML/first.xml", "their first order");
  PlantAsNobody("XML/next.xml", "their next order");
  PlantAsNobody(NobodysFirstRecord(), EncodeRecord({Holding("XML/first.xml", "their first order")}) +
                                          Repeated("2:.. 0 00000000\n", 16 * kMaxRecordEntries));
  PlantAsNobody(RecordFileName(kNobody), EncodeRecord({Holding("XML/next.xml", "their next order")}));
  const ClearedStep& refused = Take();
  EXPECT_TRUE(refused.removed.empty());
  EXPECT_TRUE(fs::exists(dir.File("XML/first.xml")));
  EXPECT_TRUE(fs::exists(dir.File("XML/next.xml")));
  EXPECT_EQ(refused.refused,
            (std::vector<std::string>{
                RecordLine(NobodysFirstRecord(), "it holds more than the " + std::to_string(kMaxRecordEntries) +
                                                     " entries a step records"),
                "1 more of user " + std::to_string(kNobody) +
                    "'s records are left to that user's own next window, as a window acts on no more than " +
                    std::to_string(kMostLookedAtOfAnotherUser) + " entries of another user's records"}));
}

}  // namespace
}  // namespace ombrel
