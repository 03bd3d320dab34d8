#include "engine/photo_file.h"

#include <algorithm>

#include "engine/text_compare.h"
#include "platform/files/opened_file.h"
#include "platform/files/path_names.h"

namespace ombrel {

void PictureFolder::List() {
  listed_ = true;
  std::vector<std::string> names = files_.ListFolder(folder_);
  byCapitals_.reserve(names.size());
  for (std::string& name : names) {
    std::string capitals = UpperText(name);
    byCapitals_.emplace_back(std::move(capitals), std::move(name));
  }
  std::sort(byCapitals_.begin(), byCapitals_.end());
}

std::optional<uint64_t> PictureFolder::Takes(const std::string& name, const std::string& path) {
  if (std::find(passedOver_.begin(), passedOver_.end(), name) != passedOver_.end()) return std::nullopt;
  // Opened, not read: the kind, owner and size are the file's that the
  // name gives now, whatever it gave a call before.
  const std::optional<OpenedFile> file = DescribeOpened(files_.OpenForReading(path));
  if (!file || !file->regular) return std::nullopt;
  if (Placed(name) && !file->ownedByThisUser) return std::nullopt;
  return file->size;
}

bool PictureFolder::Placed(const std::string& fileName) const {
  return std::any_of(ownOnly_.begin(), ownOnly_.end(), [&](const std::string& own) { return SameText(own, fileName); });
}

std::string PictureFolder::Find(const std::string& fileName, uint64_t* size) {
  if (size != nullptr) *size = 0;
  if (!IsPlainFileName(fileName)) return "";
  const std::string exact = folder_ + fileName;
  if (const auto found = Takes(fileName, exact)) {
    if (size != nullptr) *size = *found;
    return exact;
  }

  if (!listed_) List();
  const std::string capitals = UpperText(fileName);
  auto it = std::lower_bound(byCapitals_.begin(), byCapitals_.end(), capitals,
                             [](const auto& entry, const std::string& key) { return entry.first < key; });
  for (; it != byCapitals_.end() && it->first == capitals; ++it) {
    std::string candidate = folder_ + it->second;
    if (const auto found = Takes(it->second, candidate)) {
      if (size != nullptr) *size = *found;
      return candidate;
    }
  }
  return "";
}

}  // namespace ombrel
