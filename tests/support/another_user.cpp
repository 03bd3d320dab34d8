/*
 * Runs an action as the user nobody in a forked child and turns the child's exit code into a
 * result. 0 means done and 2 means it could not become nobody. Anything else fails: the action's
 * false, a failed chdir, or death by a signal. WhyNoActingAsAnotherUser uses this once on the
 * temporary folder to tell tests why to skip.
 */
#include "support/another_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace ombrel::testing {

AnotherUserResult RunAsAnotherUser(const std::function<bool()>& action, const std::string& folder) {
  if (::geteuid() != 0) return AnotherUserResult::kCannotBecome;
  const pid_t child = ::fork();
  if (child < 0) return AnotherUserResult::kFailed;
  // Groups and gid are dropped before uid, because once the uid is nobody the process may no
  // longer change them.
  if (child == 0) {
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(1);
    // Without root's supplementary groups, which would let nobody into
    // folders of the root group.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(action() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return AnotherUserResult::kFailed;
  switch (WEXITSTATUS(status)) {
    case 0: return AnotherUserResult::kDone;
    case 2: return AnotherUserResult::kCannotBecome;
    default: return AnotherUserResult::kFailed;
  }
}

std::string WhyNoActingAsAnotherUser() {
  // Asked once: neither changes while the tests run.
  static const std::string why = [] {
    if (::geteuid() != 0) return std::string("needs root, to act as another user");
    const std::string temporary = std::filesystem::temp_directory_path().string();
    // A kFailed here means nobody could not search the temporary folder.
    switch (RunAsAnotherUser([&] { return ::access(temporary.c_str(), X_OK) == 0; })) {
      case AnotherUserResult::kDone: return std::string();
      case AnotherUserResult::kCannotBecome: return std::string("cannot become another user");
      case AnotherUserResult::kFailed: break;
    }
    return "the user nobody cannot reach " + temporary + " (a folder above it is closed to others)";
  }();
  return why;
}

}  // namespace ombrel::testing
