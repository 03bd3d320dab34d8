// Another user may leave any number of temporaries in a folder this user's
// step writes: past the few the log names, each is counted after one look
// at its name, never opened, while this user's own stale ones still go.
#include "platform/staging/stale_temporaries.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/staging/one_clearing_per_folder.h"
#include "support/another_user.h"
#include "support/opens_watched.h"
#include "support/stale_temporaries_by_path.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::RemoveStaleTemporaries;
using testing::kNobody;
using testing::TempDir;

// Whether the few are asked for, or every name by a caller within a step,
// which keeps only the few to tell again (a dead step's clearing asks so).
TEST(StaleTemporariesTest, AnotherUsersPastTheFewToldAreCountedUnopened) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
  for (const bool inAStep : {false, true}) {
    SCOPED_TRACE(inAStep ? "every name asked for, within a step" : "the few asked for");
    TempDir dir;
    std::set<std::string> nobodys;
    for (int i = 0; i < 40; ++i) {
      std::string name = std::to_string(1000000 + i);
      name.replace(0, 1, ".ombrel-");
      const std::string path = dir.Write(name, "");
      ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
      nobodys.insert(name);
    }
    // One of nobody's pending folders, and root's own stale temporary.
    ASSERT_EQ(::mkdir(dir.File(".ombrel-Folder").c_str(), 0700), 0);
    ASSERT_EQ(::chown(dir.File(".ombrel-Folder").c_str(), kNobody, kNobody), 0);
    nobodys.insert(".ombrel-Folder");
    const std::string stale = dir.Write(".ombrel-Stale1", "a temporary of root's");

    testing::OpensWatched opens(dir.str());
    ASSERT_TRUE(opens.watching());
    std::size_t more = 0;
    std::vector<LeftTemporary> left;
    if (inAStep) {
      const OneClearingPerFolder step(16);
      RemoveStaleTemporaries(dir.str());
      left = RemoveStaleTemporaries(dir.str(), 16, &more);
    } else {
      left = RemoveStaleTemporaries(dir.str(), 16, &more);
    }
    const std::set<std::string> opened = opens.Names();

    EXPECT_FALSE(fs::exists(stale));
    ASSERT_EQ(left.size(), 16U);
    EXPECT_EQ(more, nobodys.size() - 16);
    std::set<std::string> told;
    for (const LeftTemporary& temporary : left) {
      const std::string name = fs::path(temporary.path).filename().string();
      EXPECT_TRUE(nobodys.count(name)) << temporary.path;
      EXPECT_EQ(temporary.why, "it belongs to another user (uid 65534)");
      told.insert(name);
    }
    EXPECT_EQ(told.size(), 16U);
    // Only those told were opened, to ask whether their maker holds them.
    for (const std::string& name : opened) {
      EXPECT_TRUE(nobodys.count(name) == 0 || told.count(name) != 0) << name << " was opened";
    }
  }
}

}  // namespace
}  // namespace ombrel
