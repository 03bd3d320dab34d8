// What clearing a record may cost is bounded by what a genuine step writes:
// a record over either cap (entries, bytes) is refused whole, at the cap it
// is read; what is removed and what stays is named for the log a few files
// per record and counted; another user's files are read only up to an
// allowance, and only where that user's right to remove them can be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/record/record_clearing.h"
#include "platform/record/record_entry.h"
#include "platform/staging/temporary_names.h"
#include "platform/workspace/record_file_name.h"
#include "platform/workspace/workspace_lock.h"
#include "support/access_control_list.h"
#include "support/another_user.h"
#include "support/lock_taking_test.h"
#include "support/recorded_file.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::Holding;
using testing::RecordHeld;
using testing::kNobody;
using testing::LockTakingTest;
using testing::Own;

std::string OwnRecord() { return RecordFileName(::geteuid()); }

class RecordBoundsTest : public LockTakingTest {
 protected:
  // A record of user's holding bytes, as that user's step would leave it.
  void PlantRecord(uid_t user, const std::string& bytes) {
    const std::string path = dir.Write(RecordFileName(user), bytes);
    Own(path, user, 0644);
  }
};

// An entry whose path is padded to make it exactly length bytes long.
std::string EntryOfLength(std::size_t length) {
  const RecordedFile shortest{"XML/p", 1, 0};
  std::string padded = "XML/";
  // The digits of the path's length change with it: try each name length.
  for (std::size_t name = 1; name <= 255; ++name) {
    const std::string entry = EncodeRecord({RecordedFile{padded + std::string(name, 'p'), 1, 0}});
    if (entry.size() == length) return entry;
  }
  ADD_FAILURE() << "no entry of " << length << " bytes";
  return EncodeRecord({shortest});
}

// A record (this user's) naming XML/a.xml with its bytes in its last entry,
// after others that name it with a wrong CRC: entries entries in all, or
// bytes bytes, exactly.
std::string RecordOfEntries(std::size_t entries, const std::string& bytes) {
  const RecordedFile wrong{"XML/a.xml", bytes.size(), 0x0badc0de};
  std::string record;
  const std::string one = EncodeRecord({wrong});
  record.reserve(one.size() * entries);
  for (std::size_t i = 1; i < entries; ++i) record += one;
  return record + EncodeRecord({Holding("XML/a.xml", bytes)});
}
std::string RecordOfBytes(std::size_t size, const std::string& bytes) {
  // Long entries, so that the cap on bytes is met before the cap on entries;
  // the last two of the lengths that make it exact.
  const std::string right = EncodeRecord({Holding("XML/a.xml", bytes)});
  const std::string filler = EntryOfLength(250);
  std::string record;
  record.reserve(size);
  while (size - record.size() - right.size() > 520) record += filler;
  const std::size_t rest = size - record.size() - right.size();
  record += EntryOfLength(rest / 2);
  record += EntryOfLength(rest - rest / 2);
  return record + right;
}

