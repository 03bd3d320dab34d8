// The registry stand-in: registry.ini in the Windows directory, one section
// per key path ("[HKEY_LOCAL_MACHINE\SOFTWARE\...]") with NAME=value lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/settings/profile_file.h"

namespace ombrel {

inline constexpr uint32_t kHkeyLocalMachine = 0x80000002U;

class Registry {
 public:
  // The registry read from registry.ini in windowsDirectory.
  explicit Registry(std::string windowsDirectory) : folder_(std::move(windowsDirectory)) {}

  // The key's values by name; nothing when the key does not exist or cannot
  // be read. The access mask is accepted and not checked.
  std::optional<ProfileSection> OpenKey(uint32_t root, const std::string& keyName, uint32_t accessMask) const;

 private:
  std::string folder_;
};

}  // namespace ombrel
