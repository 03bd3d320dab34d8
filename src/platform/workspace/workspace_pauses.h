// Points between two calls of taking the workspace's lock where a test steps
// in, to force an interleaving with another process that timing alone would
// seldom give. Nothing happens there unless a test set a hook.
#pragma once

namespace ombrel {

enum class WorkspacePause {
  kExtraRecordRead,  // an extra empty record of this user's read, before it goes
};

using WorkspacePauseHook = void (*)(WorkspacePause);

// Sets the hook (nullptr: none), for this process.
void SetWorkspacePauseHook(WorkspacePauseHook hook);

// Calls the hook, if any, with at.
void PauseForTests(WorkspacePause at);

}  // namespace ombrel
