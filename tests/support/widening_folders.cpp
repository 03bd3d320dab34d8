/*
 * Gives tests folder layouts that widen what a new file inherits, a probe for whether a file
 * system keeps modes, and a check that a file made there stays closed to nobody. Each layout
 * reports false when any of its calls fails, so a test can skip that folder. The check first
 * proves nobody can reach the folder, so the refusal it expects can only come from the file
 * itself.
 */
#include "support/widening_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "support/access_control_list.h"
#include "support/another_user.h"

namespace ombrel::testing {

const std::vector<WideningFolder>& FoldersGivingNobodyNewFiles() {
  // Nobody's entry grants rwx, and a mask of 7 keeps that grant whole.
  static const std::vector<AclEntry> namingNobody = {{kAclOwner, 7},
                                                     {kAclUser, 7, kNobody},
                                                     {kAclOwningGroup, 5},
                                                     {kAclMask, 7},
                                                     {kAclOthers, 5}};
  // Function-local statics, built on the first call and shared by every later one.
  static const std::vector<WideningFolder> folders = {
      {"a set-group-ID folder of nobody's group",
       [](const std::string& folder) {
         // The folder is root's with nobody's group, and 02777 adds set-group-ID so new files take
         // that group.
         return ::chown(folder.c_str(), 0, kNobody) == 0 && ::chmod(folder.c_str(), 02777) == 0;
       }},
      {"a default access list naming nobody",
       [](const std::string& folder) {
         return ::chmod(folder.c_str(), 0777) == 0 && SetAcl(folder, namingNobody, true);
       }},
      {"nobody's own folder with a default access list naming nobody",
       [](const std::string& folder) {
         return ::chown(folder.c_str(), kNobody, kNobody) == 0 && ::chmod(folder.c_str(), 0777) == 0 &&
                SetAcl(folder, namingNobody, true);
       }},
  };
  return folders;
}

std::string WhyNoModesIn(const std::string& folder) {
  const std::string probe = folder + "/mode-probe";
  const int fd = ::open(probe.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot make a file there";
  // A file system that stores no modes fails fchmod. The probe is closed and removed before
  // answering either way.
  const int changed = ::fchmod(fd, 0600);
  ::close(fd);
  ::unlink(probe.c_str());
  return changed == 0 ? "" : "this file system sets no file's mode (FAT through FUSE)";
}

void ExpectClosedToNobody(const std::string& folder, const std::string& name, mode_t source) {
  SCOPED_TRACE(name);
  const std::string readable = folder + "/readable";
  std::ofstream(readable) << "for anyone";
  ASSERT_EQ(::chmod(readable.c_str(), 0644), 0);
  // Nobody reading a 0644 file here shows the folder itself is reachable to them.
  ASSERT_EQ(RunAsAnotherUser([] { return ::access("readable", R_OK) == 0; }, folder), AnotherUserResult::kDone)
      << "nobody cannot reach the folder at all";
  const std::string path = folder + "/" + name;
  struct stat made {};
  ASSERT_EQ(::stat(path.c_str(), &made), 0);
  // getxattr is negative when the file carries no access list attribute.
  EXPECT_LT(::getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0), 0) << "it carries an access list";
  // A file still in group root keeps source's bits. One that took another group must lose its
  // group bits, so 0640 becomes 0600.
  EXPECT_EQ(made.st_mode & 07777, made.st_gid == 0 ? source : source & ~S_IRWXG);
  EXPECT_EQ(RunAsAnotherUser([&] { return ::access(name.c_str(), R_OK) != 0; }, folder), AnotherUserResult::kDone)
      << "nobody reads it";
}

}  // namespace ombrel::testing
