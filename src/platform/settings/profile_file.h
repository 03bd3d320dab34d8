// Settings files read by the profile reader's rules: sections and keys
// match without regard to case, the first match wins, ';' starts a comment
// line, a value is the text after the first '=', blanks around it and one
// pair of surrounding double quotes removed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ombrel {

struct ProfileSection {
  std::string name;
  std::vector<std::pair<std::string, std::string>> entries;  // key, value; file order

  // The value of the first entry whose key matches; nothing when there is none.
  std::optional<std::string> Value(std::string_view key) const;
};

// The first section of that name in settings text (UTF-8, or windows-1252
// when it is not valid UTF-8); nothing when there is none.
std::optional<ProfileSection> FindProfileSection(std::string_view text, std::string_view name);

// The same in the file the profile reader reads for fileName: a bare name is
// taken from folderForBareNames, and the file name itself matches without
// regard to case (QOR.INI finds qor.ini) when no file of exactly that name
// exists. Nothing when the file cannot be read either.
std::optional<ProfileSection> ReadProfileSection(const std::string& fileName,
                                                 const std::string& folderForBareNames, std::string_view name);

}  // namespace ombrel
