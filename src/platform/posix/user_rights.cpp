#include "platform/posix/user_rights.h"

#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ombrel {

namespace {

constexpr mode_t kOwnerMay = S_IWUSR | S_IXUSR;
constexpr mode_t kGroupMay = S_IWGRP | S_IXGRP;
constexpr mode_t kOthersMay = S_IWOTH | S_IXOTH;

// Whether user is a member of group, by the user database; false for a user
// it does not know.
bool InGroup(uid_t user, gid_t group) {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return false;
  if (entry.pw_gid == group) return true;
  int count = 64;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  if (::getgrouplist(entry.pw_name, entry.pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count));
    if (::getgrouplist(entry.pw_name, entry.pw_gid, groups.data(), &count) < 0) return false;
  }
  groups.resize(static_cast<std::size_t>(count));
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// The access control lists a Linux file system shows as attributes: POSIX
// ACLs (local disks, NFSv3), and the NFSv4 and rich ACLs, which can grant or
// deny the removal of a folder's files whatever its bits say.
constexpr const char* kPosixAcl = "system.posix_acl_access";
constexpr const char* kOtherAcls[] = {"system.nfs4_acl", "system.richacl"};

// A POSIX ACL's tags for the owner, the group and others: an ACL of these
// alone says what the bits say.
constexpr uint16_t kUserObject = 0x01;
constexpr uint16_t kGroupObject = 0x04;
constexpr uint16_t kOther = 0x20;
constexpr std::size_t kAclHeader = 4;
constexpr std::size_t kAclEntry = 8;

// Why the access control list on the folder open as fd keeps its bits from
// answering; "" when it has none, or none that says more than its bits.
std::string AclOn(int fd) {
  std::vector<unsigned char> acl(kAclHeader + 32 * kAclEntry);
  ssize_t size = ::fgetxattr(fd, kPosixAcl, acl.data(), acl.size());
  if (size < 0 && errno == ERANGE) {
    size = ::fgetxattr(fd, kPosixAcl, nullptr, 0);
    if (size >= 0) {
      acl.resize(static_cast<std::size_t>(size));
      size = ::fgetxattr(fd, kPosixAcl, acl.data(), acl.size());
    }
  }
  if (size >= 0) {
    for (std::size_t at = kAclHeader; at + kAclEntry <= static_cast<std::size_t>(size); at += kAclEntry) {
      // Little-endian on every machine.
      const uint16_t tag = static_cast<uint16_t>(acl[at] | (acl[at + 1] << 8));
      if (tag != kUserObject && tag != kGroupObject && tag != kOther) return "carries an access control list";
    }
  } else if (errno != ENODATA && errno != ENOTSUP) {
    return std::string("has an access control list that cannot be read: ") + std::strerror(errno);
  }
  for (const char* name : kOtherAcls) {
    if (::fgetxattr(fd, name, nullptr, 0) >= 0) return "carries an access control list";
    if (errno != ENODATA && errno != ENOTSUP) {
      return std::string("has an access control list that cannot be read: ") + std::strerror(errno);
    }
  }
  return "";
}

}  // namespace

bool CouldRemoveOwnFileIn(uid_t user, const struct stat& folder) {
  if (user == 0) return true;
  mode_t needed = kOthersMay;
  if (folder.st_uid == user) {
    needed = kOwnerMay;
  } else if (InGroup(user, folder.st_gid)) {
    needed = kGroupMay;
  }
  return (folder.st_mode & needed) == needed;
}

RightToRemove RightToRemoveOwnFileIn(uid_t user, int folderFd, const struct stat& folder) {
  if (user == 0) return RightToRemove{true, ""};
  if (std::string acl = AclOn(folderFd); !acl.empty()) return RightToRemove{false, std::move(acl)};
  const bool may = CouldRemoveOwnFileIn(user, folder);
  // Others may, and the group may not: a process of user's that holds the
  // group may not, whatever the user database lists.
  if (may && folder.st_uid != user && (folder.st_mode & kOthersMay) == kOthersMay &&
      (folder.st_mode & kGroupMay) != kGroupMay) {
    return RightToRemove{false, "forbids its group what it allows others, and user " + std::to_string(user) +
                                    "'s processes may hold that group"};
  }
  return RightToRemove{may, ""};
}

}  // namespace ombrel
