// What a step records of a file that will hold bytes: its path, size and
// CRC-32, for the tests that write records as a step, or a planter, would.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/record/record_entry.h"
#include "platform/workspace/workspace_lock.h"

namespace ombrel::testing {

RecordedFile Holding(const std::string& path, const std::string& bytes);

// The files a record's bytes name and have not given up since, in the
// order first named, each once, with what its last entry says, up to the
// first entry that is incomplete or not an entry: a write cut short by a
// kill leaves a torn last entry, and a file that holds no record (a user's)
// gives none.
std::vector<RecordedFile> DecodeRecord(std::string_view bytes);

// lock.Record, with the folders of files held for this call alone from the
// lock's folder, workspace as the window spells it, as a step holds them
// (step_folders.h); the pending files in pendingIn, or in every folder of
// files.
RecordNotes RecordHeld(WorkspaceLock& lock, const std::string& workspace, const std::vector<RecordedFile>& files,
                       const std::optional<std::vector<std::string>>& pendingIn = std::nullopt);

// Another user's (nobody's) dead step in the order program's folder
// workspace, as their killed window left it: each of files (a path inside
// workspace and its bytes) written as a file of theirs, and their record
// naming each with its size and CRC-32. For tests that run as root.
void PlantAnotherUsersStep(const std::string& workspace,
                           const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace ombrel::testing
