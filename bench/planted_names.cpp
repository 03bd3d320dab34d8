/*
 * Plants many names in one folder as kAnotherUser's, for benchmarks run as root. PlantNames makes
 * the folder and opens it to everyone. It then shares the indices among kPlantingThreads threads,
 * each calling PlantOne for every fourth index from its own start. PlantOne makes either an empty
 * folder or a new file holding the given text, then hands it to kAnotherUser. The first failure
 * stops the threads and is rethrown after all have joined. SixLetters and Thousands build names
 * and counts for the figures' texts.
 */
#include "planted_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "record_fixtures.h"

namespace ombrel::bench {

namespace {

// Making a million names one at a time takes most of a minute: a few
// threads make them together.
constexpr std::size_t kPlantingThreads = 4;

void PlantOne(const std::string& path, Planted what, const std::string& held) {
  if (what == Planted::kFolder) {
    // mkdir fails on a name that already exists, so each planted folder is new; lchown gives the
    // name itself, not what a link would point to.
    if (::mkdir(path.c_str(), 0755) != 0 || ::lchown(path.c_str(), kAnotherUser, kAnotherUser) != 0) {
      throw std::runtime_error("cannot make " + path + " another user's folder");
    }
    return;
  }
  // O_EXCL makes an existing name an error rather than a file that is reused.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot make " + path);
  // An empty held writes nothing and counts as written; a short write counts as failed. Both
  // results are kept so that the descriptor is closed before either error is thrown.
  const bool written = held.empty() || ::write(fd, held.data(), held.size()) == static_cast<ssize_t>(held.size());
  const bool given = ::fchown(fd, kAnotherUser, kAnotherUser) == 0;
  ::close(fd);
  if (!written) throw std::runtime_error("cannot write " + path);
  if (!given) throw std::runtime_error("cannot give " + path + " to user " + std::to_string(kAnotherUser));
}

}  // namespace

void PlantNames(const std::string& folder, std::size_t names, const std::function<std::string(std::size_t)>& name,
                Planted what, const std::function<std::string(std::size_t)>& held) {
  std::filesystem::create_directories(folder);
  ::chmod(folder.c_str(), 0777);
  std::atomic<bool> failed{false};
  std::exception_ptr failure;
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < kPlantingThreads; ++t) {
    threads.emplace_back([&, t] {
      try {
        // Thread t takes t, t + 4, t + 8 and so on: with 10 names, thread 1 makes 1, 5 and 9. Each
        // thread stops at its next name once any thread has failed.
        for (std::size_t i = t; i < names && !failed; i += kPlantingThreads) {
          PlantOne(folder + "/" + name(i), what, held ? held(i) : std::string());
        }
      } catch (...) {
        // exchange lets only the first failing thread store its exception, so failure is written
        // once; it is read only after every join.
        if (!failed.exchange(true)) failure = std::current_exception();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  if (failure) std::rethrow_exception(failure);
  // syncfs flushes the file system holding folder, so the timings that follow do not pay for
  // writing the planted names back.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::syncfs(fd);
    ::close(fd);
  }
}

std::string SixLetters(std::size_t i) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name(6, 'A');
  // Base 62, filling from the last letter backwards: i = 63 gives 63 % 62 = 1, 'B', then 1 % 62 =
  // 1, 'B', then zeros, so "AAAABB".
  for (std::size_t at = 6; at-- > 0; i /= sizeof kLetters - 1) name[at] = kLetters[i % (sizeof kLetters - 1)];
  return name;
}

std::string Thousands(std::size_t count) {
  std::string digits = std::to_string(count);
  // A comma every three digits from the right: 1234567 gives 1,234,567.
  for (std::size_t at = digits.size(); at > 3;) digits.insert(at -= 3, ",");
  return digits;
}

}  // namespace ombrel::bench
