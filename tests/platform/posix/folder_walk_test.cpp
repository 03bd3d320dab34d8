// The folders a record names, walked in order from the workspace's folder:
// each the folder it names, or the reason it cannot be reached without a
// link, whatever was opened before it.
#include "platform/posix/folder_walk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// What the walk says of folder: the name of the marker file it holds, or
// the error.
std::string Reached(FolderWalk& walk, const std::string& folder) {
  const int fd = walk.Open(folder);
  if (fd < 0) return std::string("error ") + std::to_string(errno);
  for (const char* marker : {"is-root", "is-a", "is-ab", "is-abc", "is-b", "is-target"}) {
    struct stat status {};
    if (::fstatat(fd, marker, &status, 0) == 0) return marker;
  }
  return "no marker";
}

TEST(FolderWalkTest, EachFolderIsTheOneItNamesOrWhyNot) {
  TempDir dir;
  dir.Write("w/is-root", "");
  dir.Write("w/a/is-a", "");
  dir.Write("w/a/b/is-ab", "");
  dir.Write("w/a/b/c/is-abc", "");
  dir.Write("w/b/is-b", "");
  dir.Write("target/is-target", "");
  fs::create_directory_symlink(dir.File("target"), dir.File("w/a/link"));
  fs::create_symlink(dir.File("nowhere"), dir.File("w/dangling"));
  dir.Write("w/a/file", "");
  const FileDescriptor root(::open(dir.File("w").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(root);

  const std::string loop = "error " + std::to_string(ELOOP);
  const std::string missing = "error " + std::to_string(ENOENT);
  const std::string notAFolder = "error " + std::to_string(ENOTDIR);
  FolderWalk walk(root.get());
  // In the order a record's sorted folders come, and out of it.
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"", "is-root"},           {"a/", "is-a"},
      {"a/b/", "is-ab"},         {"a/b/c/", "is-abc"},
      {"a/b/", "is-ab"},         {"a/file/", notAFolder},
      {"a/file/x/", notAFolder}, {"a/link/", loop},
      {"a/link/deeper/", loop},  {"a/missing/x/y/", missing},
      {"a/b/c/", "is-abc"},      {"b/", "is-b"},
      {"dangling/", loop},       {"dangling/x/", loop},
      {"", "is-root"},           {"a/b/", "is-ab"},
  };
  for (const auto& [folder, expected] : steps) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(Reached(walk, folder), expected);
  }
}

}  // namespace
}  // namespace ombrel
