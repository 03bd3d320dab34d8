// One envelope step at a time in a workspace: the order program's folder,
// whose XML/ and Pix/ every window on it shares. A step holds the lock on a
// file in that folder, Ombrel.lock, from the envelope's unpacking to its last
// clean-up; a second window is told the lock is held and tries again when
// its user asks.
//
// The order program's folder is opened once, by the first try to take the
// lock: the lock file, the records and the step's folders (step_folders.h)
// are all opened from that descriptor, never by the folder's path again, so
// a folder renamed or swapped meanwhile changes nothing the step reaches.
//
// The lock is held through a descriptor (see file_lock.h), so a window that
// ends or dies lets go at once, on NFS, FUSE and local disks alike. The file
// is never deleted: a deleted lock file would let a window that opened the
// old file and one that created a new one both hold "the" lock. It is made
// for those who may write the folder alone, so every one of them can lock
// it and no one else can open it to hold it; it holds nothing. Whatever
// stands under its name that is no lock file stops the step, whoever's it
// is, as does anything else another user can bring about that keeps this
// window from the lock or from its record: a step of this user's would run
// unlocked and unrecorded while it stays. This user's or root's lock file
// that another user gave a second name is still the lock.
//
// Each user's steps record the files they are about to name in a record of
// that user's own beside it (record_file_name.h): names inside the workspace,
// each with the size and CRC-32 it will hold, written before the step names
// any; a step that finishes empties it (step_record_writer.h). A record
// found by the next holder is a dead step's, as a database's hot journal
// is: taking the lock first clears what the records list, each only as far
// as its writer could have (dead_steps.h).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors/error.h"
#include "platform/record/record_entry.h"
#include "platform/staging/stale_temporaries.h"

namespace ombrel {

class StepFolders;

// The lock file's name in the order program's folder.
inline constexpr const char* kWorkspaceLockFileName = "Ombrel.lock";

enum class WorkspaceLockResult {
  kTaken,        // this object holds the lock now
  kHeld,         // another window holds it
  kUnavailable,  // the lock file cannot be created, opened or locked; Failure() says why
  kRefused,      // what another user can bring about keeps the lock or the record from this window (what
                 // stands under the lock file's name, no room for it): Failure() names it
};

// The picture folder inside the workspace, where a report looks for
// photos.
inline constexpr const char* kPictureFolder = "Pix/";

// What taking the lock cleared of steps that did not finish, for the log,
// which names a few files of each kind per record and counts the rest.
struct ClearedStep {
  // Files removed, folder and name: the first few of each record; and how
  // many more were removed.
  std::vector<std::string> removed;
  std::size_t moreRemoved = 0;
  // The folders of what was removed and of what stays, each once: the first
  // few; and how many more.
  std::vector<std::string> folders;
  std::size_t moreFolders = 0;
  // How many recorded files stay (they could not be removed or looked at):
  // this user's stay recorded for a later step.
  std::size_t left = 0;
  // Why the first of them stays.
  std::optional<Error> failure;
  // Each record that was not read, and why: "<path>: <why>"; past the
  // first few, one "and N more".
  std::vector<std::string> refused;
  // The files another user's unfinished step left that stay (this window
  // could not remove them, or that user could not have): the first few of
  // each record, and how many more.
  std::vector<std::string> othersLeft;
  std::size_t moreOthersLeft = 0;
  // The names of all of them in the picture folder: no report of this
  // window may take one of them.
  std::vector<std::string> othersPictures;
  // False when this user's steps cannot be recorded here (refused names
  // why): a step that ends early leaves its files until removed by hand.
  bool recording = true;
  // The record's first name holds something that is no record of this
  // user's: what and whose it is, and where this user's steps are
  // recorded instead; "" when it does not.
  std::string recordNameTaken;
};

// What a step's Record did not do, for the log.
struct RecordNotes {
  // The folders whose names were not recorded: not inside the workspace's
  // folder, or reached only through a symbolic link. A step killed there
  // leaves its files until they are removed by hand.
  std::vector<std::string> outside;
  // The names were not recorded at all: the record would have held more
  // than a step's record may (record_entry.h).
  bool full = false;
  // Another user's temporaries in the step's folders, left alone: the
  // first few, and how many more.
  std::vector<LeftTemporary> leftAlone;
  std::size_t moreLeftAlone = 0;
};

class WorkspaceLock {
 public:
  // Lets go of the lock when this object holds it; a record not forgotten
  // stays for the next holder.
  virtual ~WorkspaceLock() = default;
  // Tries to take the lock once, without waiting. Once taken, it stays taken
  // and a further call says so. On taking it, clears what the records of
  // steps that did not finish list and keeps in this user's record only
  // what could not be removed. Never raises.
  virtual WorkspaceLockResult TryTake() = 0;
  // Why the last TryTake gave kUnavailable or kRefused, naming the lock
  // file.
  virtual std::optional<Error> Failure() const = 0;
  // What the last TryTake cleared of steps that did not finish, and which
  // records it refused; nothing when there was nothing to tell. A try that
  // gave kRefused may have cleared before it was refused.
  virtual std::optional<ClearedStep> Cleared() const = 0;
  // The order program's folder, open since the first TryTake (for calls
  // relative to it), or -1 when it could not be opened; this object keeps
  // it open. The step holds its folders from it.
  virtual int Folder() const = 0;
  // Adds files (each a folder and a plain name, as the window spells them)
  // to this user's record in one write, before the step names any of them:
  // each that is inside the workspace and free now, once, looked for in the
  // folder folders holds under that spelling, where the step will give it.
  // First clears the stale temporaries this user left in those of their
  // folders that are in pendingIn, spelt the same way: the folders where the
  // step's own pending files will be, where a killed run of the user's may
  // have left its own (a pending folder holding a name this step needs).
  // Raises the error that says why it cannot, leaving the record as it was;
  // among them, a folder of the workspace reached through another user's
  // symbolic link, and one moved or replaced since the step held it. Does nothing while the lock is not held or nothing can be
  // recorded.
  virtual RecordNotes Record(const std::vector<RecordedFile>& files, const std::vector<std::string>& pendingIn,
                             const StepFolders& folders) = 0;
  // The step has removed every file it recorded, or named none: the record
  // is emptied. Never raises; a record that cannot be emptied lists only
  // names that are gone. Nothing is listed: what the step's pending files
  // left behind (a pending folder that a FUSE mount lets go of a moment
  // after close) goes at the next step's start.
  virtual void Forget() = 0;
};

// The lock of the workspace whose folder is folder ("" or ending in "/"),
// through the lock file in it. Nothing is opened or created before TryTake.
std::unique_ptr<WorkspaceLock> CreateFileWorkspaceLock(const std::string& folder);

}  // namespace ombrel
