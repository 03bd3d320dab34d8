// A file this process has just made in another folder for a file it stands
// for (a document unpacked from an envelope, a copy of a file moved to
// another file system) is given no more than that file, whatever its folder
// gives new files: the entries of a default access control list, which the
// file inherits as its own list, or a group of the folder's own (a
// set-group-ID folder).
#pragma once

#include <sys/stat.h>

namespace ombrel {

// Narrows the file open as fd, one this process made, to like: its access
// control list goes, its permission bits keep only what like's give too,
// and its group's go where its group is not like's. It is never widened.
// 0, or the errno of a failure to remove the list or to look at the file; a
// file system that keeps no lists or no modes (FAT) leaves every file what
// it gives them all.
int MakeNoWiderThan(int fd, const struct stat& like);

}  // namespace ombrel
