// Points between two calls of a pending folder's maker, of a clean-up, of
// a record's clearing, of a move or of the door's walk of a link where a
// test steps in, to force an interleaving with
// another process that timing alone would seldom give, or makes a call fail
// as a disk that cannot be read would. Nothing happens there unless a test set a hook.
#pragma once

namespace ombrel {

enum class StagingPause {
  kFolderMade,   // a new pending folder made, before anything in it
  kNoLockFound,  // a clean-up found a pending folder without a lock file
  kRecordedNameLookedAt,  // a clearing looked at a name its record claims, before it opens it
  kRecordedFileRead,  // a clearing read a recorded file or a record, before it removes it
  kMovedFileLookedAt,  // a move looked at its source, before it moves it
  kLinksFolderHeld,    // the door held a folder on a link's way, before the next name
};

enum class StagingFault {
  kKeptMarkLookedAt,  // a clearing looks whether the names were marked kept
  kClaimLookedAt,     // a clearing looks at a name its record claims
  kFreeNameLookedAt,  // a maker looks whether a name is free, to claim it
};

using StagingPauseHook = void (*)(StagingPause);
// The errno the call at fails with; 0 for none.
using StagingFaultHook = int (*)(StagingFault);

// Sets the hook (nullptr: none), for this process.
void SetStagingPauseHook(StagingPauseHook hook);
void SetStagingFaultHook(StagingFaultHook hook);

// Calls the hook, if any, with at.
void PauseForTests(StagingPause at);
// The errno the fault hook makes the call at fail with; 0 without a hook.
int FaultForTests(StagingFault at);

}  // namespace ombrel
