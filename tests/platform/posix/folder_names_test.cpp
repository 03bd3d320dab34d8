#include "platform/posix/folder_names.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

using testing::TempDir;

// A folder held only to work in (O_PATH, as a step holds its folders) is
// listed through a descriptor of its own: files, folders and links alike,
// never what a link leads to.
TEST(FolderNamesTest, AFolderHeldOnlyToWorkInIsListedAsItIs) {
  TempDir dir;
  dir.Write("a", "");
  dir.Write("b/c", "");
  ASSERT_EQ(::symlink(dir.File("b").c_str(), dir.File("link").c_str()), 0);
  const FileDescriptor held(::open(dir.str().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(held);
  std::vector<std::string> names = FolderNames(held.get());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "link"}));
  EXPECT_TRUE(FolderNames(-1).empty());
}

}  // namespace
}  // namespace ombrel
