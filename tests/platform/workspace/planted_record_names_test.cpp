// Anyone who may write a shared workspace may plant any number of names
// there that claim to be records, of any user, this one too, and any number
// of temporaries: each costs the step that lists the folder one look, and
// the step opens and keeps only the few its log names. These tests play a
// second user (nobody) against root's window, counting opens with inotify
// and the memory kept with the heap.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "platform/staging/stale_temporaries.h"
#include "platform/workspace/dead_steps.h"
#include "platform/workspace/record_file_name.h"
#include "platform/workspace/workspace_lock.h"
#include "support/another_user.h"
#include "support/heap_peak.h"
#include "support/recorded_file.h"
#include "support/stale_temporaries_by_path.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::RemoveStaleTemporaries;
using testing::kNobody;
using testing::TempDir;

// The lines the log names one by one, before "and N more".
constexpr std::size_t kTold = 16;

void Plant(const std::string& path, uid_t owner, mode_t mode = 0644) {
  const FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
  ASSERT_TRUE(fd) << path;
  ASSERT_EQ(::fchown(fd.get(), owner, owner), 0);
  ASSERT_EQ(::fchmod(fd.get(), mode), 0);
}

// The names in folder opened (by name) while call ran.
std::set<std::string> OpenedDuring(const std::string& folder, const std::function<void()>& call) {
  std::set<std::string> opened;
  const FileDescriptor watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  EXPECT_TRUE(watch);
  EXPECT_GE(::inotify_add_watch(watch.get(), folder.c_str(), IN_OPEN), 0);
  call();
  alignas(struct inotify_event) char events[64 * 1024];
  for (ssize_t got; (got = ::read(watch.get(), events, sizeof events)) > 0;) {
    for (char* at = events; at < events + got;) {
      const auto* event = reinterpret_cast<const struct inotify_event*>(at);
      EXPECT_EQ(event->mask & IN_Q_OVERFLOW, 0U);
      if (event->len != 0) opened.insert(event->name);
      at += sizeof(struct inotify_event) + event->len;
    }
  }
  return opened;
}

class PlantedNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    fs::create_directories(dir.File("XML"));
    ASSERT_EQ(::chmod(dir.File("XML").c_str(), 0777), 0);
  }

  const ClearedStep& Take() {
    lock = CreateFileWorkspaceLock(dir.str());
    EXPECT_EQ(lock->TryTake(), WorkspaceLockResult::kTaken);
    cleared = lock->Cleared().value_or(ClearedStep{});
    return cleared;
  }

  TempDir dir;
  std::unique_ptr<WorkspaceLock> lock;
  ClearedStep cleared;
};

// Names of this user's records under the second form, each planted by
// nobody as something no step of this user's wrote: the first few by name
// are opened and refused in the open's words, the rest only counted. This
// user's genuine record among them is cleared all the same.
TEST_F(PlantedNamesTest, NamesClaimingThisUserAreCountedUnopenedPastTheFewTold) {
  const uid_t self = ::geteuid();
  struct Kind {
    const char* what;
    std::function<void(const std::string&)> plant;
    const char* refusal;  // the open's words
    bool opened;          // whether the open of one told gets as far as the file
  };
  const std::vector<Kind> kinds = {
      {"nobody's file", [](const std::string& path) { Plant(path, kNobody); },
       "it belongs to another user (uid 65534)", true},
      {"nobody's FIFO",
       [](const std::string& path) {
         ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
         ASSERT_EQ(::lchown(path.c_str(), kNobody, kNobody), 0);
       },
       "it belongs to another user (uid 65534)", true},
      {"nobody's link to this user's file",
       [&](const std::string& path) {
         ASSERT_EQ(::symlink(dir.File("XML/mine.xml").c_str(), path.c_str()), 0);
         ASSERT_EQ(::lchown(path.c_str(), kNobody, kNobody), 0);
       },
       "it is a symbolic link", false},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    SetUp();
    Plant(dir.File("XML/mine.xml"), self);
    const std::string photo = dir.Write("XML/dead.xml", "the dead step's order");
    std::vector<std::string> planted;
    for (std::uint64_t digits = 1; digits <= 60; ++digits) {
      planted.push_back(RecordFileName(self, digits * 0x1111));
      kind.plant(dir.File(planted.back()));
    }
    std::sort(planted.begin(), planted.end());
    const std::string genuine = RecordFileName(self, 0xffffffffffffffff);
    dir.Write(genuine, EncodeRecord({testing::Holding("XML/dead.xml", "the dead step's order")}));

    const std::set<std::string> opened = OpenedDuring(dir.str(), [&] { Take(); });

    EXPECT_EQ(cleared.removed, std::vector<std::string>{photo});
    ASSERT_EQ(cleared.refused.size(), kTold + 1);
    for (std::size_t i = 0; i < kTold; ++i) EXPECT_EQ(cleared.refused[i], dir.File(planted[i]) + ": " + kind.refusal);
    EXPECT_EQ(cleared.refused.back(), "and " + std::to_string(planted.size() - kTold) + " more");
    std::set<std::string> openedPlanted;
    std::set_intersection(opened.begin(), opened.end(), planted.begin(), planted.end(),
                          std::inserter(openedPlanted, openedPlanted.end()));
    EXPECT_EQ(openedPlanted, kind.opened ? std::set<std::string>(planted.begin(), planted.begin() + kTold)
                                         : std::set<std::string>());
    EXPECT_TRUE(opened.count(genuine));
    EXPECT_TRUE(fs::exists(dir.File("XML/mine.xml")));
    lock.reset();
  }
}

