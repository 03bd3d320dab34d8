// A record is written and read the same way for a window's step and for an
// unpacking: platform/record/ is below both, and includes nothing of the
// workspace's nor of the staging's, which build on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "layers/include_rules.h"

namespace ombrel::testing::layers {
namespace {

namespace fs = std::filesystem;

TEST(RecordFolderTest, IncludesNeitherTheWorkspaceNorTheStaging) {
  const fs::path record = fs::path(OMBREL_SOURCE_DIR) / "platform" / "record";
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(record)) {
    std::ifstream in(entry.path());
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ++files;
    for (const Include& include : ReadIncludes(text)) {
      EXPECT_FALSE(include.path.starts_with("platform/workspace/") || include.path.starts_with("platform/staging/"))
          << entry.path().filename().string() << ":" << include.line << " includes " << include.path;
    }
  }
  // A wrong folder would pass with nothing read.
  EXPECT_GT(files, 0) << "no sources under " << record;
}

}  // namespace
}  // namespace ombrel::testing::layers