TEST_F(RecordBoundsTest, ARecordOverEitherCapIsRefusedWholeAndOneAtTheCapIsRead) {
  static_assert(kMaxRecordEntries * 24 < static_cast<std::size_t>(kMaxRecordBytes),
                "the entries of the cases below fit in the cap on bytes");
  const std::string bytes = "<ORDER/>";
  const std::string own = dir.File(OwnRecord());
  struct Case {
    const char* what;
    std::function<std::string()> record;
    std::string refusal;  // "" when it is read
  };
  const std::vector<Case> cases = {
      {"as many entries as a step records", [&] { return RecordOfEntries(kMaxRecordEntries, bytes); }, ""},
      {"one entry more", [&] { return RecordOfEntries(kMaxRecordEntries + 1, bytes); },
       own + ": it holds more than the " + std::to_string(kMaxRecordEntries) + " entries a step records"},
      {"as many bytes as a step records",
       [&] { return RecordOfBytes(static_cast<std::size_t>(kMaxRecordBytes), bytes); }, ""},
      {"one byte more", [&] { return RecordOfBytes(static_cast<std::size_t>(kMaxRecordBytes) + 1, bytes); },
       own + ": it holds " + std::to_string(kMaxRecordBytes + 1) + " bytes, more than a step records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lock.reset();
    const std::string order = dir.Write("XML/a.xml", bytes);
    const std::string record = c.record();
    ASSERT_EQ(record.size() == static_cast<std::size_t>(kMaxRecordBytes) + 1,
              c.refusal.find("bytes") != std::string::npos);
    std::ofstream(own, std::ios::binary | std::ios::trunc) << record;
    const ClearedStep& step = Take();
    if (c.refusal.empty()) {
      EXPECT_EQ(step.removed, std::vector<std::string>{order});
      EXPECT_TRUE(step.refused.empty());
    } else {
      // Refused whole: its one right entry removes nothing either.
      EXPECT_TRUE(step.removed.empty());
      EXPECT_TRUE(fs::exists(order));
      EXPECT_EQ(step.refused, std::vector<std::string>{c.refusal});
    }
  }
}

// However many files a record names, the log names a few of each kind and
// counts the rest; the report still passes over every photo of another
// user's that stays.
TEST_F(RecordBoundsTest, WhatIsRemovedOrLeftIsNamedAFewFilesPerRecordAndCounted) {
  constexpr std::size_t kFiles = 40;
  std::vector<RecordedFile> entries;
  for (std::size_t i = 0; i < kFiles; ++i) {
    const std::string name = "XML/a" + std::to_string(i) + ".xml";
    dir.Write(name, "order " + std::to_string(i));
    entries.push_back(Holding(name, "order " + std::to_string(i)));
  }
  std::ofstream(dir.File(OwnRecord()), std::ios::binary) << EncodeRecord(entries);
  const ClearedStep& step = Take();
  EXPECT_EQ(step.removed.size(), kMostToldPerKind);
  EXPECT_EQ(step.moreRemoved, kFiles - kMostToldPerKind);
  EXPECT_EQ(step.folders, std::vector<std::string>{dir.File("XML/")});
  EXPECT_EQ(step.left, 0U);
  EXPECT_TRUE(fs::is_empty(dir.File("XML")));
}

TEST_F(RecordBoundsTest, AnotherUsersFilesThatStayAreNamedAFewPerRecordAndCounted) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
  constexpr std::size_t kFiles = 40;
  // A picture folder only root may write: nobody could not have removed
  // their files there.
  fs::create_directories(dir.File("Pix"));
  Own(dir.File("Pix"), 0, 0755);
  std::vector<RecordedFile> entries;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < kFiles; ++i) {
    names.push_back("p" + std::to_string(100 + i) + ".jpg");
    Own(dir.Write("Pix/" + names.back(), "photo " + std::to_string(i)), kNobody, 0644);
    entries.push_back(Holding("Pix/" + names.back(), "photo " + std::to_string(i)));
  }
  PlantRecord(kNobody, EncodeRecord(entries));
  const ClearedStep& step = Take();
  EXPECT_TRUE(step.removed.empty());
  EXPECT_EQ(step.left, kFiles);
  EXPECT_EQ(step.othersLeft.size(), kMostToldPerKind);
  EXPECT_EQ(step.moreOthersLeft, kFiles - kMostToldPerKind);
  EXPECT_EQ(step.othersPictures, names);
  EXPECT_EQ(fs::directory_iterator(dir.File("Pix")) == fs::directory_iterator(), false);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("Pix")), fs::directory_iterator()),
            static_cast<long>(kFiles));
}

TEST_F(RecordBoundsTest, AnotherUsersTemporariesAreNamedAFewAndCounted) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
  constexpr std::size_t kTemporaries = 40;
  fs::create_directories(dir.File("XML"));
  for (std::size_t i = 0; i < kTemporaries; ++i) {
    std::string name = NewTemporaryName();
    while (fs::exists(dir.File("XML/" + name))) name = NewTemporaryName();
    Own(dir.Write("XML/" + name, "theirs"), kNobody, 0644);
  }
  Take();
  const RecordNotes notes = RecordHeld(*lock, dir.str(), {Holding(dir.File("XML/order.xml"), "<ORDER/>")});
  EXPECT_EQ(notes.leftAlone.size(), kMostToldPerKind);
  EXPECT_EQ(notes.moreLeftAlone, kTemporaries - kMostToldPerKind);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.File("XML")), fs::directory_iterator()),
            static_cast<long>(kTemporaries));
}

