// The names of a folder that a caller picks, each with what one look at it
// gives: for folders anyone may fill with names (record names, temporaries),
// where each name the caller picks costs that one look, and nothing more.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <string_view>

namespace ombrel {

// Gives visit, in the order the folder open as fd lists them, each name that
// picked takes, with what fstatat gives for it, not followed: the status, or
// nullptr when the name could not be looked at (gone since it was listed).
// The looks are made a batch of names at a time, a full batch by several
// threads at once while the calling thread lists the next: a look is a
// lookup in the kernel's caches that misses them for nearly every name of
// a large folder, and a folder of a million names would otherwise keep a
// window waiting seconds. The threads are started at the first full batch
// and kept until the folder is listed. What the names cost in memory is two
// batches', however many the folder holds. A name and its
// status are valid only during its call, and the name's data() ends in a
// NUL. False when the folder cannot be listed. What picked or visit raises
// ends the listing and is raised on.
bool VisitNamesLookedAt(int fd, const std::function<bool(std::string_view name)>& picked,
                        const std::function<void(std::string_view name, const struct stat* status)>& visit);

}  // namespace ombrel
