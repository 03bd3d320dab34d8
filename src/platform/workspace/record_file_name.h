// The file in which one user's steps in a workspace record the names they
// are about to give, beside the workspace's lock file: "Ombrel.<uid>.record",
// or, when something else has that name, "Ombrel.<uid>.<digits>.record",
// whose 16 hexadecimal digits no one can foresee. Only that user writes it
// (made by the step with O_EXCL, mode 0644), and it is read only when it
// passes as that user's record (record_file.h). No one can take in advance
// every name a step may make its record under.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/record/record_file.h"

namespace ombrel {

// The record file's first name for user, the one a step makes when it is
// free: "Ombrel.<uid>.record".
std::string RecordFileName(uid_t user);
// A record file's name for user with unpredictable as its 16 hexadecimal
// digits: "Ombrel.<uid>.<digits>.record".
std::string RecordFileName(uid_t user, std::uint64_t unpredictable);
// The user a record file's name gives, of either form; nothing for any
// other name.
std::optional<uid_t> RecordFileUser(std::string_view name);

// Makes a new, empty record file of this process's user in the folder open
// as workspaceFd, open for reading and writing: under the first name when
// it is free and firstName asks for it, else under a name with digits drawn
// afresh for each try, so that no name another user made first is ever
// opened. Its name, or the refusal that says why none could be made (a
// read-only folder). Never raises.
RecordFile MakeRecordFile(int workspaceFd, bool firstName = true);

}  // namespace ombrel