// Reading another user's files to clear their record is bounded: what
// would take more than the allowance stays, and is told.
TEST_F(RecordBoundsTest, AnotherUsersFilesAreReadOnlyUpToAnAllowance) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
  const std::size_t size = static_cast<std::size_t>(kMostReadOfAnotherUser / 2 + 4096);
  std::vector<RecordedFile> entries;
  for (const char* name : {"XML/a.bin", "XML/b.bin"}) {
    const std::string bytes(size, name[4]);
    Own(dir.Write(name, bytes), kNobody, 0644);
    entries.push_back(Holding(name, bytes));
  }
  Own(dir.File("XML"), 0, 0777);
  PlantRecord(kNobody, EncodeRecord(entries));
  const ClearedStep& step = Take();
  EXPECT_EQ(step.removed, std::vector<std::string>{dir.File("XML/a.bin")});
  EXPECT_EQ(step.othersLeft, std::vector<std::string>{dir.File("XML/b.bin")});
  EXPECT_TRUE(fs::exists(dir.File("XML/b.bin")));
  ASSERT_TRUE(step.failure);
  EXPECT_NE(step.failure->description().find("reads at most " + std::to_string(kMostReadOfAnotherUser) + " bytes"),
            std::string::npos);
}

// However its entries are spelled, another user's record costs a bounded
// amount of work: past an allowance of entries none is acted on, and told;
// a photo it names there is still one no report of this window takes.
TEST_F(RecordBoundsTest, AnotherUsersRecordIsActedOnOnlyUpToAnAllowanceOfEntries) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
  Own(dir.Write("XML/theirs.xml", "their order"), kNobody, 0644);
  Own(dir.Write("Pix/theirs.jpg", "their photo"), kNobody, 0644);
  Own(dir.File("XML"), 0, 0777);
  Own(dir.File("Pix"), 0, 0777);
  const auto recordWithin = [&](std::size_t missing) {
    std::vector<RecordedFile> entries;
    for (std::size_t i = 0; i < missing; ++i) entries.push_back(RecordedFile{"XML/gone" + std::to_string(i), 1, 0});
    entries.push_back(Holding("XML/theirs.xml", "their order"));
    entries.push_back(Holding("Pix/theirs.jpg", "their photo"));
    return EncodeRecord(entries);
  };
  PlantRecord(kNobody, recordWithin(kMostLookedAtOfAnotherUser));
  const ClearedStep& past = Take();
  EXPECT_TRUE(past.removed.empty());
  EXPECT_TRUE(fs::exists(dir.File("XML/theirs.xml")));
  EXPECT_EQ(past.othersPictures, std::vector<std::string>{"theirs.jpg"});
  EXPECT_EQ(past.refused, std::vector<std::string>{dir.File(RecordFileName(kNobody)) + ": past its first " +
                                                   std::to_string(kMostLookedAtOfAnotherUser) +
                                                   " entries: 2 more are left to that user's own next window, as "
                                                   "a window acts on no more of another user's"});
  // Within the allowance the same files are cleared.
  PlantRecord(kNobody, recordWithin(kMostLookedAtOfAnotherUser - 2));
  const ClearedStep& within = Take();
  EXPECT_EQ(within.removed, (std::vector<std::string>{dir.File("Pix/theirs.jpg"), dir.File("XML/theirs.xml")}));
  EXPECT_TRUE(within.refused.empty());
}

// A user may write any number of records: the allowance of entries is that
// user's, over all of them, and a record past it is not even opened.
TEST_F(RecordBoundsTest, AnotherUsersRecordsShareOneAllowance) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
  Own(dir.Write("XML/theirs.xml", "their order"), kNobody, 0644);
  Own(dir.File("XML"), 0, 0777);
  std::vector<RecordedFile> missing;
  for (std::size_t i = 0; i < kMostLookedAtOfAnotherUser; ++i) {
    missing.push_back(RecordedFile{"XML/gone" + std::to_string(i), 1, 0});
  }
  // Read in the order of their names: the first takes the whole allowance.
  const std::string first = "Ombrel." + std::to_string(kNobody) + ".0000000000000001.record";
  Own(dir.Write(first, EncodeRecord(missing)), kNobody, 0644);
  Own(dir.Write("Ombrel." + std::to_string(kNobody) + ".0000000000000002.record",
                EncodeRecord({Holding("XML/theirs.xml", "their order")})),
      kNobody, 0644);
  PlantRecord(kNobody, EncodeRecord({Holding("XML/theirs.xml", "their order")}));
  const ClearedStep& step = Take();
  EXPECT_TRUE(step.removed.empty());
  EXPECT_TRUE(fs::exists(dir.File("XML/theirs.xml")));
  EXPECT_EQ(step.refused, std::vector<std::string>{"2 more of user " + std::to_string(kNobody) +
                                                   "'s records are left to that user's own next window, as a window "
                                                   "acts on no more than " +
                                                   std::to_string(kMostLookedAtOfAnotherUser) +
                                                   " entries of another user's records"});
}

