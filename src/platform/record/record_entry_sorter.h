// Sorts a record's entries as they are read (record_clearing.h): of the
// first its writer's allowance reaches (all of this user's own), ignored
// ones too, those that name places are to be acted on and the others are
// counted as ignored; those past them are passed over as they are read,
// each looked at no more than once, whole record or piece by piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

#include "platform/posix/folder_walk.h"
#include "platform/record/record_clearing.h"
#include "platform/record/record_entry.h"

namespace ombrel {

class RecordEntrySorter {
 public:
  RecordEntrySorter(int folderFd, const RecordClearing& how, ClearedRecord& cleared);

  // Whether entry, length bytes with its path pathAt bytes from its start,
  // is to be acted on; *folderLength is then the length of its folders.
  bool ToActOn(const RecordEntry& entry, uint64_t length, uint64_t pathAt, std::size_t* folderLength);

  // The entries read so far, whatever they name.
  std::size_t read() const;

 private:
  void PassOver(const RecordEntry& entry);

  FolderWalk walk_;
  int watchedFd_ = -2;  // not opened yet; -1 when it cannot be
  const RecordClearing& how_;
  ClearedRecord& cleared_;
  const std::size_t most_;
  std::size_t actedOn_ = 0;
  // The watched names already kept: a record may name one any number of
  // times, and it is kept, and looked at, once.
  std::unordered_set<std::string> watchedKept_;
};

}  // namespace ombrel
