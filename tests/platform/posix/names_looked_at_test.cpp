#include "platform/posix/names_looked_at.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/folder_names.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

using testing::TempDir;

bool Picked(std::string_view name) { return name.substr(0, 2) == "p."; }

// What the visit gave for one name.
struct Seen {
  std::string name;
  bool looked = false;
  mode_t mode = 0;
  ino_t inode = 0;
};

std::vector<Seen> SeenIn(int fd) {
  std::vector<Seen> seen;
  EXPECT_TRUE(VisitNamesLookedAt(fd, Picked, [&](std::string_view name, const struct stat* status) {
    EXPECT_EQ(name.data()[name.size()], '\0');
    seen.push_back(Seen{std::string(name), status != nullptr, status ? status->st_mode : 0,
                        status ? status->st_ino : 0});
  }));
  return seen;
}

// Small folders and folders of many batches alike: each picked name once,
// in the order the folder lists it, with the status of the name itself
// (a link's own, not what it leads to); names not picked are not given.
TEST(NamesLookedAtTest, EachPickedNameOnceInListingOrderWithItsOwnStatus) {
  for (const std::size_t files : {std::size_t{3}, std::size_t{20000}}) {
    SCOPED_TRACE(files);
    TempDir dir;
    for (std::size_t i = 0; i < files; ++i) dir.Write("p.file" + std::to_string(i), "");
    dir.Write("other", "");
    ASSERT_EQ(::mkdir(dir.File("p.folder").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(dir.File("p.folder").c_str(), dir.File("p.link").c_str()), 0);
    const FileDescriptor fd(::open(dir.str().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(fd);

    std::vector<std::string> listed;
    for (const std::string& name : FolderNames(fd.get())) {
      if (Picked(name)) listed.push_back(name);
    }
    const std::vector<Seen> seen = SeenIn(fd.get());
    ASSERT_EQ(seen.size(), listed.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      ASSERT_EQ(seen[i].name, listed[i]) << i;
      struct stat expected {};
      ASSERT_EQ(::fstatat(fd.get(), listed[i].c_str(), &expected, AT_SYMLINK_NOFOLLOW), 0);
      ASSERT_TRUE(seen[i].looked) << listed[i];
      EXPECT_EQ(seen[i].mode, expected.st_mode) << listed[i];
      EXPECT_EQ(seen[i].inode, expected.st_ino) << listed[i];
    }
  }
}

// What the visitor raises ends the listing, in a batch looked at by several
// threads too, and reaches the caller; a folder that cannot be listed gives
// nothing.
TEST(NamesLookedAtTest, WhatTheVisitRaisesEndsItAndAnUnlistableFolderGivesNothing) {
  TempDir dir;
  for (int i = 0; i < 10000; ++i) dir.Write("p." + std::to_string(i), "");
  const FileDescriptor fd(::open(dir.str().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(fd);
  std::size_t visited = 0;
  EXPECT_THROW(VisitNamesLookedAt(fd.get(), Picked,
                                  [&](std::string_view, const struct stat*) {
                                    if (++visited == 5000) throw std::runtime_error("enough");
                                  }),
               std::runtime_error);
  EXPECT_EQ(visited, 5000U);
  EXPECT_FALSE(VisitNamesLookedAt(-1, Picked, [](std::string_view, const struct stat*) { FAIL(); }));
}

}  // namespace
}  // namespace ombrel
