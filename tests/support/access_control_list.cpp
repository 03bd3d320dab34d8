#include "support/access_control_list.h"

#include <sys/xattr.h>

namespace ombrel::testing {

std::string EncodeAcl(const std::vector<AclEntry>& entries) {
  std::string acl;
  const auto put = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) acl += static_cast<char>((value >> (8 * i)) & 0xff);
  };
  put(2, 4);  // the version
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
  return ::setxattr(path.c_str(), name, acl.data(), acl.size(), 0) == 0;
}

}  // namespace ombrel::testing
