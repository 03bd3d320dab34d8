// A file that every user who may write its folder may write too: made, when
// missing, with permissions taken from the folder's rather than what the
// umask leaves, as a database's journal takes its database's permissions.
// For the files the windows of several users share in one folder: the
// workspace's lock file and the log.
//
// Whoever may write the folder chose what stands under the name, so the name
// is input: it is never followed through a link, and only a regular file
// with this one name is used (for the lock file, also one of this user's
// own or root's with other names). A file found there is never widened nor
// emptied: permissions are set on a file made here, and only narrowed on
// one found with this one name.
#pragma once

#include <string>

#include "platform/posix/file_descriptor.h"

namespace ombrel {

// Whom a file made here is for.
enum class SharedWith {
  // Whoever may read the folder reads it, whoever may write it writes it:
  // the folder's read and write bits (the log). A file found is used as it
  // is.
  kFolderReadersAndWriters,
  // Only those who may write the folder, to read and write: the owner, and
  // the group and others each where the folder lets that class write, the
  // group being the folder's own where its group may write (the lock file,
  // which anyone who may open it may lock). A file that cannot be given the
  // folder's group gets no group bits. Its access control list, and the
  // folder's, are read as the kernel checks them: a file of this user's own
  // found with this one name that gives a class or a named user or group
  // what the folder does not let them write, or gives a group that is not
  // the folder's anything, loses that and keeps the rest. A file of this
  // user's own or root's with another name too is used as it is, never
  // re-permissioned: it is only locked, and no other user can make such a
  // file (another user may give it a second name, where they may read and
  // write it); but one that lets anyone write it whom the folder does not
  // is refused (EMLINK), and so is another user's whose list does (EPERM),
  // as neither can be narrowed here.
  kFolderWritersOnly,
};

// Opens name (a plain name) in the folder open as folderFd with flags,
// making it first when missing; O_CREAT and O_TRUNC are never used as given.
// What is found under the name is opened and judged as OpenInFolder does
// (open_in_folder.h): never through a symbolic link, never waiting (should a
// FIFO have the name), and only a regular file with this one name, of
// whichever user, is used (but see kFolderWritersOnly); O_NONBLOCK stays
// only when flags ask for it, and O_APPEND is kept. The folder's own bits,
// which a file made here takes, are asked of folderFd. Invalid, with errno
// set, when the file cannot be opened or made, or when what has the name is
// refused:
//   ELOOP   a symbolic link;
//   EISDIR  a folder;
//   ENXIO   any other file that is not a regular file (a FIFO, a device, a
//           socket);
//   EMLINK  a regular file with more than one name (a hard link: another
//           name could be any file of a user who may write the folder),
//           but the lock file of this user's own or root's;
//   ENOENT  a file removed while it was opened;
//   EINVAL  name is no plain name.
// When refusal is given, it receives why in words for a refused name ("it is
// a symbolic link", ...), and is emptied otherwise.
FileDescriptor OpenSharedFile(int folderFd, const std::string& name, int flags, std::string* refusal = nullptr,
                              SharedWith with = SharedWith::kFolderReadersAndWriters);

// The same for path, a file in a folder named by its path (the log beside
// the program): that folder is opened as its path gives it, and the file in
// it as above.
FileDescriptor OpenSharedFile(const std::string& path, int flags, std::string* refusal = nullptr,
                              SharedWith with = SharedWith::kFolderReadersAndWriters);

}  // namespace ombrel
