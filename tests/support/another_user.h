// A second user of a shared folder, for tests that run as root: an action
// run in a child process that has become the user nobody (65534), as that
// user's own window or a planted file would act.
#pragma once

#include <functional>
#include <string>

// Skips the test, saying why, where it cannot act as another user on the
// folders it makes: not run as root, or the temporary folder out of that
// user's reach (a folder above it closed to others, as a home folder of mode
// 0700 is).
#define OMBREL_REQUIRE_ANOTHER_USER()                                                  \
  if (const std::string why = ::ombrel::testing::WhyNoActingAsAnotherUser(); !why.empty()) \
  GTEST_SKIP() << why

namespace ombrel::testing {

constexpr unsigned kNobody = 65534;

enum class AnotherUserResult {
  kDone,        // the action ran and returned true
  kFailed,      // it returned false, or the child died
  kCannotBecome,  // this process cannot become another user: the test skips
};

// Why a test cannot act as another user in the temporary folder; "" when it can.
std::string WhyNoActingAsAnotherUser();

// Runs action as nobody in a forked child and waits for it. Given a folder,
// the child enters it before it becomes nobody, so that the action reaches
// the files there by relative names though a folder above it is closed to
// others (a checkout in a home folder of mode 0700, say): as that user's
// own process working there would. A child that cannot enter it fails.
AnotherUserResult RunAsAnotherUser(const std::function<bool()>& action, const std::string& folder = "");

}  // namespace ombrel::testing
