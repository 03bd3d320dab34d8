// The rule of every kind of file the program opens where another user may
// have put something under the name: one row a kind. A call site names its
// row; what a kind of file must be is decided here and nowhere else.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/posix/open_rule.h"
#include "platform/record/record_entry.h"

namespace ombrel::open_rules {

using enum OpenKind;
using enum OpenOwner;
using enum OpenAccess;
using enum SecondNames;
using enum Links;

inline constexpr uint64_t kAnySize = std::numeric_limits<uint64_t>::max();

// The largest alias file read: far above any real one (a few hundred lines
// of some 40 bytes), and with its bound on lines (AliasTable::kMaxLines)
// far below what would keep a window waiting or take much memory.
inline constexpr uint64_t kMaxAliasFileBytes = uint64_t{1} * 1024 * 1024;

inline constexpr uint64_t kMaxRecordFileBytes = static_cast<uint64_t>(kMaxRecordBytes);

//                                     kind     owner            access      max size             second names              links             non-blocking
// A folder of the step's, held for calls relative to it.
inline constexpr OpenRule kHeldFolder{kFolder, kAnyUser, kPathOnly, kAnySize, kAnyNames, kTrustedLinks, false};  // any names: a folder has no second name
// A folder opened to list its names, or reached on a recorded way.
inline constexpr OpenRule kListing{kFolder, kAnyUser, kRead, kAnySize, kAnyNames, kNoLinks, false};  // any names: a folder has no second name
// The workspace's lock file (its other names are judged where it is used).
inline constexpr OpenRule kLock{kFile, kAnyUser, kReadWrite, kAnySize, kAnyNames, kNoLinks, false};  // any names: judged where it is used
// The log beside the program, which every user who may write there adds to.
inline constexpr OpenRule kLog{kFile, kAnyUser, kWrite, kAnySize, kOneName, kNoLinks, false};
// This user's record, which the step rewrites.
inline constexpr OpenRule kThisUsersRecord{kFile, kThisUser, kReadWrite, kMaxRecordFileBytes, kOneName, kNoLinks, false};
// This user's record in a pending folder, only read.
inline constexpr OpenRule kPendingRecord{kFile, kThisUser, kRead, kMaxRecordFileBytes, kOneName, kNoLinks, false};
// Another user's record.
inline constexpr OpenRule kOtherUsersRecord{kFile, kAnyUser, kRead, kMaxRecordFileBytes, kOneName, kNoLinks, false};
// A file this user's record names (Within the size recorded).
inline constexpr OpenRule kThisUsersRecordedFile{kFile, kThisUser, kRead, kAnySize, kAnyNames, kNoLinks, false};  // any names: judged by the clearing
// A file another user's record names (Within the size recorded).
inline constexpr OpenRule kOtherUsersRecordedFile{kFile, kAnyUser, kRead, kAnySize, kOneName, kNoLinks, false};
// A file of this user's that the step staged or left itself (Within its size).
inline constexpr OpenRule kStagedFile{kFile, kThisUser, kRead, kAnySize, kAnyNames, kNoLinks, false};  // any names: in a folder of this user's only, or only compared
// A lock file of a pending folder, or a temporary, found and locked.
inline constexpr OpenRule kTakenLock{kFile, kAnyUser, kReadWrite, kAnySize, kAnyNames, kNoLinks, false};  // any names: only locked, never read
// Another user's lock or temporary, opened only to ask whether its maker
// still holds it.
inline constexpr OpenRule kProbedLock{kFile, kAnyUser, kRead, kAnySize, kAnyNames, kNoLinks, false};  // any names: only asked whether it is locked
// A photo of the order, anyone's: another user's in Pix/ is that folder's
// content.
inline constexpr OpenRule kPhoto{kFile, kAnyUser, kRead, kAnySize, kOneNameWhereOthersWrite, kTrustedLinks, false};
// A photo looked for by its name: its other names are judged when it is
// attached, so that the log says why it is not read.
inline constexpr OpenRule kPhotoLookedFor{kFile, kAnyUser, kRead, kAnySize, kAnyNames, kTrustedLinks, false};  // any names: judged when attached
// The envelope the user picked.
inline constexpr OpenRule kEnvelope{kFile, kAnyUser, kRead, kAnySize, kOneNameWhereOthersWrite, kTrustedLinks, false};
// The alias file, Alias/global.ali.
inline constexpr OpenRule kAliasFile{kFile, kAnyUser, kRead, kMaxAliasFileBytes, kOneNameWhereOthersWrite, kTrustedLinks, false};
// An order document, or another file the user names by its path.
inline constexpr OpenRule kOrderDocument{kFile, kAnyUser, kRead, kAnySize, kOneNameWhereOthersWrite, kTrustedLinks, false};
// A file or folder of this user's own, only looked at.
inline constexpr OpenRule kThisUsersName{kFile, kThisUser, kPathOnly, kAnySize, kAnyNames, kNoLinks, false};  // any names: never read

}  // namespace ombrel::open_rules
