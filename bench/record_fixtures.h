// The folders the record-clearing figures clear: a workspace holding a
// record of this user's that a dead step seems to have left, or a folder
// holding a pending folder of this user's that no run holds. Each is made
// again before every clearing (a clearing removes what it may), and first
// checked against what the last clearing had to leave: a genuine record's
// files all gone, every file a hostile record names still there.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ombrel::bench {

// What clears a fixture.
enum class Clearing {
  kWorkspaceLock,     // taking a fresh lock of the workspace
  kStaleTemporaries,  // RemoveStaleTemporaries of the folder
};

// What a window does before its step, as clearing says: take the
// workspace's lock of folder (which clears what dead steps' records name),
// or clear the stale temporaries of folder, naming the first few it leaves.
// Throws std::runtime_error when the lock is not taken.
void ClearAsAWindow(Clearing clearing, const std::string& folder);

// The word that tells a child process clearing.
const char* HowWord(Clearing clearing);

struct RecordFixture {
  std::string folder;  // the workspace's, or the one the pending folder is in; no final "/"
  Clearing clearing = Clearing::kWorkspaceLock;
  // Makes what the clearing finds; from the second call on, first checks
  // what the last clearing left and throws std::runtime_error when it
  // removed too much or too little.
  std::function<void()> remake;
};

// A workspace whose XML/ holds files small documents, each named by the
// record as "XML/a<i>" with its size and CRC-32: all of them are removed.
RecordFixture GenuineWorkspaceRecord(const std::string& folder, std::size_t files);

// A workspace whose XML/ holds files small documents, each named by the
// record with its size and CRC-32 but spelled so that no two entries spell
// its folder alike ("XML//./a1", "./XML/./a2", an absolute path,
// "XML/../XML//a3"): none is a plain place, so none is removed.
RecordFixture SpelledWorkspaceRecord(const std::string& folder, std::size_t files);

// A workspace whose XML/ holds one file of bytes bytes, named by every one
// of entries entries with its size and a CRC-32 it does not have: it stays.
RecordFixture OneFileManyEntries(const std::string& folder, std::size_t entries, uint64_t bytes);

// A folder holding files documents of bytes bytes (2 KiB unless said) and
// a stale pending folder of this user's whose record claims each: all of
// them, and the pending folder, are removed.
RecordFixture GenuinePendingFolder(const std::string& folder, std::size_t files, std::size_t bytes = 2048);

// A folder holding a stale pending folder of this user's whose record is a
// sparse file of bytes bytes. Past the largest record the program writes it
// is refused unread, and the pending folder stays; within it, it is read
// (and, holding no entry, claims nothing) and the pending folder goes.
RecordFixture SparsePendingRecord(const std::string& folder, uint64_t bytes);

// Another user's dead step, seen by this user's window (which must be
// root's, to make that user's files): the record "Ombrel.<uid>.record" and
// every file below are owned by kAnotherUser, and the workspace's folders
// are that user's own, so the clearing may remove there what that user
// could have removed.
inline constexpr uid_t kAnotherUser = 65534;

// Whether this process may make files of kAnotherUser's.
bool CanActAsAnotherUser();

// A workspace whose XML/ holds files documents of bytes bytes, each named
// as a step names them (a GUID and ".xml"), and the other user's record
// naming each with its size and CRC-32: all of them are removed.
RecordFixture AnotherUsersGenuineRecord(const std::string& folder, std::size_t files, std::size_t bytes);

// A workspace whose XML/ holds files sparse files of bytes bytes, all holes,
// each recorded with its size and a CRC-32 it does not have: they stay.
RecordFixture AnotherUsersSparseFiles(const std::string& folder, std::size_t files, uint64_t bytes);

// The largest sparse file the file system under folder allows, up to most
// bytes: its size, probed on a file made and removed there.
uint64_t LargestSparseFile(const std::string& folder, uint64_t most);

// A workspace whose XML/ holds one sparse file of bytes bytes, all holes,
// recorded with its size and a CRC-32 it does not have: it stays.
RecordFixture AnotherUsersHugeFile(const std::string& folder, uint64_t bytes);

// A record of entries entries, each in a folder of its own 8 deep: the
// first seven, shared, are the other user's; the eighth, each entry's own,
// does not exist, as a record planted alone names it, or, with made, is
// the other user's too and holds the named file, empty and recorded with
// a CRC-32 it does not have. Nothing is removed.
RecordFixture AnotherUsersDeepEntries(const std::string& folder, std::size_t entries, bool made = false);

// A record of entries entries, the shortest the record holds: names of one
// to four letters in the workspace's own folder, of files that do not
// exist. Nothing is removed.
RecordFixture AnotherUsersShortestEntries(const std::string& folder, std::size_t entries);

// A record of entries entries, each naming a file behind "Gone", a
// symbolic link of the other user's to nowhere: each stays, and is counted.
RecordFixture AnotherUsersDanglingLink(const std::string& folder, std::size_t entries);

// The other user's genuine record, as AnotherUsersGenuineRecord makes it,
// beside names record file names of other users ("Ombrel.<uid>.record", a
// uid from 1 up for each), each a file of the other user's and so refused:
// the genuine record's files are removed, and every planted name stays.
RecordFixture AnotherUsersRecordAmongRefused(const std::string& folder, std::size_t names, std::size_t files,
                                             std::size_t bytes);

// A folder holding count temporaries of the other user's (empty files
// named as the program names them): all of them stay, and are counted.
RecordFixture AnotherUsersTemporaries(const std::string& folder, std::size_t count);

}  // namespace ombrel::bench
