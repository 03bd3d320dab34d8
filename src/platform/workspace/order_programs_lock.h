// Whether a lock file above an envelope's folder is an order program's own:
// one whose owner may write the folder it lies in, as that order program's
// windows may. Anyone may put a file under the lock file's name in a folder
// they may write, but only a lock file its folder's writers share keeps
// their steps apart; one its owner could not have made there for them
// (made, say, before the folder was closed to that user) covers nothing.
#pragma once

#include <string>

namespace ombrel {

// Whether the lock file in folder ("" or ending in "/") belongs to a user
// who may write folder, judged from the folder's bits and that user's
// groups (user_rights.h); false when either cannot be looked at. Nothing
// under the name is followed through a link.
bool IsOrderProgramsLock(const std::string& folder);

}  // namespace ombrel
