// Whether a name holds a file's bytes is asked of names anyone who may write
// the folder may have given anything: only a regular file of the size is
// read, and then no further than that size; whatever else stands there is
// refused without a byte of it read or an open waiting on it.
#include "platform/posix/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/posix/file_descriptor.h"
#include "support/planted_names.h"
#include "support/staged_files.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

using testing::Plant;
using testing::Planted;
using testing::TempDir;

const std::string kBytes = "the document's bytes";

TEST(FileIdentityTest, OnlyARegularFileOfTheSizeHoldsTheBytesAndNothingPlantedIsRead) {
  const struct {
    std::optional<Plant> plant;  // none: the file itself
    bool holds;
  } cases[] = {
      {std::nullopt, true},
      // Its bytes, under a second name of its own: the name holds them.
      {Plant::kSecondLink, true},
      {Plant::kAnotherUsersLink, false},
      {Plant::kFifo, false},
      {Plant::kFifoWithBytes, false},
      {Plant::kDevice, false},
      {Plant::kSparseFile, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plant ? testing::PlantName(*c.plant) : "the file itself");
    TempDir dir;
    const std::string file = dir.Write("elsewhere/document", kBytes);
    std::optional<Planted> planted;
    if (c.plant) {
      planted.emplace(*c.plant, dir.File("name"), file, uint64_t{1} << 40);
      if (!planted->made()) continue;
    } else {
      dir.Write("name", kBytes);
    }
    const FileDescriptor folder(::open(dir.str().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(folder);

    bool holds = false;
    testing::WithinSeconds(10, [&] {
      holds = HoldsBytesOf(folder.get(), "name", kBytes.size(), testing::Crc32(kBytes));
    });

    EXPECT_EQ(holds, c.holds);
    if (planted) {
      EXPECT_TRUE(planted->Unread());
    }
  }
}

// Another size or CRC-32 is not the file's, and a file larger than the
// size is not read past it.
TEST(FileIdentityTest, AnotherSizeOrCrcIsNotTheFile) {
  TempDir dir;
  dir.Write("name", kBytes);
  const FileDescriptor folder(::open(dir.str().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(folder);
  const uint32_t crc = testing::Crc32(kBytes);
  EXPECT_TRUE(HoldsBytesOf(folder.get(), "name", kBytes.size(), crc));
  EXPECT_FALSE(HoldsBytesOf(folder.get(), "name", kBytes.size(), crc ^ 1U));
  EXPECT_FALSE(HoldsBytesOf(folder.get(), "name", kBytes.size() - 1, testing::Crc32(kBytes.substr(1))));
  EXPECT_FALSE(HoldsBytesOf(folder.get(), "missing", kBytes.size(), crc));
}

}  // namespace
}  // namespace ombrel
