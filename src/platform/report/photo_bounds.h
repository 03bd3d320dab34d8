// How large the photos of one report may be. A photo is a regular file of at
// most kMaxPhotoBytes (far above any camera's JPEG), and the photos of one
// report together take at most kMaxReportPhotoBytes: a file of any size put
// under a photo's name in a shared picture folder is never read into a
// report, nor a report written without end. A photo past either bound is
// treated as one that cannot be read, and the log names it with its size.
#pragma once

#include <cstdint>

namespace ombrel {

inline constexpr uint64_t kMaxPhotoBytes = uint64_t{64} * 1024 * 1024;
inline constexpr uint64_t kMaxReportPhotoBytes = uint64_t{1024} * 1024 * 1024;

}  // namespace ombrel
