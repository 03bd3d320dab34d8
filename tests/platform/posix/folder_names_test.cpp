#include "platform/posix/folder_names.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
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

// A visit gives each name once, as the listing does, and moves no position
// of the caller's; what the visitor raises ends it without leaving the
// listing's descriptor open.
TEST(FolderNamesTest, AVisitGivesEachNameOnceAndLeavesNothingOpen) {
  TempDir dir;
  std::vector<std::string> planted;
  for (int i = 0; i < 300; ++i) {
    planted.push_back("name" + std::to_string(i));
    dir.Write(planted.back(), "");
  }
  ASSERT_EQ(::mkdir(dir.File("folder").c_str(), 0755), 0);
  planted.push_back("folder");
  std::sort(planted.begin(), planted.end());
  const FileDescriptor held(::open(dir.str().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(held);
  const auto openDescriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
  };
  const auto before = openDescriptors();

  std::vector<std::string> visited;
  EXPECT_TRUE(VisitFolderNames(held.get(), [&](std::string_view name) {
    // Each name ends in a NUL, for calls that take a C string.
    EXPECT_EQ(name.data()[name.size()], '\0');
    visited.emplace_back(name);
  }));
  std::sort(visited.begin(), visited.end());
  EXPECT_EQ(visited, planted);
  EXPECT_EQ(::lseek(held.get(), 0, SEEK_CUR), 0);

  std::size_t seen = 0;
  EXPECT_THROW(VisitFolderNames(held.get(),
                                [&](std::string_view) {
                                  if (++seen == 10) throw std::runtime_error("enough");
                                }),
               std::runtime_error);
  EXPECT_EQ(seen, 10U);
  EXPECT_EQ(openDescriptors(), before);
  EXPECT_FALSE(VisitFolderNames(-1, [&](std::string_view) { ADD_FAILURE() << "a name from no folder"; }));
}

}  // namespace
}  // namespace ombrel
