/*
 * Reads a file's POSIX access control list through its /proc/self/fd name, or takes three entries
 * from the mode bits when there is no mask. NFSv4 or rich lists, unknown tags and read errors are
 * recorded as reasons the list cannot be read. Gives weighs an entry through the mask, SetOn
 * writes entries back as bits or as the binary list, and FolderWriters builds the list once from a
 * held folder to judge who else may write there.
 */
#include "platform/posix/folder_writers.h"

#include <sys/xattr.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/posix/own_file.h"

namespace ombrel {

namespace {

// The access control lists a Linux file system shows as attributes: POSIX
// ACLs (local disks, NFSv3), and the NFSv4 and rich ACLs, which can grant
// what the bits do not show.
constexpr const char *kPosixAcl = "system.posix_acl_access";
constexpr const char *kOtherAcls[] = {"system.nfs4_acl", "system.richacl"};

// A POSIX ACL as the kernel shows it: a 4-byte version, then 8 bytes an
// entry (tag, permissions, id), little-endian on every machine.
constexpr std::size_t kHeader = 4;
constexpr std::size_t kEntry = 8;
constexpr uint16_t kWrite = 02;
using Acl = AccessControlList;

// Bytes are assembled from the highest address down: {0x34, 0x12} with bytes 2 gives 0x1234.
uint32_t LittleEndian(const unsigned char *at, std::size_t bytes) {
  uint32_t value = 0;
  for (std::size_t i = bytes; i-- > 0;) value = (value << 8) | at[i];
  return value;
}

std::string CannotRead(int error) {
  return std::string("has an access control list that cannot be read: ") + std::strerror(error);
}

// The attribute name of fd, read through /proc: an O_PATH descriptor answers
// no attribute call, its name there does.
ssize_t ReadAttribute(const std::string &path, const char *name, std::vector<unsigned char> &into) {
  // Room for the header and 16 entries first, so most lists take one call; ERANGE means the list
  // is larger, so its size is asked for and it is read again.
  into.resize(kHeader + 16 * kEntry);
  ssize_t size = ::getxattr(path.c_str(), name, into.data(), into.size());
  if (size < 0 && errno == ERANGE) {
    size = ::getxattr(path.c_str(), name, nullptr, 0);
    if (size >= 0) {
      into.resize(static_cast<std::size_t>(size));
      size = ::getxattr(path.c_str(), name, into.data(), into.size());
    }
  }
  return size;
}

}  // namespace

uint16_t AccessControlList::Gives(uint16_t tag, uint32_t id) const {
  uint16_t mask = 07;
  uint16_t given = 0;
  for (const AccessControlEntry &entry : entries) {
    // The mask starts at 07, which limits nothing, and takes a mask entry's value wherever that
    // entry stands.
    if (entry.tag == kMask) mask = entry.permissions;
    // Named user and group entries must match id; the other tags match any id, and the last
    // matching entry wins.
    if (entry.tag == tag && (entry.id == id || (tag != kUser && tag != kGroup))) given = entry.permissions;
  }
  // A named user with 07 under a mask of 05 gives 05; the owner's and the others' entries are
  // never masked.
  return tag == kUser || tag == kGroup || tag == kOwningGroup ? given & mask : given;
}

bool AccessControlList::SetOn(int fd, const struct stat &status) const {
  if (!extended) {
    // Without a mask the entries go back into the bits, keeping setuid, setgid and sticky: owner
    // 7, owning group 5 and others 0 with 01000 give 01750.
    return ::fchmod(fd, (status.st_mode & 07000) | Gives(kOwner) << 6 | Gives(kOwningGroup) << 3 | Gives(kOthers)) == 0;
  }
  std::string bytes;
  const auto put = [&](uint32_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
  };
  // Version 2, then for each entry a 2-byte tag, 2-byte permissions and a 4-byte id, all
  // little-endian.
  put(2, kHeader);  // the version
  for (const AccessControlEntry &entry : entries) {
    put(entry.tag, 2);
    put(entry.permissions, 2);
    put(entry.tag == kUser || entry.tag == kGroup ? entry.id : UINT32_MAX, 4);
  }
  return ::fsetxattr(fd, kPosixAcl, bytes.data(), bytes.size(), 0) == 0;
}

AccessControlList AccessControlListOf(int fd, const struct stat &status) {
  AccessControlList acl;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  std::vector<unsigned char> bytes;
  const ssize_t size = ReadAttribute(path, kPosixAcl, bytes);
  if (size >= 0) {
    // Only whole 8-byte entries after the 4-byte header are read: a 28-byte list gives three, and
    // a trailing partial entry is ignored.
    for (std::size_t at = kHeader; at + kEntry <= static_cast<std::size_t>(size); at += kEntry) {
      const AccessControlEntry entry{static_cast<uint16_t>(LittleEndian(&bytes[at], 2)),
                                     static_cast<uint16_t>(LittleEndian(&bytes[at + 2], 2)),
                                     LittleEndian(&bytes[at + 4], 4)};
      acl.entries.push_back(entry);
      if (entry.tag == Acl::kMask) acl.extended = true;
      // Each known tag is a single bit no higher than kOthers; anything else is a tag this code
      // cannot weigh.
      if (!std::has_single_bit(entry.tag) || entry.tag > Acl::kOthers) {
        acl.unreadable = "carries an access control list";
      }
    }
  } else if (errno != ENODATA && errno != ENOTSUP) {
    // ENODATA and ENOTSUP only mean there is no list; any other error leaves the list unreadable.
    acl.unreadable = CannotRead(errno);
  }
  // The other list kinds are only probed for presence, and the first reason found is kept.
  for (const char *name : kOtherAcls) {
    if (!acl.unreadable.empty()) break;
    if (::getxattr(path.c_str(), name, nullptr, 0) >= 0) {
      acl.unreadable = "carries an access control list";
    } else if (errno != ENODATA && errno != ENOTSUP) {
      acl.unreadable = CannotRead(errno);
    }
  }
  // Without a mask, any entries read are replaced by those the mode gives: 0750 gives owner 7,
  // owning group 5 and others 0.
  if (!acl.extended) {
    const mode_t mode = status.st_mode;
    acl.entries = {{Acl::kOwner, static_cast<uint16_t>((mode >> 6) & 07)},
                   {Acl::kOwningGroup, static_cast<uint16_t>((mode >> 3) & 07)},
                   {Acl::kOthers, static_cast<uint16_t>(mode & 07)}};
  }
  return acl;
}

FolderWriters::FolderWriters(int fd, const struct stat &status)
    : status_(status), acl_(AccessControlListOf(fd, status)) {
  // An owner other than this user or root, or a list that cannot be read, already counts as others
  // writing.
  othersMayWrite_ = !IsThisUserOrRoot(status.st_uid) || !acl_.unreadable.empty();
  for (const AccessControlEntry &entry : acl_.entries) {
    // The owner is this user or root; a named entry of theirs is no other.
    const bool other = entry.tag != Acl::kOwner && (entry.tag != Acl::kUser || !IsThisUserOrRoot(entry.id));
    // The mask itself grants nothing; any other entry counts when the write bit 02 survives the
    // mask.
    if (other && entry.tag != Acl::kMask && (acl_.Gives(entry.tag, entry.id) & kWrite) != 0) othersMayWrite_ = true;
  }
}

bool FolderWriters::PlacedByItsOwner(const struct stat &link) const {
  // Where no one else writes, any link here stands as its owner left it.
  if (!othersMayWrite_) return true;
  if ((status_.st_mode & S_ISVTX) == 0 || link.st_nlink != 1 || !IsThisUserOrRoot(status_.st_uid)) return false;
  return link.st_uid == ProcessUser() || link.st_uid == status_.st_uid;
}

std::string FolderWriters::Unsettled() const {
  // A reason the list cannot be read comes first; otherwise any mask marks a list the bits cannot
  // settle.
  if (!acl_.unreadable.empty()) return acl_.unreadable;
  return acl_.extended ? "carries an access control list" : "";
}

}  // namespace ombrel
