// Who besides this user and root may change what stands in a folder: put a
// name there, give a file a second name there, rename or remove one. Read
// once from the folder held (its owner, its group and other bits, its sticky
// bit, its access control list and that list's mask) and asked by every rule
// that depends on it: which names the door reads, which symbolic links it
// follows, what the lock file may give, and what another user could have
// removed there.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel {

// One entry of a POSIX access control list that names a user or a group.
struct NamedAclEntry {
  bool group = false;  // a group's entry; else a user's
  uint32_t id = 0;
  uint16_t permissions = 0;  // as the entry gives them, before the mask
};

// The access control list of the file or folder open as fd (any descriptor,
// O_PATH too), as far as it says more than the mode bits.
struct AccessControlList {
  std::vector<NamedAclEntry> named;
  uint16_t mask = 07;     // the mask entry's permissions; 07 when there is none
  bool extended = false;  // carries entries beyond the owner, group and others
  // Why what the list gives cannot be read from it (an NFSv4 or rich ACL,
  // or one that cannot be read), in words that follow "the folder "; "" when
  // it can.
  std::string unreadable;

  // Whether the named entry of entry's tag and id here gives write
  // permission through the mask.
  bool GrantsWrite(const NamedAclEntry &entry) const;
};

AccessControlList AccessControlListOf(int fd);

class FolderWriters {
 public:
  // The folder open as fd, whose status is status.
  FolderWriters(int fd, const struct stat &status);

  const struct stat &Status() const { return status_; }
  const AccessControlList &Acl() const { return acl_; }

  // Whether a user other than this one and root may add, rename or remove a
  // name here: by owning it, by its group or other bits, or by its access
  // control list (one that cannot be read counts as one that lets them).
  bool OthersMayWrite() const { return othersMayWrite_; }

  // Whether a symbolic link whose status is link, standing here, was put
  // here by whom it says: where no one else may write the folder; where
  // others may, only in a sticky folder (whose names only their owner or
  // the folder's may rename or remove) for a link of this user's or of the
  // folder's owner, and only with this one name, as another user may give
  // anyone's link a second name in a folder they write. In a folder others
  // may write without the sticky bit, anyone may have moved any link there.
  bool PlacedByItsOwner(const struct stat &link) const;

  // Why the bits and the list cannot tell what user may do here, in words
  // that follow "the folder ": "carries an access control list" for a list
  // of named entries (a process may hold groups the user database does not
  // list), or why the list cannot be read; "" when the bits tell.
  std::string Unsettled() const;

 private:
  struct stat status_;
  AccessControlList acl_;
  bool othersMayWrite_ = true;
};

}  // namespace ombrel
