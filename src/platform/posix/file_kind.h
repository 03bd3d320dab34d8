// What kind of file a mode says, in the words the log and the error boxes
// use when a shared name holds something other than what the program makes
// there.
#pragma once

#include <sys/types.h>

#include <string>

namespace ombrel {

// "file", "folder", "symbolic link", "FIFO", "socket" or "device".
std::string FileKindName(mode_t mode);

}  // namespace ombrel
