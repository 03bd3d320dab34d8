// The names a folder holds: the one directory-listing loop of the program.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel {

// The names in the folder open as fd (files, folders and anything else), "."
// and ".." left out, in no particular order, read from its start; none when
// it cannot be listed. fd stays open and its own position is not moved.
std::vector<std::string> FolderNames(int fd);

// Gives visit each name of the folder open as fd, as FolderNames(fd) lists
// them, one at a time and keeping none: anyone who may write a folder may
// put any number of names in it, and a caller keeps only those it acts on.
// A name is valid only during its call, and its data() ends in a NUL, for
// calls that take a C string. False when the folder cannot be
// listed. What visit raises ends the listing and is raised on.
bool VisitFolderNames(int fd, const std::function<void(std::string_view name)>& visit);

}  // namespace ombrel
