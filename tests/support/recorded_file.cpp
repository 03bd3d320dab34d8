/*
 * Builds and reads the records a step keeps of the files it writes, and plants one as another user
 * would. Holding gives a file's entry from its bytes. DecodeRecord replays entries so that each
 * path's last entry wins. RecordHeld hands lock.Record a StepFolders of every folder spelling
 * involved. PlantAnotherUsersStep writes nobody's files and their encoded record into a workspace.
 */
#include "support/recorded_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <deque>
#include <fstream>
#include <unordered_map>

#include "platform/workspace/record_file_name.h"
#include "platform/workspace/step_folders.h"
#include "platform/workspace/workspace_path.h"
#include "support/another_user.h"

namespace ombrel::testing {

RecordedFile Holding(const std::string& path, const std::string& bytes) {
  // The inner crc32 call yields zlib's starting value, which the outer call extends over bytes.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                          static_cast<uInt>(bytes.size()));
  return {path, bytes.size(), static_cast<uint32_t>(crc)};
}

std::vector<RecordedFile> DecodeRecord(std::string_view bytes) {
  // A deque keeps each file where it is as more are added, so the index
  // may look them up by view rather than hold a second copy of each path.
  std::deque<RecordedFile> named;
  std::vector<bool> givenUp;
  std::unordered_map<std::string_view, std::size_t> index;
  while (const std::optional<RecordEntry> entry = TakeRecordEntry(bytes)) {
    const auto at = index.find(entry->path);
    // A path seen before keeps its first place, but its latest entry decides whether it is given
    // up and, if not, its size and CRC. For example, a(1), b(2), a given up, a(3) yields a(3) then
    // b(2).
    if (at != index.end()) {
      givenUp[at->second] = entry->givenUp;
      if (!entry->givenUp) {
        named[at->second].size = entry->size;
        named[at->second].crc32 = entry->crc32;
      }
      continue;
    }
    // Giving up a path never named has nothing to drop.
    if (entry->givenUp) continue;
    named.push_back(RecordedFile{std::string(entry->path), entry->size, entry->crc32});
    givenUp.push_back(false);
    index.emplace(named.back().path, named.size() - 1);
  }
  // Cleared before the moves below, since its keys view the paths about to be moved out of named.
  index.clear();
  std::vector<RecordedFile> files;
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (!givenUp[i]) files.push_back(std::move(named[i]));
  }
  return files;
}

RecordNotes RecordHeld(WorkspaceLock& lock, const std::string& workspace, const std::vector<RecordedFile>& files,
                       const std::optional<std::vector<std::string>>& pendingIn) {
  std::vector<std::string> pending;
  // Pending names that are given are used as they stand. Otherwise each file's own folder spelling
  // is pending.
  if (pendingIn) pending = *pendingIn;
  std::vector<std::string> spelt;
  for (const RecordedFile& file : files) {
    spelt.push_back(FolderSpellingOf(file.path));
    if (!pendingIn) pending.push_back(spelt.back());
  }
  // The pending folders join the files' folders, so StepFolders holds them too.
  spelt.insert(spelt.end(), pending.begin(), pending.end());
  const StepFolders folders(lock.Folder(), workspace, spelt);
  return lock.Record(files, pending, folders);
}

void PlantAnotherUsersStep(const std::string& workspace,
                           const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<RecordedFile> entries;
  for (const auto& [path, bytes] : files) {
    const std::string file = workspace + "/" + path;
    std::ofstream(file, std::ios::binary) << bytes;
    // On failure, ASSERT_EQ returns from this function, leaving the later files and the record
    // unwritten.
    ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0) << file;
    entries.push_back(Holding(path, bytes));
  }
  // Readable by all, as a step makes it, and writable by its owner alone:
  // else no window reads it.
  const std::string record = workspace + "/" + RecordFileName(kNobody);
  // Named for nobody by RecordFileName, so it reads as nobody's step's record.
  std::ofstream(record, std::ios::binary) << EncodeRecord(entries);
  ASSERT_EQ(::chown(record.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(record.c_str(), 0644), 0);
}

}  // namespace ombrel::testing
