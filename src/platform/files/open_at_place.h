// The door (posix/open_in_folder.h) for a place as the file-system service
// looks a path up (file_places.h): a plain name in a folder held is opened
// there; a path taken as it is has its parent folder opened as the user's
// path gives it, and its last name opened in that folder through the same
// door. So a name another user may have changed is judged, kind, owner,
// names and size, on what was opened, wherever the path lies.
#pragma once

#include <string>

#include "platform/posix/open_in_folder.h"

namespace ombrel {

// name in folder (AT_FDCWD: name is a path taken as it is) opened under
// rule; the door's answer, ENOENT for an empty name or a path that names no
// file. Never raises; never waits.
Opened OpenAtPlace(int folder, const std::string& name, const OpenRule& rule);

}  // namespace ombrel
