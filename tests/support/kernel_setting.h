// A kernel setting under /proc/sys (fs.protected_hardlinks, say) set for
// one test and put back, however the test ends. The setting is the whole
// machine's, so it is held under a lock on its file from setting to putting
// back: two test programs that set it at once take turns, rather than one
// putting back the value the other set. A child of the test's keeps the
// old value and puts it back once the test lets go of it or dies, killed
// by a timeout too: a machine is never left with the setting changed.
#pragma once

#include <sys/types.h>

#include <string>

namespace ombrel::testing {

class KernelSetting {
 public:
  // Sets the setting whose file is path to value, where this process may.
  KernelSetting(std::string path, const std::string& value);
  ~KernelSetting();
  KernelSetting(const KernelSetting&) = delete;
  KernelSetting& operator=(const KernelSetting&) = delete;

  // Why the setting could not be set, for a skipped test; "" when it is set.
  const std::string& WhyNotSet() const { return why_; }

 private:
  // Puts the setting back, through its keeper, and closes what it holds.
  void LetGo();

  std::string path_;
  int fd_ = -1;
  int keeping_ = -1;  // the pipe whose end tells the keeper to put it back
  pid_t keeper_ = -1;  // the keeper
  std::string before_;  // its value, to put back
  std::string why_;
};

}  // namespace ombrel::testing
