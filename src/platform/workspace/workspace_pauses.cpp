/*
 * Keeps one process-wide hook, unset until a test sets it, that PauseForTests calls at each pause
 * point.
 */
#include "platform/workspace/workspace_pauses.h"

namespace ombrel {

namespace {

WorkspacePauseHook pauseHook = nullptr;

}  // namespace

void SetWorkspacePauseHook(WorkspacePauseHook hook) { pauseHook = hook; }

void PauseForTests(WorkspacePause at) {
  if (pauseHook != nullptr) pauseHook(at);
}

}  // namespace ombrel
