// What a step finds on taking the workspace's lock: the records of steps
// that did not finish. Their writers held the lock while they lived, so
// every record found then is a dead step's, as a database's hot journal is,
// and is cleared before the new holder's step names anything. The one
// listing of the order program's folder finds them all. This user's are
// cleared and then keep only what could not be; the first of them is the
// record this holder's step writes (step_record_writer.h), and one is made
// when none can be kept. Another user's is cleared only as far as that user
// could have (record_clearing.h), and left as it is for them.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/workspace/step_record_writer.h"
#include "platform/workspace/workspace_lock.h"

namespace ombrel {

struct DeadStepsCleared {
  // What there is to tell of the clearing; nothing when there is nothing.
  std::optional<ClearedStep> cleared;
  // This user's record for the step to write: not open when none can be.
  OwnRecord own;
  // Why no record of this user's could be made when none is open: the
  // record's path and the refusal, as the log tells it; "" otherwise.
  std::string unmade;
};

// Clears what the records found in the workspace's folder (spelt folder, ""
// or ending in "/", and open as workspaceFd) list, self being this
// process's user. Never raises: what was not cleared stays recorded.
DeadStepsCleared ClearDeadSteps(int workspaceFd, const std::string& folder, uid_t self);

}  // namespace ombrel
