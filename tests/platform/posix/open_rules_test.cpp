// Each row of the door's table that refuses a second name does so where it
// says: a second name in a folder another user may write may be any file
// that user could link, this user's private ones too, and is never read
// there; where no one else writes, a row that refuses it only where others
// write reads it.
#include "platform/posix/open_rules.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/posix/open_in_folder.h"
#include "support/another_user.h"
#include "support/ordinary_user.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

using testing::kNobody;
using testing::RunsAs;

class OpenRulesTest : public ::testing::TestWithParam<RunsAs> {
 protected:
  void SetUp() override {
    if (const std::string why = testing::WhyNotRunAs(GetParam()); !why.empty()) GTEST_SKIP() << why;
  }

  testing::ReachableTemporaryFolder reachable_;
  testing::TempDir dir_;
};

// Every row whose second-name rule is not "any names", with what it does
// where no other user writes the folder; a row dropped from here is one
// whose rule no test holds.
struct Row {
  const char* name;
  OpenRule rule;
  bool readWhereNoOneElseWrites;
};

const Row kRows[] = {
    {"kLog", open_rules::kLog, false},
    {"kThisUsersRecord", open_rules::kThisUsersRecord, false},
    {"kPendingRecord", open_rules::kPendingRecord, false},
    {"kOtherUsersRecord", open_rules::kOtherUsersRecord, false},
    {"kOtherUsersRecordedFile", open_rules::kOtherUsersRecordedFile, false},
    {"kPhoto", open_rules::kPhoto, true},
    {"kEnvelope", open_rules::kEnvelope, true},
    {"kAliasFile", open_rules::kAliasFile, true},
    {"kOrderDocument", open_rules::kOrderDocument, true},
};

// In a folder only this user writes, in one any user may write, and in
// another user's: the user's file "front" with a second name "second", and
// the user's file "single" with one name. Under each row the second name is
// refused where another user writes, and where no one else does as the row
// says; the file with one name is read everywhere, so what refuses the
// second name is that rule and nothing else of the row's.
TEST_P(OpenRulesTest, EachRowRefusesASecondNameWhereItsRuleSays) {
  struct Folder {
    const char* name;
    mode_t mode;
    bool anotherUsers;
    bool othersWrite;
  };
  const Folder folders[] = {
      {"alone", 0755, false, false},
      {"anyone", 0777, false, true},
      {"theirs", 0755, true, true},
  };
  std::vector<Folder> laid;
  for (const Folder& folder : folders) {
    if (folder.anotherUsers && ::geteuid() != 0) continue;
    const std::string path = dir_.File(folder.name);
    dir_.Write(std::string(folder.name) + "/front", "the user's file");
    dir_.Write(std::string(folder.name) + "/single", "the user's file");
    ASSERT_EQ(::link((path + "/front").c_str(), (path + "/second").c_str()), 0);
    ASSERT_EQ(::chmod(path.c_str(), folder.mode), 0);
    if (folder.anotherUsers) {
      ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    laid.push_back(folder);
  }
  testing::GiveRootsNames(GetParam(), dir_.str());
  testing::RunChecksAs(GetParam(), [&] {
    for (const Folder& folder : laid) {
      SCOPED_TRACE(folder.name);
      const FileDescriptor at(::open(dir_.File(folder.name).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      ASSERT_TRUE(at) << std::strerror(errno);
      for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const bool read = !folder.othersWrite && row.readWhereNoOneElseWrites;
        const Opened second = OpenInFolder(at.get(), "front", row.rule);
        EXPECT_EQ(static_cast<bool>(second), read)
            << row.name << " in " << folder.name << ": " << (second ? "read" : std::strerror(second.error));
        if (!read) {
          EXPECT_EQ(second.refusal, Refusal::kSecondName) << row.name;
          EXPECT_EQ(second.Why(row.rule), "has another name too (a hard link)") << row.name;
        }
        const Opened single = OpenInFolder(at.get(), "single", row.rule);
        EXPECT_TRUE(single) << row.name << " in " << folder.name << ": " << std::strerror(single.error);
      }
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Users, OpenRulesTest, ::testing::Values(RunsAs::kRoot, RunsAs::kOrdinaryUser),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace ombrel