// Names of records, this user's and another's, and temporaries, planted in
// any number, cost the step no memory each: ten times as many keep no more
// than a few hundred bytes more, and are all counted.
TEST_F(PlantedNamesTest, PlantedNamesKeepNoMemoryEach) {
  const uid_t self = ::geteuid();
  struct Planting {
    const char* what;
    std::function<void(const TempDir&, std::size_t)> plant;
    // Clears the folder; the count of what was refused or left.
    std::function<std::size_t(const TempDir&)> clear;
  };
  const auto records = [](const TempDir& folder) {
    auto taken = CreateFileWorkspaceLock(folder.str());
    EXPECT_EQ(taken->TryTake(), WorkspaceLockResult::kTaken);
    const ClearedStep step = taken->Cleared().value_or(ClearedStep{});
    EXPECT_EQ(step.refused.size(), kTold + 1);
    std::size_t count = step.refused.size() - 1;
    if (!step.refused.empty()) count += std::stoul(step.refused.back().substr(4));
    return count;
  };
  const std::vector<Planting> plantings = {
      {"names of this user's records",
       [&](const TempDir& folder, std::size_t names) {
         for (std::size_t i = 1; i <= names; ++i) Plant(folder.File(RecordFileName(self, i)), kNobody);
       },
       records},
      {"names of a third user's records",
       [&](const TempDir& folder, std::size_t names) {
         for (std::size_t i = 1; i <= names; ++i) Plant(folder.File(RecordFileName(1000, i)), kNobody);
       },
       records},
      {"temporaries",
       [&](const TempDir& folder, std::size_t names) {
         for (std::size_t i = 0; i < names; ++i) {
           std::string name = std::to_string(1000000 + i);
           name.replace(0, 1, ".ombrel-");
           Plant(folder.File(name), kNobody, 0600);
         }
       },
       [](const TempDir& folder) {
         std::size_t more = 0;
         const std::vector<LeftTemporary> left = RemoveStaleTemporaries(folder.str(), kTold, &more);
         EXPECT_EQ(left.size(), kTold);
         return left.size() + more;
       }},
  };
  for (const Planting& planting : plantings) {
    SCOPED_TRACE(planting.what);
    std::vector<std::size_t> peaks;
    for (const std::size_t names : {std::size_t{400}, std::size_t{4000}}) {
      const TempDir folder;
      ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
      planting.plant(folder, names);
      std::size_t counted = 0;
      const testing::HeapPeak heap;
      counted = planting.clear(folder);
      peaks.push_back(heap.bytes());
      EXPECT_EQ(counted, names);
    }
    // A name kept would be 40 bytes at the least.
    EXPECT_LT(peaks[1], peaks[0] + 3600 * 40 / 10) << peaks[0] << " bytes at the most for 400 names";
  }
}


// In a child of its own, looks at names (fstatat, not followed) fail as on
// a name gone since it was listed, then the workspace's dead steps are
// cleared. The child's exit status: 0 when it ran, 2 when looks cannot be
// made to fail here.
int ClearWithLooksFailing(const std::string& folder) {
  const pid_t child = ::fork();
  if (child == 0) {
    struct sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_newfstatat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, args[3])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AT_SYMLINK_NOFOLLOW, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOENT),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog program {};
    program.len = static_cast<unsigned short>(std::size(filter));
    program.filter = filter;
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
      ::_exit(2);
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ClearDeadSteps(fd, folder, ::geteuid());
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Names anyone can make go between the listing and the look at them, each
// claiming a user of its own: a name whose look failed is kept only among
// the few planted ones, and opened only among them, not one each as a
// record of a user of its own.
TEST_F(PlantedNamesTest, NamesGoneBeforeTheirLookAreKeptOnlyAmongTheFewTold) {
  std::vector<std::string> names;
  for (uid_t user = 2000; user < 2060; ++user) {
    names.push_back(RecordFileName(user));
    Plant(dir.File(names.back()), user);
  }
  std::sort(names.begin(), names.end());
  int ran = -1;
  const std::set<std::string> opened = OpenedDuring(dir.str(), [&] { ran = ClearWithLooksFailing(dir.str()); });
  if (ran == 2) GTEST_SKIP() << "no seccomp filter can be set here";
  ASSERT_EQ(ran, 0);
  std::set<std::string> openedNames;
  std::set_intersection(opened.begin(), opened.end(), names.begin(), names.end(),
                        std::inserter(openedNames, openedNames.end()));
  EXPECT_EQ(openedNames, std::set<std::string>(names.begin(), names.begin() + kTold));
}

}  // namespace
}  // namespace ombrel
