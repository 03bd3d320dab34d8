#include "engine/photo_file.h"

#include <algorithm>
#include <unordered_map>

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

PictureFolder::PictureFolder(FileSystemObject& files, std::string folder, std::vector<std::string> passedOver,
                             std::vector<std::string> ownOnly, const std::vector<std::string>& wanted)
    : files_(files), folder_(std::move(folder)), passedOver_(std::move(passedOver)), ownOnly_(std::move(ownOnly)) {
  for (const std::string& name : wanted) {
    if (!IsPlainFileName(name)) continue;
    std::string capitals = UpperText(name);
    if (std::find(wanted_.begin(), wanted_.end(), capitals) == wanted_.end()) wanted_.push_back(std::move(capitals));
  }
}

void PictureFolder::Look(std::vector<Sought>& sought) {
  const bool first = !listed_;
  std::vector<uint64_t> keys;
  if (first) hashKey_ = RandomHashKey();
  // A name in other capitals has as many bytes: each letter keeps its
  // length. Only a listed name of a length sought is put in capitals.
  std::vector<bool> lengths;
  std::unordered_map<std::string, std::size_t> byCapitals;
  for (std::size_t i = 0; i < sought.size(); ++i) {
    const std::size_t length = sought[i].capitals.size();
    if (lengths.size() <= length) lengths.resize(length + 1);
    lengths[length] = true;
    byCapitals.emplace(sought[i].capitals, i);
  }
  std::string name;
  files_.VisitFolder(folder_, [&](std::string_view listed) {
    if (first) keys.push_back(KeyOf(listed));
    if (listed.size() >= lengths.size() || !lengths[listed.size()]) return;
    const auto it = byCapitals.find(UpperText(listed));
    if (it == byCapitals.end()) return;
    Sought& at = sought[it->second];
    // The names are seen in no order, so a name after the best one found
    // in byte order is passed without opening it.
    if (at.best && listed >= at.best->name) return;
    if (!first && !std::binary_search(keys_.begin(), keys_.end(), KeyOf(listed))) return;
    name.assign(listed);
    if (const auto size = Takes(name, folder_ + name)) at.best = Found{name, *size};
  });
  if (first) {
    std::sort(keys.begin(), keys.end());
    keys_ = std::move(keys);
    listed_ = true;
  }
}

void PictureFolder::ListFirst(const std::string& capitals) {
  std::vector<Sought> sought{Sought{capitals, std::nullopt}};
  for (const std::string& wanted : wanted_) {
    if (wanted != capitals) sought.push_back(Sought{wanted, std::nullopt});
  }
  Look(sought);
  found_ = std::move(sought);
}

std::optional<std::optional<PictureFolder::Found>> PictureFolder::FoundFirst(const std::string& capitals) {
  const auto at =
      std::find_if(found_.begin(), found_.end(), [&](const Sought& one) { return one.capitals == capitals; });
  if (at == found_.end()) return std::nullopt;
  if (!at->best) return std::optional<Found>();
  if (const auto size = Takes(at->best->name, folder_ + at->best->name)) {
    return std::optional<Found>(Found{at->best->name, *size});
  }
  found_.erase(at);
  return std::nullopt;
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
  if (!listed_) ListFirst(capitals);
  std::optional<Found> found;
  if (const auto first = FoundFirst(capitals)) {
    found = *first;
  } else {
    if (!Held(capitals)) return "";
    std::vector<Sought> sought{Sought{capitals, std::nullopt}};
    Look(sought);
    found = std::move(sought.front().best);
  }
  if (!found) return "";
  if (size != nullptr) *size = found->size;
  return folder_ + found->name;
}

}  // namespace ombrel
