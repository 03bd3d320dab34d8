// A record is opened where anyone who may write its folder may have put
// something else under its name: whatever is planted there is refused,
// never read, never waited on, whether the record is this user's own or
// another user's being looked at.
#include "platform/record/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/own_file.h"
#include "platform/record/record_entry.h"
#include "support/another_user.h"
#include "support/planted_names.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

using testing::kNobody;
using testing::Plant;
using testing::Planted;
using testing::TempDir;

const std::string kRecord = EncodeRecord({{"XML/order.xml", 38, 0x0badf00dU}});

// A genuine record of user's at path: one name, written by no one else.
void WriteRecord(const std::string& path, uid_t user) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::write(fd, kRecord.data(), kRecord.size()), static_cast<ssize_t>(kRecord.size()));
  ASSERT_EQ(::fchown(fd, user, static_cast<gid_t>(-1)), 0);
  ::close(fd);
}

// Whatever is planted under the record's name, the record is refused with
// the words the log gives, and nothing of it is handed over: no bytes, no
// descriptor. A genuine record elsewhere, which a link or a second name
// leads to, is what it would pass for.
TEST(RecordFileTest, WhatIsPlantedUnderARecordsNameIsRefusedUnreadAndUnwaited) {
  struct Case {
    Plant plant;
    std::string why;
  };
  const std::string tooLarge =
      "it holds " + std::to_string(kMaxRecordBytes + 1) + " bytes, more than a step records";
  const Case cases[] = {
      {Plant::kAnotherUsersLink, "it is a symbolic link"},
      {Plant::kFifo, "it is not a regular file"},
      {Plant::kFifoWithBytes, "it is not a regular file"},
      {Plant::kDevice, "it is not a regular file"},
      {Plant::kSparseFile, tooLarge},
      {Plant::kSecondLink, "it has 2 links"},
  };
  // The user's own record, opened to be written too, and another user's,
  // only looked at: planted things of theirs are theirs.
  for (const bool own : {true, false}) {
    if (!own && ::geteuid() != 0) continue;
    const uid_t user = own ? ProcessUser() : kNobody;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(own ? "own record, " : "another user's record, ") + testing::PlantName(c.plant));
      TempDir dir;
      ASSERT_EQ(::mkdir(dir.File("elsewhere").c_str(), 0700), 0);
      const std::string genuine = dir.File("elsewhere/record");
      WriteRecord(genuine, user);
      const std::string name = "ombrel.record";
      Planted planted(c.plant, dir.File(name), genuine, static_cast<uint64_t>(kMaxRecordBytes) + 1);
      if (!planted.made()) continue;
      if (!own) {
        ASSERT_EQ(::lchown(dir.File(name).c_str(), kNobody, kNobody), 0);
      }
      const FileDescriptor folder(::open(dir.str().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      ASSERT_TRUE(folder);

      RecordFile record;
      testing::WithinSeconds(10, [&] { record = OpenRecordFile(folder.get(), name, user, own); });

      EXPECT_EQ(record.refusal, c.why);
      EXPECT_FALSE(record.missing);
      EXPECT_FALSE(record.fd);
      EXPECT_TRUE(record.bytes.empty());
      EXPECT_TRUE(planted.Unread());
    }
  }
}

// The same open takes the genuine record, and says a missing one is missing.
TEST(RecordFileTest, AGenuineRecordIsReadAndAMissingOneIsSaidToBe) {
  TempDir dir;
  WriteRecord(dir.File("ombrel.record"), ProcessUser());
  const FileDescriptor folder(::open(dir.str().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(folder);
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own ? "own" : "looked at");
    const RecordFile record = OpenRecordFile(folder.get(), "ombrel.record", ProcessUser(), own);
    EXPECT_EQ(record.refusal, "");
    EXPECT_EQ(record.bytes, kRecord);
    ASSERT_TRUE(record.fd);
    EXPECT_EQ(::fcntl(record.fd.get(), F_GETFL) & O_ACCMODE, own ? O_RDWR : O_RDONLY);
  }
  const RecordFile missing = OpenRecordFile(folder.get(), "none.record", ProcessUser(), false);
  EXPECT_TRUE(missing.missing);
  EXPECT_EQ(missing.refusal, "");
}

// The entries are counted once, as the record is read, up to a torn last
// entry; another user's record is read only as far as their allowance
// reaches, which what is read is taken from.
TEST(RecordFileTest, ARecordsEntriesAreCountedAsItIsReadWithinTheAllowance) {
  TempDir dir;
  const std::string whole = EncodeRecord({{"XML/a.xml", 1, 1}, {"XML/b.xml", 2, 2}}) + GivenUpEntry("XML/a.xml");
  const std::string torn = "9:XML/c.xm";
  const std::string path = dir.Write("ombrel.record", whole + torn);
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  const FileDescriptor folder(::open(dir.str().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(folder);
  const RecordFile record = OpenRecordFile(folder.get(), "ombrel.record", ProcessUser(), true);
  EXPECT_EQ(record.entries, 3U);
  EXPECT_EQ(record.wholeBytes, whole.size());
  EXPECT_EQ(record.unread, 0U);

  struct Case {
    uint64_t left;  // bytes of the allowance
    std::size_t entries;
  };
  const std::size_t first = EncodeRecord({{"XML/a.xml", 1, 1}}).size();
  const std::vector<std::string> paths = {"XML/a.xml", "XML/b.xml", "XML/a.xml"};
  for (const Case& c : {Case{first, 1}, Case{first - 1, 0}, Case{uint64_t{1} << 30, 3}}) {
    SCOPED_TRACE(c.left);
    OthersAllowance allowance;
    allowance.bytes = c.left;
    const uint64_t before = RecordBytesReadSoFar();
    RecordFile cut = OpenOthersRecordFile(folder.get(), "ombrel.record", ProcessUser());
    std::vector<std::string> given;
    EXPECT_TRUE(ReadRecordInPieces(cut, &allowance, [&](const RecordEntryScanner::Found& found) {
      given.emplace_back(found.entry.path);
    }));
    const uint64_t read = std::min<uint64_t>(c.left, whole.size() + torn.size());
    EXPECT_EQ(RecordBytesReadSoFar() - before, read);
    EXPECT_EQ(cut.read, read);
    EXPECT_EQ(cut.unread, whole.size() + torn.size() - read);
    EXPECT_EQ(cut.entries, c.entries);
    EXPECT_EQ(given, std::vector<std::string>(paths.begin(), paths.begin() + static_cast<long>(c.entries)));
    EXPECT_EQ(allowance.bytes, c.left - read);
    EXPECT_EQ(allowance.entries, kMostLookedAtOfAnotherUser);  // spent by the clearing, not the reading
  }
}

}  // namespace
}  // namespace ombrel
