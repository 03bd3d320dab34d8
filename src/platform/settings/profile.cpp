/*
 * Looks up a key in a section of a settings file and falls back to defaultValue when the file, the
 * section or the key is missing. A bare file name is looked for in a settings folder chosen from
 * the environment.
 */
#include "platform/settings/profile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/settings/profile_file.h"

namespace ombrel {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

}  // namespace

// The folder is WINDIR if set, else XDG_CONFIG_HOME, else HOME followed by "/.config". With HOME
// unset and no password entry, home stays empty and the result is "/.config".
std::string WindowsDirectory() {
  if (std::string windir = Environment("WINDIR"); !windir.empty()) return windir;
  if (std::string config = Environment("XDG_CONFIG_HOME"); !config.empty()) return config;
  std::string home = Environment("HOME");
  if (home.empty()) {
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
      home = user->pw_dir;
    }
  }
  return home + "/.config";
}

std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& fileName) {
  const std::optional<ProfileSection> found = ReadProfileSection(fileName, WindowsDirectory(), section);
  if (!found) return defaultValue;
  return found->Value(key).value_or(defaultValue);
}

}  // namespace ombrel
