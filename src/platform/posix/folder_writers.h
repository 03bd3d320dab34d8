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

// One entry of a POSIX access control list, tagged as the kernel tags them.
struct AccessControlEntry {
  uint16_t tag = 0;
  uint16_t permissions = 0;  // 4 read, 2 write, 1 search, before the mask
  uint32_t id = 0;           // the named user's or group's
};

// The access control list of a file or folder, checked as the kernel checks
// it (acl(5)): the owner by the owner's entry; a named user by that user's
// entry, a group by the owning group's or a named group's entry, each only
// as far as the mask lets; anyone else by the others' entry. With a list,
// the group bits of the mode show the mask, not what the group may do; a
// file without one is its owner, group and other bits as three entries.
struct AccessControlList {
  enum Tag : uint16_t { kOwner = 0x01, kUser = 0x02, kOwningGroup = 0x04, kGroup = 0x08, kMask = 0x10, kOthers = 0x20 };
  std::vector<AccessControlEntry> entries;  // in the kernel's order
  bool extended = false;  // a list beyond the bits: one with a mask
  // Why what the list gives cannot be read from it (an NFSv4 or rich ACL,
  // or one that cannot be read), in words that follow "the folder "; "" when
  // it can.
  std::string unreadable;

  // What the entry of tag (and id, for a named user or group) gives, through
  // the mask where the kernel applies one; 0 where there is no such entry.
  uint16_t Gives(uint16_t tag, uint32_t id = 0) const;

  // Lays these entries on the file open as fd, whose status is status: as
  // its list where extended, else as its bits. False, errno set, when it
  // cannot.
  bool SetOn(int fd, const struct stat &status) const;
};

// The list of the file or folder open as fd (any descriptor, O_PATH too),
// whose status is status.
AccessControlList AccessControlListOf(int fd, const struct stat &status);

class FolderWriters {
 public:
  // The folder open as fd, whose status is status.
  FolderWriters(int fd, const struct stat &status);

  const struct stat &Status() const { return status_; }
  const AccessControlList &Acl() const { return acl_; }

  // Whether a user other than this one and root may add, rename or remove a
  // name here: by owning it, or by what its list gives its group, others
  // or a named user or group (a list that cannot be read counts as one
  // that lets them).
  bool OthersMayWrite() const { return othersMayWrite_; }

  // Whether a symbolic link whose status is link, standing here, was put
  // here by whom it says: where no one else may write the folder; where
  // others may, only in a sticky folder of this user's or root's (whose
  // names only their owner or the folder's may rename or remove) for a link
  // of this user's or of the folder's owner, and only with this one name,
  // as another user may give anyone's link a second name in a folder they
  // write. A folder another user owns, sticky or not, is one where that
  // user may rename any name; in one others may write without the sticky
  // bit, anyone may have moved any link there.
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