// Another user's recorded file with a second name is not removed on their
// word: it stays, whatever it holds, and is told as theirs that stays.
TEST_F(RecordBoundsTest, AnotherUsersFileWithASecondLinkStays) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
  const std::string order = dir.Write("XML/theirs.xml", "their order");
  Own(order, kNobody, 0644);
  Own(dir.File("XML"), 0, 0777);
  fs::create_directories(dir.File("Elsewhere"));
  fs::create_hard_link(order, dir.File("Elsewhere/second.xml"));
  PlantRecord(kNobody, EncodeRecord({Holding("XML/theirs.xml", "their order")}));
  const ClearedStep& step = Take();
  EXPECT_TRUE(step.removed.empty());
  EXPECT_TRUE(fs::exists(order));
  EXPECT_EQ(fs::hard_link_count(order), 2U);
  EXPECT_EQ(step.othersLeft, std::vector<std::string>{order});
  ASSERT_TRUE(step.failure);
  EXPECT_NE(step.failure->description().find("it has 2 links"), std::string::npos) << step.failure->description();
}

// A POSIX access control list: the owning user and group and others may do
// anything, nobody may only read and search.
std::string AclDenyingNobody() {
  using namespace testing;
  return EncodeAcl({{kAclOwner, 7}, {kAclUser, 5, kNobody}, {kAclOwningGroup, 7}, {kAclMask, 7}, {kAclOthers, 7}});
}

// Where the bits of a folder do not say what another user may do there,
// that user's files stay; root's own record clears root's files there as
// ever.
TEST_F(RecordBoundsTest, RightsThatCannotBeReadFromTheBitsAreNotAssumed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
  struct Case {
    const char* what;
    std::function<bool(const std::string& folder)> make;  // false: the file system cannot
    std::string why;
  };
  const std::vector<Case> cases = {
      {"an access control list that forbids them",
       [](const std::string& folder) {
         const std::string acl = AclDenyingNobody();
         if (::setxattr(folder.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0) return true;
         EXPECT_EQ(errno, ENOTSUP);
         return false;
       },
       "the folder carries an access control list"},
      {"group bits that forbid what others may",
       [](const std::string& folder) {
         // A group the user database does not give nobody.
         EXPECT_EQ(::chown(folder.c_str(), 0, 4242), 0);
         EXPECT_EQ(::chmod(folder.c_str(), 0707), 0);
         return true;
       },
       "the folder forbids its group what it allows others"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lock.reset();
    fs::remove_all(dir.File("Shared"));
    fs::create_directories(dir.File("Shared"));
    Own(dir.File("Shared"), 0, 0777);
    if (!c.make(dir.File("Shared"))) continue;
    Own(dir.Write("Shared/theirs.xml", "their order"), kNobody, 0644);
    const std::string roots = dir.Write("Shared/roots.xml", "root's order");
    PlantRecord(kNobody, EncodeRecord({Holding("Shared/theirs.xml", "their order")}));
    std::ofstream(dir.File(OwnRecord()), std::ios::binary | std::ios::trunc)
        << EncodeRecord({Holding("Shared/roots.xml", "root's order")});
    const ClearedStep& step = Take();
    EXPECT_EQ(step.removed, std::vector<std::string>{roots});
    EXPECT_TRUE(fs::exists(dir.File("Shared/theirs.xml")));
    EXPECT_EQ(step.othersLeft, std::vector<std::string>{dir.File("Shared/theirs.xml")});
    ASSERT_TRUE(step.failure);
    EXPECT_NE(step.failure->description().find(c.why), std::string::npos) << step.failure->description();
  }
  // The list denies nobody indeed.
  const std::string acl = AclDenyingNobody();
  fs::remove_all(dir.File("Shared"));
  fs::create_directories(dir.File("Shared"));
  Own(dir.File("Shared"), 0, 0777);
  if (::setxattr(dir.File("Shared").c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) return;
  Own(dir.Write("Shared/theirs.xml", "their order"), kNobody, 0644);
  EXPECT_EQ(testing::RunAsAnotherUser([&] { return ::unlink(dir.File("Shared/theirs.xml").c_str()) == 0; }),
            testing::AnotherUserResult::kFailed);
}

}  // namespace
}  // namespace ombrel
