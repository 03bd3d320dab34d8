// The user an appraiser is: not root. Tests of trust by place run their
// checks as root and again as such a user, since some rules read
// differently for one who is not root (whose links and folders count as
// this user's, what a sticky folder's owner may do, what cannot be read).
// The files are laid as root, as ever, then given to that user, and the
// checks run in a forked child that has become that user for good.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "support/scoped_env.h"

namespace ombrel::testing {

// Neither root nor nobody (the other user, kNobody, the tests already use),
// and a group of its own that no one else is in.
constexpr uid_t kOrdinaryUser = 4321;
constexpr gid_t kOrdinaryGroup = 4321;

// Who runs a test's checks.
enum class RunsAs { kRoot, kOrdinaryUser };

std::ostream& operator<<(std::ostream& out, RunsAs runsAs);

// The uid the checks run as.
uid_t UidOf(RunsAs runsAs);

// Why a test cannot run its checks as runsAs: not run as root, or no
// temporary folder the ordinary user can reach. "" when it can.
std::string WhyNotRunAs(RunsAs runsAs);

// Points the temporary folder at one the ordinary user can reach, for a
// test whose parameter runs it as that user, from its making to its end:
// the system's own when that user reaches it, else /tmp (the build folder
// may lie in a home folder closed to others). Made before the test's
// TempDir: a member declared before it, or a base listed first.
class ReachableTemporaryFolder {
 public:
  ReachableTemporaryFolder();

 private:
  std::optional<ScopedEnv> tmpdir_;
};

// Gives every name under folder, and folder itself, that root owns to the
// ordinary user (and root's group to that user's group), links not
// followed; another user's names stay theirs. For root, does nothing.
void GiveRootsNames(RunsAs runsAs, const std::string& folder);

// Runs checks as runsAs: here as root; as the ordinary user in a forked
// child that has dropped every group and set its real, effective and saved
// ids to that user's, so nothing of root's is left to it. The child's
// failures are this test's, each with its place and message.
void RunChecksAs(RunsAs runsAs, const std::function<void()>& checks);

}  // namespace ombrel::testing
