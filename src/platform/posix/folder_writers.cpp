#include "platform/posix/folder_writers.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/own_file.h"

namespace ombrel {

namespace {

// The access control lists a Linux file system shows as attributes: POSIX
// ACLs (local disks, NFSv3), and the NFSv4 and rich ACLs, which can grant
// what the bits do not show.
constexpr const char *kPosixAcl = "system.posix_acl_access";
constexpr const char *kOtherAcls[] = {"system.nfs4_acl", "system.richacl"};

// A POSIX ACL as the kernel shows it: a 4-byte version, then 8 bytes an
// entry (tag, permissions, id), little-endian on every machine.
constexpr uint16_t kUserObject = 0x01;
constexpr uint16_t kUser = 0x02;
constexpr uint16_t kGroupObject = 0x04;
constexpr uint16_t kGroup = 0x08;
constexpr uint16_t kMask = 0x10;
constexpr uint16_t kOther = 0x20;
constexpr std::size_t kHeader = 4;
constexpr std::size_t kEntry = 8;
constexpr uint16_t kWrite = 02;

uint32_t LittleEndian(const unsigned char *at, std::size_t bytes) {
  uint32_t value = 0;
  for (std::size_t i = bytes; i-- > 0;) value = (value << 8) | at[i];
  return value;
}

std::string CannotRead(int error) {
  return std::string("has an access control list that cannot be read: ") + std::strerror(error);
}

// The attribute name of fd, read through /proc: an O_PATH descriptor answers
// no attribute call, its name there does.
ssize_t ReadAttribute(const std::string &path, const char *name, std::vector<unsigned char> &into) {
  into.resize(kHeader + 16 * kEntry);
  ssize_t size = ::getxattr(path.c_str(), name, into.data(), into.size());
  if (size < 0 && errno == ERANGE) {
    size = ::getxattr(path.c_str(), name, nullptr, 0);
    if (size >= 0) {
      into.resize(static_cast<std::size_t>(size));
      size = ::getxattr(path.c_str(), name, into.data(), into.size());
    }
  }
  return size;
}

}  // namespace

bool AccessControlList::GrantsWrite(const NamedAclEntry &entry) const {
  if ((mask & kWrite) == 0) return false;
  for (const NamedAclEntry &here : named) {
    if (here.group == entry.group && here.id == entry.id && (here.permissions & kWrite) != 0) return true;
  }
  return false;
}

AccessControlList AccessControlListOf(int fd) {
  AccessControlList acl;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  std::vector<unsigned char> bytes;
  const ssize_t size = ReadAttribute(path, kPosixAcl, bytes);
  if (size >= 0) {
    for (std::size_t at = kHeader; at + kEntry <= static_cast<std::size_t>(size); at += kEntry) {
      const auto tag = static_cast<uint16_t>(LittleEndian(&bytes[at], 2));
      const auto permissions = static_cast<uint16_t>(LittleEndian(&bytes[at + 2], 2));
      switch (tag) {
        case kUserObject:
        case kGroupObject:
        case kOther: break;
        case kMask:
          acl.mask = permissions;
          acl.extended = true;
          break;
        case kUser:
        case kGroup:
          acl.named.push_back(NamedAclEntry{tag == kGroup, LittleEndian(&bytes[at + 4], 4), permissions});
          acl.extended = true;
          break;
        default: acl.unreadable = "carries an access control list";
      }
    }
  } else if (errno != ENODATA && errno != ENOTSUP) {
    acl.unreadable = CannotRead(errno);
  }
  for (const char *name : kOtherAcls) {
    if (!acl.unreadable.empty()) break;
    if (::getxattr(path.c_str(), name, nullptr, 0) >= 0) {
      acl.unreadable = "carries an access control list";
    } else if (errno != ENODATA && errno != ENOTSUP) {
      acl.unreadable = CannotRead(errno);
    }
  }
  return acl;
}

FolderWriters::FolderWriters(int fd, const struct stat &status) : status_(status), acl_(AccessControlListOf(fd)) {
  // Any list beyond the bits counts as one that lets others write: which of
  // its entries a process of another user's matches is not read from here.
  othersMayWrite_ = !IsThisUserOrRoot(status.st_uid) || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0 || acl_.extended ||
                    !acl_.unreadable.empty();
}

bool FolderWriters::PlacedByItsOwner(const struct stat &link) const {
  if (!othersMayWrite_) return true;
  if ((status_.st_mode & S_ISVTX) == 0 || link.st_nlink != 1) return false;
  return link.st_uid == ProcessUser() || link.st_uid == status_.st_uid;
}

std::string FolderWriters::Unsettled() const {
  if (!acl_.unreadable.empty()) return acl_.unreadable;
  return acl_.extended ? "carries an access control list" : "";
}

}  // namespace ombrel
