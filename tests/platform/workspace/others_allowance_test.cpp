// What another user's records cost a window is what it reads of them: every
// entry read, one that names no place in the workspace too, and every byte
// of a record read, count against that user's allowance, and once it is
// spent no more of their records are read. Past it, a name in the picture
// folder is kept from this window's reports only while it holds a file of
// the record's writer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/record/record_clearing.h"
#include "platform/record/record_entry.h"
#include "platform/record/record_file.h"
#include "platform/workspace/record_file_name.h"
#include "platform/workspace/workspace_lock.h"
#include "support/another_user.h"
#include "support/heap_peak.h"
#include "support/lock_taking_test.h"
#include "support/opens_watched.h"
#include "support/recorded_file.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::Holding;
using testing::kNobody;
using testing::LockTakingTest;
using testing::Own;

// An entry a step never writes, which names no place in the workspace.
constexpr const char* kIgnoredEntry = "2:.. 0 00000000\n";

std::string Ignored(std::size_t count) {
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes += kIgnoredEntry;
  return bytes;
}

// The name of nobody's record that sorts n-th among theirs; all sort before
// RecordFileName(kNobody).
std::string NobodysRecord(int n) {
  return "Ombrel." + std::to_string(kNobody) + ".000000000000000" + std::to_string(n) + ".record";
}

class OthersAllowanceTest : public LockTakingTest {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
    fs::create_directories(dir.File("XML"));
    fs::create_directories(dir.File("Pix"));
    Own(dir.File("XML"), 0, 0777);
    Own(dir.File("Pix"), 0, 0777);
  }

  std::string PlantAs(uid_t owner, const std::string& name, const std::string& bytes) {
    const std::string path = dir.Write(name, bytes);
    Own(path, owner, 0644);
    return path;
  }

  std::string RecordLine(const std::string& name, const std::string& why) const { return dir.File(name) + ": " + why; }
};

// Entries that name nothing the window acts on still cost a read each: a
// record of them spends the allowance, its real entry past them is passed
// over, and the user's next record is not even opened.
TEST_F(OthersAllowanceTest, IgnoredEntriesSpendTheAllowanceAndLaterRecordsAreNotRead) {
  PlantAs(kNobody, "XML/one.xml", "their first order");
  PlantAs(kNobody, "XML/two.xml", "their second order");
  const std::string first =
      PlantAs(kNobody, NobodysRecord(1),
              Ignored(kMostLookedAtOfAnotherUser) + EncodeRecord({Holding("XML/one.xml", "their first order")}));
  PlantAs(kNobody, NobodysRecord(2), EncodeRecord({Holding("XML/two.xml", "their second order")}));
  const uint64_t before = RecordBytesReadSoFar();
  const ClearedStep& step = Take();
  // Only the first record was read, and only once.
  EXPECT_EQ(RecordBytesReadSoFar() - before, fs::file_size(first));
  EXPECT_TRUE(step.removed.empty());
  EXPECT_TRUE(fs::exists(dir.File("XML/one.xml")));
  EXPECT_TRUE(fs::exists(dir.File("XML/two.xml")));
  EXPECT_EQ(step.refused,
            (std::vector<std::string>{
                RecordLine(NobodysRecord(1), std::to_string(kMostLookedAtOfAnotherUser) +
                                                 " of its entries name no place inside the workspace"),
                RecordLine(NobodysRecord(1), "past its first " + std::to_string(kMostLookedAtOfAnotherUser) +
                                                 " entries: 1 more are left to that user's own next window, as a "
                                                 "window acts on no more of another user's"),
                "1 more of user " + std::to_string(kNobody) +
                    "'s records are left to that user's own next window, as a window acts on no more than " +
                    std::to_string(kMostLookedAtOfAnotherUser) + " entries of another user's records"}));
  // One ignored entry fewer, the real one is the last the allowance
  // reaches: it is acted on, and the next record is still not read.
  PlantAs(kNobody, NobodysRecord(1),
          Ignored(kMostLookedAtOfAnotherUser - 1) + EncodeRecord({Holding("XML/one.xml", "their first order")}));
  const ClearedStep& within = Take();
  EXPECT_EQ(within.removed, std::vector<std::string>{dir.File("XML/one.xml")});
  EXPECT_TRUE(fs::exists(dir.File("XML/two.xml")));
  // Two fewer, the next record is read too, and its file cleared.
  PlantAs(kNobody, "XML/one.xml", "their first order");
  PlantAs(kNobody, NobodysRecord(1),
          Ignored(kMostLookedAtOfAnotherUser - 2) + EncodeRecord({Holding("XML/one.xml", "their first order")}));
  const ClearedStep& both = Take();
  EXPECT_EQ(both.removed, (std::vector<std::string>{dir.File("XML/one.xml"), dir.File("XML/two.xml")}));
}

