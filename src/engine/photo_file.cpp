#include "engine/photo_file.h"

#include <algorithm>

#include "engine/text_compare.h"
#include "platform/files/opened_file.h"
#include "platform/files/path_names.h"
#include "platform/posix/open_rules.h"

namespace ombrel {

namespace {

// The low 24 bits of a key, from the name as it is written: a name put in
// the folder since it was listed passes for one listed in other capitals
// one time in 16 million. The high 40, from its capitals: among a million
// names, a name none of them has in any letter case seems to be there, and
// costs a listing to no use, one time in a million.
constexpr uint64_t kOwnBits = (uint64_t{1} << 24) - 1;

}  // namespace

uint64_t PictureFolder::KeyOf(std::string_view name) const {
  return (KeyedHash(UpperText(name), hashKey_) & ~kOwnBits) | (KeyedHash(name, hashKey_) & kOwnBits);
}

bool PictureFolder::Held(const std::string& capitals) const {
  const uint64_t high = KeyedHash(capitals, hashKey_) & ~kOwnBits;
  const auto it = std::lower_bound(keys_.begin(), keys_.end(), high);
  return it != keys_.end() && (*it & ~kOwnBits) == high;
}

std::optional<PictureFolder::Found> PictureFolder::Look(const std::string& capitals) {
  const bool first = !listed_;
  std::vector<uint64_t> keys;
  if (first) hashKey_ = RandomHashKey();
  std::optional<Found> best;
  std::string name;
  files_.VisitFolder(folder_, [&](std::string_view listed) {
    if (first) keys.push_back(KeyOf(listed));
    // A name in other capitals has as many bytes: each letter keeps its
    // length. The names are seen in no order, so a name after the best one
    // found in byte order is passed without opening it.
    if (listed.size() != capitals.size() || (best && listed >= best->name)) return;
    if (UpperText(listed) != capitals) return;
    if (!first && !std::binary_search(keys_.begin(), keys_.end(), KeyOf(listed))) return;
    name.assign(listed);
    if (const auto size = Takes(name, folder_ + name)) best = Found{name, *size};
  });
  if (first) {
    std::sort(keys.begin(), keys.end());
    keys_ = std::move(keys);
    listed_ = true;
  }
  return best;
}

std::optional<uint64_t> PictureFolder::Takes(const std::string& name, const std::string& path) {
  if (std::find(passedOver_.begin(), passedOver_.end(), name) != passedOver_.end()) return std::nullopt;
  // Opened, not read: the kind, owner and size are the file's that the
  // name gives now, whatever it gave a call before.
  const std::optional<OpenedFile> file = DescribeOpened(files_.OpenForReading(path, open_rules::kPhotoLookedFor));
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

  const std::string capitals = UpperText(fileName);
  if (listed_ && !Held(capitals)) return "";
  const std::optional<Found> found = Look(capitals);
  if (!found) return "";
  if (size != nullptr) *size = found->size;
  return folder_ + found->name;
}

}  // namespace ombrel
