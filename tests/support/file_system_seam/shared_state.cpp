#include "shared_state.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "real_calls.h"
#include "seam_settings.h"

namespace seam {

namespace {

constexpr int kProcesses = 1024;
constexpr int kPins = 4096;
constexpr int kHidden = 256;
constexpr int kLateLinks = 256;
constexpr uint64_t kNames = uint64_t{1} << 16;
// Numbers the seam gives lie above any a disk gives here, so that a given
// number never equals the disk's number of another file.
constexpr int kGivenShift = 40;
constexpr uint64_t kFree = 0;
constexpr uint64_t kUsedBefore = 1;

// A process of the test: its number, and when it started, for a number is
// given again once its process is gone (after 32768 of them, on many
// systems), maybe to another user's process whose descriptors cannot be read.
struct Process {
  pid_t pid;
  unsigned long long started;
};

struct Pin {
  dev_t device;
  ino_t inode;
  ino_t number;
};

struct HiddenFile {
  dev_t device;
  ino_t inode;
  char path[PATH_MAX];
};

struct LateLinks {
  dev_t device;
  ino_t inode;
  nlink_t links;
};

struct NameSlot {
  uint64_t hash;
  ino_t number;
};

// Lives in memory mapped shared before the test forks its first child, so
// the test and every child it forks see one.
struct State {
  pthread_mutex_t mutex;
  uint64_t forgotten;
  uint64_t namesGiven;
  int processCount;
  Process processes[kProcesses];
  int pinCount;
  Pin pins[kPins];
  int hiddenCount;
  HiddenFile hidden[kHidden];
  int lateCount;
  LateLinks late[kLateLinks];
  uint64_t slotsTaken;
  NameSlot names[kNames];
};

State* state = nullptr;

// The state's lock; one whose holder was killed is taken over as it is.
class Locked {
 public:
  Locked() {
    if (pthread_mutex_lock(&state->mutex) == EOWNERDEAD) pthread_mutex_consistent(&state->mutex);
  }
  ~Locked() { pthread_mutex_unlock(&state->mutex); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
};

// When the process numbered pid started, in the kernel's ticks since boot;
// 0 when there is no such process.
unsigned long long StartOf(pid_t pid) {
  char name[64];
  snprintf(name, sizeof name, "/proc/%d/stat", static_cast<int>(pid));
  static const auto realOpen = Real<int (*)(const char*, int, ...)>("open");
  static const auto realClose = Real<int (*)(int)>("close");
  const int fd = realOpen(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[1024];
  const ssize_t n = read(fd, text, sizeof text - 1);
  realClose(fd);
  if (n <= 0) return 0;
  text[n] = '\0';
  // The command's name, in parentheses, may hold spaces and parentheses of
  // its own: the fields are counted from the last ')'. The start time is the
  // 22nd field, the 20th after it.
  const char* field = strrchr(text, ')');
  for (int i = 0; field != nullptr && i < 20; ++i) field = strchr(field + 1, ' ');
  return field == nullptr ? 0 : strtoull(field + 1, nullptr, 10);
}

// Whether the process is still the one the test registered.
bool Lives(const Process& process) {
  const unsigned long long started = StartOf(process.pid);
  return started != 0 && started == process.started;
}

void Register(pid_t pid) {
  if (state == nullptr) return;
  const Process process{pid, StartOf(pid)};
  Locked locked;
  if (state->processCount == kProcesses) {
    int kept = 0;
    for (int i = 0; i < state->processCount; ++i) {
      if (Lives(state->processes[i])) state->processes[kept++] = state->processes[i];
    }
    state->processCount = kept;
  }
  if (state->processCount < kProcesses) state->processes[state->processCount++] = process;
}

void RegisterChild() { Register(getpid()); }

__attribute__((constructor)) void Start() {
  void* memory = mmap(nullptr, sizeof(State), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return;
  state = static_cast<State*>(memory);
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
  pthread_mutex_init(&state->mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
  state->processes[state->processCount++] = Process{getpid(), StartOf(getpid())};
  pthread_atfork(nullptr, nullptr, RegisterChild);
}

// Calls visit(status, name) for each descriptor that a process of this test
// holds open on a file under the root, but descriptor except of this one.
// Processes that are gone, their numbers given again or not, are dropped
// from the list. False when the descriptors of a process could not all be
// read: those it holds are not visited.
template <typename Visit>
bool ForEachHeld(int except, Visit visit) {
  const pid_t self = getpid();
  bool complete = true;
  int kept = 0;
  for (int i = 0; i < state->processCount; ++i) {
    const Process process = state->processes[i];
    const pid_t pid = process.pid;
    if (!Lives(process)) continue;
    char folderName[64];
    snprintf(folderName, sizeof folderName, "/proc/%d/fd", static_cast<int>(pid));
    // The C library's own: a listing the seam counts is one under its root.
    static const auto realOpendir = Real<DIR* (*)(const char*)>("opendir");
    DIR* folder = realOpendir(folderName);
    // Only a process that is gone is forgotten: one whose descriptors cannot
    // be read from here (from a child that became another user, or with no
    // descriptor left to read them by) still holds what it holds.
    if (folder == nullptr && errno == ENOENT) continue;
    state->processes[kept++] = process;
    if (folder == nullptr) {
      complete = false;
      continue;
    }
    while (const dirent* entry = readdir(folder)) {
      if (entry->d_name[0] == '.') continue;
      const int fd = atoi(entry->d_name);
      if (pid == self && (fd == except || fd == dirfd(folder))) continue;
      const std::string link = std::string(folderName) + "/" + entry->d_name;
      char target[PATH_MAX];
      const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
      if (n <= 0) continue;
      std::string name(target, static_cast<size_t>(n));
      constexpr char kDeleted[] = " (deleted)";
      if (name.size() > sizeof kDeleted - 1 &&
          name.compare(name.size() - (sizeof kDeleted - 1), std::string::npos, kDeleted) == 0) {
        name.resize(name.size() - (sizeof kDeleted - 1));
      }
      struct stat status {};
      if (!UnderRoot(name) || RealStat(link.c_str(), &status) != 0) continue;
      visit(status, name);
    }
    closedir(folder);
  }
  state->processCount = kept;
  return complete;
}

bool HeldLocked(dev_t device, ino_t inode) {
  bool held = false;
  ForEachHeld(-1, [&](const struct stat& status, const std::string&) {
    if (status.st_dev == device && status.st_ino == inode) held = true;
  });
  return held;
}

ino_t NumberLocked(dev_t device, ino_t inode) {
  for (int i = 0; i < state->pinCount; ++i) {
    if (state->pins[i].device == device && state->pins[i].inode == inode) return state->pins[i].number;
  }
  if (state->forgotten == 0) return inode;
  const uint64_t times = (state->forgotten - 1) % ((uint64_t{1} << (63 - kGivenShift)) - 1) + 1;
  return static_cast<ino_t>((times << kGivenShift) ^ inode);
}

uint64_t Hash(const std::string& path) {
  uint64_t hash = 14695981039346656037ULL;
  for (const char c : path) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash <= kUsedBefore ? hash + 2 : hash;
}

NameSlot* FindName(uint64_t hash) {
  for (uint64_t i = 0; i < kNames; ++i) {
    NameSlot& slot = state->names[(hash + i) % kNames];
    if (slot.hash == kFree) return nullptr;
    if (slot.hash == hash) return &slot;
  }
  return nullptr;
}

void DropNameLocked(uint64_t hash) {
  if (NameSlot* slot = FindName(hash)) slot->hash = kUsedBefore;
}

void PutName(uint64_t hash, ino_t number) {
  DropNameLocked(hash);
  if (state->slotsTaken + 1 > kNames / 4 * 3) {
    // Full: the kernel forgets every name at once.
    memset(state->names, 0, sizeof state->names);
    state->slotsTaken = 0;
  }
  for (uint64_t i = 0;; ++i) {
    NameSlot& slot = state->names[(hash + i) % kNames];
    if (slot.hash == kFree || slot.hash == kUsedBefore) {
      if (slot.hash == kFree) ++state->slotsTaken;
      slot = NameSlot{hash, number};
      return;
    }
  }
}

ino_t NumberOfNameLocked(const std::string& path) {
  const uint64_t hash = Hash(path);
  if (const NameSlot* slot = FindName(hash)) return slot->number;
  const ino_t number = static_cast<ino_t>((uint64_t{1} << kGivenShift) + ++state->namesGiven);
  PutName(hash, number);
  return number;
}

void RenameNameLocked(const std::string& from, const std::string& to) {
  const ino_t number = NumberOfNameLocked(from);
  DropNameLocked(Hash(from));
  PutName(Hash(to), number);
}

void DropHiddenLocked(int index) {
  if (index != state->hiddenCount - 1) state->hidden[index] = state->hidden[state->hiddenCount - 1];
  __atomic_store_n(&state->hiddenCount, state->hiddenCount - 1, __ATOMIC_RELEASE);
}

void RemoveReleasedHiddenLocked() {
  if (state->hiddenCount == 0) return;
  std::vector<std::pair<dev_t, ino_t>> held;
  // Where some process's holds cannot be read (from a child that became
  // another user), no hidden file is taken for released: a process of the
  // test that reads them all removes it later.
  const bool complete = ForEachHeld(-1, [&](const struct stat& status, const std::string&) {
    held.emplace_back(status.st_dev, status.st_ino);
  });
  for (int i = state->hiddenCount - 1; i >= 0; --i) {
    const HiddenFile& hidden = state->hidden[i];
    struct stat status {};
    const int looked = RealLstat(hidden.path, &status);
    // A name this process may not look at (another user's, below a folder
    // closed to them) is not known to be gone: a process that may removes it.
    if (looked != 0 && errno != ENOENT && errno != ENOTDIR) continue;
    const bool named = looked == 0 && status.st_dev == hidden.device && status.st_ino == hidden.inode;
    if (named && (!complete || std::find(held.begin(), held.end(), std::make_pair(hidden.device, hidden.inode)) !=
                                    held.end())) {
      continue;
    }
    if (named) Real<int (*)(const char*)>("unlink")(hidden.path);
    if (NumbersByName()) DropNameLocked(Hash(hidden.path));
    DropHiddenLocked(i);
  }
}

}  // namespace

ino_t ReportedNumber(dev_t device, ino_t inode) {
  if (state == nullptr) return inode;
  Locked locked;
  return NumberLocked(device, inode);
}

ino_t NumberOfName(const std::string& path) {
  if (state == nullptr) return 0;
  Locked locked;
  return NumberOfNameLocked(path);
}

void RenameName(const std::string& from, const std::string& to) {
  if (state == nullptr) return;
  Locked locked;
  RenameNameLocked(from, to);
}

void DropName(const std::string& path) {
  if (state == nullptr) return;
  Locked locked;
  DropNameLocked(Hash(path));
}

void ForgetInodes() {
  if (state == nullptr) return;
  Locked locked;
  std::vector<Pin> pins;
  std::vector<std::pair<uint64_t, ino_t>> names;
  ForEachHeld(-1, [&](const struct stat& status, const std::string& name) {
    const auto same = [&](const Pin& pin) { return pin.device == status.st_dev && pin.inode == status.st_ino; };
    if (std::none_of(pins.begin(), pins.end(), same)) {
      pins.push_back(Pin{status.st_dev, status.st_ino, NumberLocked(status.st_dev, status.st_ino)});
    }
    if (NumbersByName()) {
      if (const NameSlot* slot = FindName(Hash(name))) names.emplace_back(slot->hash, slot->number);
    }
  });
  state->pinCount = static_cast<int>(std::min<size_t>(pins.size(), kPins));
  std::copy_n(pins.begin(), state->pinCount, state->pins);
  ++state->forgotten;
  state->lateCount = 0;
  if (NumbersByName() && state->slotsTaken > 0) {
    memset(state->names, 0, sizeof state->names);
    state->slotsTaken = 0;
    for (const auto& [hash, number] : names) PutName(hash, number);
  }
}

void NoteLinkRemoved(dev_t device, ino_t inode, nlink_t links) {
  if (state == nullptr) return;
  Locked locked;
  for (int i = 0; i < state->lateCount; ++i) {
    if (state->late[i].device == device && state->late[i].inode == inode) return;
  }
  if (state->lateCount < kLateLinks) state->late[state->lateCount++] = LateLinks{device, inode, links};
}

nlink_t StatedLinks(dev_t device, ino_t inode, nlink_t links) {
  if (state == nullptr) return links;
  Locked locked;
  for (int i = 0; i < state->lateCount; ++i) {
    if (state->late[i].device == device && state->late[i].inode == inode) return std::max(links, state->late[i].links);
  }
  return links;
}

void DropLateLinks(dev_t device, ino_t inode) {
  if (state == nullptr) return;
  Locked locked;
  for (int i = 0; i < state->lateCount; ++i) {
    if (state->late[i].device == device && state->late[i].inode == inode) {
      state->late[i] = state->late[--state->lateCount];
      return;
    }
  }
}

bool HideIfHeld(dev_t device, ino_t inode, const CalledPath& from, const CalledPath& hidden) {
  if (state == nullptr || hidden.name.size() >= PATH_MAX) return false;
  Locked locked;
  if (state->hiddenCount == kHidden) RemoveReleasedHiddenLocked();
  // With no room to note it, the file goes as on a local disk rather than
  // stay hidden for ever.
  if (state->hiddenCount == kHidden || !HeldLocked(device, inode)) return false;
  using RenameAt = int (*)(int, const char*, int, const char*);
  if (Real<RenameAt>("renameat")(from.folder, from.path, hidden.folder, hidden.path) != 0) return false;
  if (NumbersByName()) RenameNameLocked(from.name, hidden.name);
  HiddenFile& noted = state->hidden[state->hiddenCount];
  noted.device = device;
  noted.inode = inode;
  memcpy(noted.path, hidden.name.c_str(), hidden.name.size() + 1);
  __atomic_store_n(&state->hiddenCount, state->hiddenCount + 1, __ATOMIC_RELEASE);
  return true;
}

bool AnyHidden() { return state != nullptr && __atomic_load_n(&state->hiddenCount, __ATOMIC_ACQUIRE) > 0; }

void RemoveReleasedHidden() {
  if (state == nullptr) return;
  Locked locked;
  RemoveReleasedHiddenLocked();
}

}  // namespace seam