// Each record of another user's read spends at least one entry of their
// allowance, so past that many of their records, by order of names, none
// can be opened: those are counted, and kept in no memory, however many
// that user wrote.
TEST_F(OthersAllowanceTest, RecordsPastAsManyAsTheAllowanceAreCountedNotKept) {
  PlantAs(kNobody, "XML/late.xml", "their order");
  std::vector<std::size_t> peaks;
  std::size_t planted = 0;
  for (const std::size_t past : {std::size_t{1000}, std::size_t{21000}}) {
    SCOPED_TRACE(past);
    for (; planted < kMostLookedAtOfAnotherUser + past; ++planted) {
      PlantAs(kNobody, RecordFileName(kNobody, planted + 1), "");
    }
    // Sorts after every empty one: past the allowance, never read.
    PlantAs(kNobody, RecordFileName(kNobody, 0xffffffffffffffff), EncodeRecord({Holding("XML/late.xml", "their order")}));
    const testing::HeapPeak heap;
    const ClearedStep& step = Take();
    peaks.push_back(heap.bytes());
    EXPECT_TRUE(fs::exists(dir.File("XML/late.xml")));
    EXPECT_EQ(step.refused, std::vector<std::string>{std::to_string(past + 1) + " more of user " +
                                                     std::to_string(kNobody) +
                                                     "'s records are left to that user's own next window, as a "
                                                     "window acts on no more than " +
                                                     std::to_string(kMostLookedAtOfAnotherUser) +
                                                     " entries of another user's records"});
  }
  // A name kept would be 40 bytes at the least.
  EXPECT_LT(peaks[1], peaks[0] + 20000 * 40 / 10) << peaks[0] << " bytes at the most for 1,000 past the allowance";
}

// The bytes of another user's records count as the bytes of their files: a
// record is read no further than what is left of them, and told.
TEST_F(OthersAllowanceTest, RecordsAreReadOnlyUpToTheByteAllowance) {
  const uint64_t large = static_cast<uint64_t>(kMaxRecordBytes);
  ASSERT_LT(large, kMostReadOfAnotherUser);
  ASSERT_GT(2 * large, kMostReadOfAnotherUser);
  // Holes read as zeros, which hold no entry: each record costs its bytes.
  for (int n = 1; n <= 3; ++n) {
    const std::string path = PlantAs(kNobody, NobodysRecord(n), "");
    fs::resize_file(path, large);
  }
  const uint64_t before = RecordBytesReadSoFar();
  const ClearedStep& step = Take();
  EXPECT_EQ(RecordBytesReadSoFar() - before, kMostReadOfAnotherUser);
  const uint64_t cut = kMostReadOfAnotherUser - large;
  EXPECT_EQ(step.refused,
            (std::vector<std::string>{
                RecordLine(NobodysRecord(2), "past its first " + std::to_string(cut) + " bytes: the other " +
                                                 std::to_string(large - cut) +
                                                 " are left to that user's own next window, as a window reads no "
                                                 "more of another user's"),
                "1 more of user " + std::to_string(kNobody) +
                    "'s records are left to that user's own next window, as a window acts on no more than " +
                    std::to_string(kMostLookedAtOfAnotherUser) + " entries of another user's records"}));
}

// Past the allowance a name in the picture folder is kept from this
// window's reports only while it holds a file of the record's writer: this
// user's own photo under a name their record names is this user's to use.
// A name the record gives again and again is kept once.
TEST_F(OthersAllowanceTest, PastTheAllowanceOnlyTheWritersPhotosAreKeptOut) {
  PlantAs(kNobody, "Pix/theirs.jpg", "their photo");
  PlantAs(0, "Pix/mine.jpg", "my photo");
  PlantAs(kNobody, RecordFileName(kNobody),
          Ignored(kMostLookedAtOfAnotherUser) + EncodeRecord({Holding("Pix/mine.jpg", "my photo"),
                                                              Holding("Pix/theirs.jpg", "their photo"),
                                                              Holding("Pix/gone.jpg", "a photo since removed"),
                                                              Holding("Pix/theirs.jpg", "their photo"),
                                                              Holding("Pix/theirs.jpg", "their photo")}));
  const ClearedStep& step = Take();
  EXPECT_EQ(step.othersPictures, std::vector<std::string>{"theirs.jpg"});
  EXPECT_TRUE(fs::exists(dir.File("Pix/mine.jpg")));
  EXPECT_TRUE(fs::exists(dir.File("Pix/theirs.jpg")));
}

// Anyone may plant thousands of records, each naming a file in the same
// folder: the folder is reached once for all the records that go on naming
// it, not once for each, and each record's file is still judged and
// cleared on its own. What the writer may do in one folder is never taken
// for another's: their file in a folder they may not remove from stays.
TEST_F(OthersAllowanceTest, AFolderManyRecordsNameIsOpenedOnceForAll) {
  constexpr int kRecords = 5;
  std::vector<std::string> files;
  for (int n = 1; n <= kRecords; ++n) {
    const std::string name = "XML/order" + std::to_string(n) + ".xml";
    files.push_back(PlantAs(kNobody, name, "their order " + std::to_string(n)));
    PlantAs(kNobody, NobodysRecord(n), EncodeRecord({Holding(name, "their order " + std::to_string(n))}));
  }
  fs::create_directories(dir.File("Closed"));
  Own(dir.File("Closed"), 0, 0755);
  const std::string closed = PlantAs(kNobody, "Closed/order.xml", "their last order");
  PlantAs(kNobody, NobodysRecord(kRecords + 1), EncodeRecord({Holding("Closed/order.xml", "their last order")}));
  testing::OpensWatched opens(dir.str());
  ASSERT_TRUE(opens.watching());
  const ClearedStep& step = Take();
  EXPECT_EQ(step.removed, files);
  EXPECT_EQ(opens.Counts()["XML"], 1u);
  EXPECT_TRUE(fs::exists(closed));
  EXPECT_EQ(step.othersLeft, std::vector<std::string>{closed});
}

}  // namespace
}  // namespace ombrel
