// What another user could do in a folder by its permissions: the question a
// window asks before it acts on that user's word, so that it never does for
// them what they could not have done themselves.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/posix/folder_writers.h"

namespace ombrel {

// Whether user could remove a file of their own from the folder status
// describes: root always; anyone else with write and search permission on
// it, by its owner, group (user's groups as the user database lists them)
// or other bits. The sticky bit does not matter for a file of the user's
// own.
bool CouldRemoveOwnFileIn(uid_t user, const struct stat& folder);

// The same question where the answer may not be readable from the bits.
struct RightToRemove {
  bool may = false;
  // Why the bits cannot answer, in words that follow "the folder":
  // "carries an access control list"; "" when they can. may is then false:
  // rights that cannot be read are not assumed.
  std::string unknown;
};

// CouldRemoveOwnFileIn for the folder writers describes, but for a user
// other than root: unknown when the folder carries an access control list
// (one that says more than its bits, or one the file system cannot show),
// or when its group bits forbid what its other bits allow and user is not
// its owner, since a process may hold groups the user database does not
// list.
RightToRemove RightToRemoveOwnFileIn(uid_t user, const FolderWriters& writers);

}  // namespace ombrel
