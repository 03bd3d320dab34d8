#include "platform/settings/registry.h"

namespace ombrel {

namespace {

// The name registry.ini gives a root key in its section names.
const char* RootName(uint32_t root) {
  switch (root) {
    case 0x80000000U: return "HKEY_CLASSES_ROOT";
    case 0x80000001U: return "HKEY_CURRENT_USER";
    case kHkeyLocalMachine: return "HKEY_LOCAL_MACHINE";
    case 0x80000003U: return "HKEY_USERS";
    case 0x80000005U: return "HKEY_CURRENT_CONFIG";
    default: return nullptr;
  }
}

}  // namespace

std::optional<ProfileSection> Registry::OpenKey(uint32_t root, const std::string& keyName,
                                                uint32_t /*accessMask: not checked*/) const {
  const char* rootName = RootName(root);
  if (rootName == nullptr) return std::nullopt;
  return ReadProfileSection("registry.ini", folder_, std::string(rootName) + "\\" + keyName);
}

}  // namespace ombrel
