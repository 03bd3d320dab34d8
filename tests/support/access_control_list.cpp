/*
 * Writes and reads POSIX ACLs directly as the binary value of the system.posix_acl_access and
 * system.posix_acl_default extended attributes. EncodeAcl packs entries into that value and SetAcl
 * hands it to setxattr; AclOf unpacks what getxattr returns. Every number in the value is
 * little-endian.
 */
#include "support/access_control_list.h"

#include <sys/xattr.h>

namespace ombrel::testing {

std::string EncodeAcl(const std::vector<AclEntry>& entries) {
  std::string acl;
  // Appends the low bytes of value, least significant first: put(4242, 4) adds 0x92 0x10 0x00
  // 0x00.
  const auto put = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) acl += static_cast<char>((value >> (8 * i)) & 0xff);
  };
  put(2, 4);  // the version
  // Each entry takes 8 bytes after the 4-byte header, so two entries make a 20-byte value. Entries
  // are written in the order given, so the caller supplies the kernel's order.
  for (const AclEntry& entry : entries) {
    put(entry.tag, 2);
    put(entry.permissions, 2);
    put(entry.id, 4);
  }
  return acl;
}

bool SetAcl(const std::string& path, const std::vector<AclEntry>& entries, bool asDefault) {
  const std::string acl = EncodeAcl(entries);
  const char* name = asDefault ? "system.posix_acl_default" : "system.posix_acl_access";
  // Flags 0: the attribute is created, or replaced if already there.
  return ::setxattr(path.c_str(), name, acl.data(), acl.size(), 0) == 0;
}

std::vector<AclEntry> AclOf(const std::string& path) {
  std::string bytes(1024, '\0');
  const ssize_t size = ::getxattr(path.c_str(), "system.posix_acl_access", bytes.data(), bytes.size());
  const auto get = [&](std::size_t at, int count) {
    uint32_t value = 0;
    for (int i = count; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  std::vector<AclEntry> entries;
  // Starts past the 4-byte version and reads only whole 8-byte entries. A failed getxattr (size
  // -1) yields an empty vector.
  for (std::size_t at = 4; size > 0 && at + 8 <= static_cast<std::size_t>(size); at += 8) {
    entries.push_back(AclEntry{static_cast<AclTag>(get(at, 2)), static_cast<uint16_t>(get(at + 2, 2)), get(at + 4, 4)});
  }
  return entries;
}

void PrintTo(const AclEntry& entry, std::ostream* out) {
  std::string text;
  switch (entry.tag) {
    case kAclOwner: text = "u:"; break;
    case kAclUser: text = "u:" + std::to_string(entry.id); break;
    case kAclOwningGroup: text = "g:"; break;
    case kAclGroup: text = "g:" + std::to_string(entry.id); break;
    case kAclMask: text = "m:"; break;
    case kAclOthers: text = "o:"; break;
  }
  *out << text << ':' << ((entry.permissions & 4) ? 'r' : '-') << ((entry.permissions & 2) ? 'w' : '-')
       << ((entry.permissions & 1) ? 'x' : '-');
}

}  // namespace ombrel::testing
