// Telling one file from another while both are held open, by what the file
// system says of them (device and inode): FUSE mounts change inode numbers
// a file keeps on a local disk once it is no longer held.
#pragma once

#include <sys/stat.h>

#include <string>

namespace ombrel {

// Whether both describe one file (device and inode). Only for files held
// open while they are compared: a FUSE mount may give a file it has
// forgotten a new number, or two names of one file two numbers.
bool SameFile(const struct stat& a, const struct stat& b);

// Whether name in the folder open as folderFd (not followed through a
// symbolic link) is still the file open as fd.
bool NamesOpenFile(int folderFd, const std::string& name, int fd);

}  // namespace ombrel
