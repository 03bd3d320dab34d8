#include "engine/photo_file.h"

#include <algorithm>

#include "engine/text_compare.h"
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

bool PictureFolder::Takes(const std::string& name, const std::string& path) {
  if (std::find(passedOver_.begin(), passedOver_.end(), name) != passedOver_.end()) return false;
  if (!files_.CanReadFile(path)) return false;
  return !Placed(name) || files_.IsOwnFile(path);
}

bool PictureFolder::Placed(const std::string& fileName) const {
  return std::any_of(ownOnly_.begin(), ownOnly_.end(), [&](const std::string& own) { return SameText(own, fileName); });
}

std::string PictureFolder::Find(const std::string& fileName) {
  if (!IsPlainFileName(fileName)) return "";
  const std::string exact = folder_ + fileName;
  if (Takes(fileName, exact)) return exact;

  if (!listed_) List();
  const std::string capitals = UpperText(fileName);
  auto it = std::lower_bound(byCapitals_.begin(), byCapitals_.end(), capitals,
                             [](const auto& entry, const std::string& key) { return entry.first < key; });
  for (; it != byCapitals_.end() && it->first == capitals; ++it) {
    std::string candidate = folder_ + it->second;
    if (Takes(it->second, candidate)) return candidate;
  }
  return "";
}

}  // namespace ombrel
