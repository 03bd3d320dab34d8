// A POSIX access control list laid on a file or folder as the kernel keeps
// it (the system.posix_acl_access and system.posix_acl_default attributes),
// with no tool of the system's.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace ombrel::testing {

enum AclTag : uint16_t {
  kAclOwner = 0x01,
  kAclUser = 0x02,
  kAclOwningGroup = 0x04,
  kAclGroup = 0x08,
  kAclMask = 0x10,
  kAclOthers = 0x20,
};

struct AclEntry {
  AclTag tag;
  uint16_t permissions;  // 4 read, 2 write, 1 search
  uint32_t id = UINT32_MAX;  // the user's or group's, for kAclUser and kAclGroup
  bool operator==(const AclEntry&) const = default;
};

// "u:4242:rw-", as getfacl spells an entry, in a failed test's message.
void PrintTo(const AclEntry& entry, std::ostream* out);

// The list as the attribute holds it; entries in the kernel's order (by tag,
// then id).
std::string EncodeAcl(const std::vector<AclEntry>& entries);

// Lays the list on path as its access list, or as the default list its new
// files and folders inherit; false, errno set, where the file system keeps
// none (ENOTSUP).
bool SetAcl(const std::string& path, const std::vector<AclEntry>& entries, bool asDefault = false);

// The access list path carries, as the kernel keeps it; empty where it
// carries none.
std::vector<AclEntry> AclOf(const std::string& path);

}  // namespace ombrel::testing
