/*
 * Finds a settings file's path, reads the whole file and picks out one section's entries. The
 * exact name is tried before a case-blind match in the folder. Parsing stops at the first header
 * after the match, so only the first matching section is read.
 */
#include "platform/settings/profile_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/text/ascii_case.h"
#include "platform/text/text_encoding.h"

namespace ombrel {

namespace fs = std::filesystem;

namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The file the profile reader reads for fileName.
std::string ResolveProfilePath(const std::string& fileName, const std::string& folderForBareNames) {
  // An empty name gives "", which ReadProfileSection takes to mean there is no file.
  if (fileName.empty()) return "";
  const fs::path given(fileName);
  // A name with a slash keeps its own folder: "conf/QOR.INI" is looked for in "conf", while
  // "QOR.INI" is looked for in folderForBareNames.
  const fs::path folder =
      fileName.find('/') == std::string::npos ? fs::path(folderForBareNames) : given.parent_path();
  const std::string name = given.filename().string();
  const fs::path exact = folder / name;
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact.string();
  // Several names that differ only in case: take the first in name order, so
  // the choice does not depend on the order the folder lists them in.
  std::string best;
  // A folder that cannot be listed sets ec and ends the loop with best empty, so the exact path is
  // returned and the later open fails.
  for (auto it = fs::directory_iterator(folder.empty() ? fs::path(".") : folder, ec);
       !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (EqualsIgnoreCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  }
  return best.empty() ? exact.string() : (folder / best).string();
}

}  // namespace

std::optional<std::string> ProfileSection::Value(std::string_view key) const {
  for (const auto& [name, value] : entries) {
    if (EqualsIgnoreCase(name, key)) return value;
  }
  return std::nullopt;
}

std::optional<ProfileSection> FindProfileSection(std::string_view raw, std::string_view name) {
  const std::string text = Utf8OrWindows1252(raw);
  std::optional<ProfileSection> found;  // entries outside it belong to none read
  std::size_t start = 0;
  // The test uses <= so that a last line with no newline is still read. A trailing newline gives
  // one extra empty line, which is skipped.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = TrimBlanks(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // Any header after the match ends the section, so a later section with the same name is
      // never seen.
      if (found) break;
      const std::size_t close = line.find(']');
      const std::string_view section =
          TrimBlanks(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
      if (EqualsIgnoreCase(section, name)) found = ProfileSection{std::string(section), {}};
      continue;
    }
    const std::size_t equals = line.find('=');
    // Lines before the matching header, and lines with no '=', are skipped.
    if (!found || equals == std::string_view::npos) continue;
    std::string_view value = TrimBlanks(line.substr(equals + 1));
    // The size check keeps a value that is a single quote character as it is. Only one pair of
    // quotes is removed, and only when both ends have one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      value = value.substr(1, value.size() - 2);
    }
    found->entries.emplace_back(std::string(TrimBlanks(line.substr(0, equals))), std::string(value));
  }
  return found;
}

std::optional<ProfileSection> ReadProfileSection(const std::string& fileName,
                                                 const std::string& folderForBareNames, std::string_view name) {
  const std::string path = ResolveProfilePath(fileName, folderForBareNames);
  std::error_code ec;
  if (path.empty() || fs::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A read that fails partway gives nothing, not a partial section.
  if (in.bad()) return std::nullopt;
  return FindProfileSection(text, name);
}

}  // namespace ombrel
