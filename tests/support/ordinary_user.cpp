/*
 * Lets a test run its checks as a fixed uid that is not root. WhyNotRunAs tells whether this is
 * possible. ReachableTemporaryFolder points TMPDIR at a folder that uid can pass through, and
 * GiveRootsNames hands root's files under a test folder to that uid. RunChecksAs runs the checks
 * in a forked child that drops root for good. The child sends its failures back through a pipe as
 * text, and the parent records them as failures of the test.
 */
#include "support/ordinary_user.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace ombrel::testing {

namespace {

namespace fs = std::filesystem;

// Becomes the ordinary user for good: no group of root's, and no saved id
// that could take root back.
bool BecomeTheOrdinaryUser() {
  // The order matters: groups and gids are set while still root, because once the uid is dropped,
  // setgroups and setresgid would be refused.
  return ::setgroups(0, nullptr) == 0 && ::setresgid(kOrdinaryGroup, kOrdinaryGroup, kOrdinaryGroup) == 0 &&
         ::setresuid(kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) == 0;
}

// Whether the ordinary user may pass through folder and every folder above
// it.
bool Reaches(const std::string& folder) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  // The child exits 0 only if it became the user and has search permission on folder, which path
  // resolution needs on every folder above it too.
  if (child == 0) ::_exit(BecomeTheOrdinaryUser() && ::access(folder.c_str(), X_OK) == 0 ? 0 : 1);
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The temporary folder the ordinary user's tests use; "" when there is none
// that user reaches. Asked once: it does not change while the tests run.
const std::string& ReachableBase() {
  static const std::string base = [] {
    // A process that is not root cannot become the user, so there is no base.
    if (::geteuid() != 0) return std::string();
    // The system's temporary folder is tried first, then /tmp; the first one the user reaches
    // wins.
    for (const std::string& folder : {fs::temp_directory_path().string(), std::string("/tmp")}) {
      if (Reaches(folder)) return folder;
    }
    return std::string();
  }();
  return base;
}

// The failures this test has recorded from the first-th on, one a line with
// its place.
std::string FailuresFrom(int first) {
  // Reads only the parts from first on, so the child reports just the failures its checks added.
  const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  std::string failures;
  for (int i = first; i < result->total_part_count(); ++i) {
    const ::testing::TestPartResult& part = result->GetTestPartResult(i);
    if (!part.failed()) continue;
    failures += std::string(part.file_name() ? part.file_name() : "?") + ":" + std::to_string(part.line_number()) +
                ": " + part.message() + "\n";
  }
  return failures;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, RunsAs runsAs) {
  return out << (runsAs == RunsAs::kRoot ? "Root" : "OrdinaryUser");
}

// For root, this is the effective uid of the running process.
uid_t UidOf(RunsAs runsAs) { return runsAs == RunsAs::kRoot ? ::geteuid() : kOrdinaryUser; }

std::string WhyNotRunAs(RunsAs runsAs) {
  if (runsAs == RunsAs::kRoot) return "";
  if (::geteuid() != 0) return "needs root, to become an ordinary user";
  if (ReachableBase().empty()) {
    return "the ordinary user (uid " + std::to_string(kOrdinaryUser) + ") reaches neither " +
           fs::temp_directory_path().string() + " nor /tmp";
  }
  return "";
}

ReachableTemporaryFolder::ReachableTemporaryFolder() {
  const RunsAs runsAs = ::testing::WithParamInterface<RunsAs>::GetParam();
  // TMPDIR is changed only for the ordinary-user parameter, and only when a reachable base exists.
  if (runsAs == RunsAs::kOrdinaryUser && !ReachableBase().empty()) tmpdir_.emplace("TMPDIR", ReachableBase());
}

void GiveRootsNames(RunsAs runsAs, const std::string& folder) {
  if (runsAs == RunsAs::kRoot) return;
  const auto give = [](const fs::path& path) {
    struct stat status {};
    // Names that are not root's are skipped, and so are names that cannot be lstat'd.
    if (::lstat(path.c_str(), &status) != 0 || status.st_uid != 0) return;
    // A gid of -1 leaves the group unchanged, so only root's group is changed to the user's.
    const gid_t group = status.st_gid == 0 ? kOrdinaryGroup : static_cast<gid_t>(-1);
    EXPECT_EQ(::lchown(path.c_str(), kOrdinaryUser, group), 0) << path;
  };
  give(folder);
  std::error_code ec;
  // increment(ec) ends the loop on an error instead of throwing, and the error is then reported
  // below the loop.
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    give(it->path());
  }
  EXPECT_FALSE(ec) << folder << ": " << ec.message();
}

void RunChecksAs(RunsAs runsAs, const std::function<void()>& checks) {
  // As root, the checks run in this process and report their failures directly.
  if (runsAs == RunsAs::kRoot) return checks();
  int failures[2];
  ASSERT_EQ(::pipe2(failures, O_CLOEXEC), 0);
  // Taken before the fork, so the child reports only what its checks add.
  const int first = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  // Flushed so that buffered output is not written twice, once by each process.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(failures[0]);
    // The parent tells each failure, once.
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    // The child's result printer is removed, so each failure is printed once, by the parent.
    delete listeners.Release(listeners.default_result_printer());
    // Stays as this message when becoming the user fails; otherwise it is replaced by the list of
    // failures.
    std::string told = "cannot become uid " + std::to_string(kOrdinaryUser) + "\n";
    if (BecomeTheOrdinaryUser()) {
      checks();
      told = FailuresFrom(first);
    }
    // Loops over partial writes and stops at the first error.
    for (std::size_t at = 0; at < told.size();) {
      const ssize_t n = ::write(failures[1], told.data() + at, told.size() - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    ::_exit(told.empty() ? 0 : 1);
  }
  ::close(failures[1]);
  std::string told;
  char buffer[4096];
  // Reads until end of file, which can only come once the parent's copy of the write end is
  // closed, as it is just above.
  for (ssize_t n; (n = ::read(failures[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) told.append(buffer, static_cast<std::size_t>(n));
    if (n < 0 && errno != EINTR) break;
  }
  ::close(failures[0]);
  // Checked only after the pipe is drained and closed: if the fork failed, the read saw end of
  // file at once.
  ASSERT_GT(child, 0) << "cannot fork";
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal is reported together with whatever it managed to tell.
  if (!WIFEXITED(status)) {
    ADD_FAILURE() << "the checks as uid " << kOrdinaryUser << " died (signal " << WTERMSIG(status) << ")\n" << told;
  } else if (WEXITSTATUS(status) != 0 || !told.empty()) {
    ADD_FAILURE() << "as uid " << kOrdinaryUser << ":\n" << told;
  }
}

}  // namespace ombrel::testing
