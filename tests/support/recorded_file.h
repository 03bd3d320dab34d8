// What a step records of a file that will hold bytes: its path, size and
// CRC-32, for the tests that write records as a step, or a planter, would.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/record/record_entry.h"

namespace ombrel::testing {

RecordedFile Holding(const std::string& path, const std::string& bytes);

// Another user's (nobody's) dead step in the order program's folder
// workspace, as their killed window left it: each of files (a path inside
// workspace and its bytes) written as a file of theirs, and their record
// naming each with its size and CRC-32. For tests that run as root.
void PlantAnotherUsersStep(const std::string& workspace,
                           const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace ombrel::testing
