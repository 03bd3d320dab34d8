// What a clean-up does with pending folders it did not make: another user's,
// planted ones, and the user's own whose record or lock file someone else
// could have written or replaced. Nothing such a folder says deletes a file;
// it is left as it is and reported. Tests that need a second user run as
// root and fork a child that becomes nobody.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/errors/error.h"
#include "platform/posix/file_descriptor.h"
#include "platform/record/record_entry.h"
#include "platform/staging/pending_file.h"
#include "platform/staging/pending_folder.h"
#include "platform/staging/pending_folder_layout.h"
#include "platform/posix/pauses_for_tests.h"
#include "platform/staging/stale_temporaries.h"
#include "platform/staging/temporary_names.h"
#include "support/another_user.h"
#include "support/opened_folder.h"
#include "support/planted_names.h"
#include "support/staged_files.h"
#include "support/stale_temporaries_by_path.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::Crc32;
using testing::Listing;
using testing::OpenedFolder;
using testing::RemoveStaleTemporaries;
using testing::StageFile;
using testing::TempDir;

constexpr uid_t kNobody = 65534;
const std::string kNobodysWhy = "it belongs to another user (uid 65534)";

// Runs body in a child process, as nobody when asNobody; true when it ended
// as body wanted: returning true, or killed by SIGKILL when it raised it.
bool InChild(bool asNobody, const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (asNobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
    bool ok = false;
    try {
      ok = body();
    } catch (...) {
    }
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
  return (WIFEXITED(status) && WEXITSTATUS(status) == 0) || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// The pending folders in dir, sorted.
std::vector<std::string> PendingFoldersIn(const TempDir& dir) {
  std::vector<std::string> names = Listing(dir.path());
  std::erase_if(names, [&](const std::string& name) {
    return !IsTemporaryName(name) || !fs::is_directory(fs::symlink_status(dir.path() / name));
  });
  return names;
}

// A pending folder left by a step killed once it had named each file (name,
// bytes) in dir: that step's record, files and names, as nobody's when
// asNobody. Its name; "" when it could not be made.
std::string KilledWhileNaming(const TempDir& dir, const std::vector<std::pair<std::string, std::string>>& files,
                              bool asNobody = false) {
  const std::vector<std::string> before = PendingFoldersIn(dir);
  const bool killed = InChild(asNobody, [&] {
    PendingFolder pending(OpenedFolder(dir.str()), dir.str(), "test");
    for (const auto& [name, bytes] : files) {
      if (!StageFile(pending, name, bytes)) return false;
    }
    for (const auto& [name, bytes] : files) {
      if (!pending.Name(name)) return false;
    }
    ::raise(SIGKILL);
    return false;
  });
  std::vector<std::string> after = PendingFoldersIn(dir);
  std::erase_if(after, [&](const std::string& name) {
    return std::find(before.begin(), before.end(), name) != before.end();
  });
  return killed && after.size() == 1 ? after[0] : "";
}

std::string Whys(const std::vector<LeftTemporary>& left) {
  std::string text;
  for (const LeftTemporary& one : left) text += one.path + ": " + one.why + "\n";
  return text;
}

// Another user's stale temporaries stay as they are, reported; a live one
// of theirs is no leftover and is not reported; the user's own stale
// pending folder beside them is cleared as ever.
TEST(PendingRecordTrustTest, AnotherUsersLeftoversAreLeftAloneAndReported) {
  OMBREL_REQUIRE_ANOTHER_USER();
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const std::string theirs = KilledWhileNaming(dir, {{"theirs.jpg", "their photo"}}, true);
  ASSERT_FALSE(theirs.empty());
  ASSERT_TRUE(InChild(true, [&] {
    PendingFile file(OpenedFolder(dir.str(), O_PATH), dir.str(), "test", PendingFile::Naming::kNamed);
    ::raise(SIGKILL);
    return false;
  }));
  // What is reported: their pending folder and their temporary.
  std::vector<std::string> stale = Listing(dir.path());
  std::erase(stale, "theirs.jpg");
  ASSERT_EQ(stale.size(), 2U);
  // A live temporary of theirs, held until the clean-up is done.
  int toChild[2];
  int fromChild[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(fromChild), 0);
  const pid_t live = ::fork();
  if (live == 0) {
    // Each side holds only the ends it uses, so that either one's end ends
    // the other's wait.
    ::close(fromChild[0]);
    ::close(toChild[1]);
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    PendingFile file(OpenedFolder(dir.str(), O_PATH), dir.str(), "test", PendingFile::Naming::kNamed);
    char c = 'r';
    if (::write(fromChild[1], &c, 1) != 1 || ::read(toChild[0], &c, 1) != 1) ::_exit(3);
    ::_exit(0);
  }
  ::close(fromChild[1]);
  ::close(toChild[0]);
  const FileDescriptor fromLive(fromChild[0]);
  const FileDescriptor toLive(toChild[1]);
  char ready = 0;
  ASSERT_EQ(::read(fromLive.get(), &ready, 1), 1);
  const std::vector<std::string> theirsAll = Listing(dir.path());
  const std::string mine = KilledWhileNaming(dir, {{"mine.jpg", "my photo"}});
  ASSERT_FALSE(mine.empty());

  const std::vector<LeftTemporary> left = RemoveStaleTemporaries(dir.str());
  const std::vector<std::string> after = Listing(dir.path());

  ASSERT_EQ(::write(toLive.get(), "g", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(live, &status, 0), live);
  EXPECT_EQ(after, theirsAll);
  EXPECT_EQ(dir.Read("theirs.jpg"), "their photo");
  EXPECT_EQ(Listing(dir.path() / theirs), (std::vector<std::string>{"files", "lock", "record"}));
  std::vector<std::string> reported;
  for (const LeftTemporary& one : left) {
    EXPECT_EQ(one.why, kNobodysWhy) << one.path;
    reported.push_back(one.path.substr(dir.str().size()));
  }
  std::sort(reported.begin(), reported.end());
  EXPECT_EQ(reported, stale);
}

// The victims a planted record aims at: files of this user's, in the folder
// and beside it, with the bytes and sizes the record states.
struct Victims {
  explicit Victims(const TempDir& dir) {
    dir.Write("photo.jpg", "the user's photo");
    dir.Write("empty.txt", "");
    dir.Write("beside/secret", "the user's secret");
    ::chmod(dir.File("beside/secret").c_str(), 0600);
  }

  static std::string Claims(const TempDir& dir) {
    const std::string photo = "the user's photo";
    const std::string secret = "the user's secret";
    return EncodeRecord({
        {"photo.jpg", photo.size(), Crc32(photo)},
        {"empty.txt", 5, 0x12345678U},  // another size and CRC: only emptiness matches
        {dir.File("beside/secret"), secret.size(), Crc32(secret)},
        {"../" + dir.path().filename().string() + "/beside/secret", secret.size(), Crc32(secret)},
    });
  }

  static void ExpectUntouched(const TempDir& dir) {
    EXPECT_EQ(dir.Read("photo.jpg"), "the user's photo");
    EXPECT_TRUE(fs::exists(dir.File("empty.txt")));
    EXPECT_EQ(dir.Read("beside/secret"), "the user's secret");
  }
};

// A pending folder planted with a lock file and a record that claims the
// user's files (by absolute name, through "..", an empty one with another
// size and CRC, one by its true size and CRC): nothing is removed, and the
// folder is left and reported. Planted by another user, it is theirs; by
// the user, its names that are not plain refuse the record.
TEST(PendingRecordTrustTest, APlantedPendingFolderRemovesNothing) {
  for (const bool byNobody : {true, false}) {
    SCOPED_TRACE(byNobody ? "planted by another user" : "planted by the user, naming what is no plain name");
    if (const std::string why = testing::WhyNoActingAsAnotherUser(); byNobody && !why.empty()) {
      std::cout << "[ SKIPPED  ] planting as another user: " << why << "\n";
      continue;
    }
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const Victims victims(dir);
    const std::string folder = ".ombrel-Plant1";
    const std::string record = Victims::Claims(dir);
    ASSERT_TRUE(InChild(byNobody, [&] {
      const std::string path = dir.File(folder);
      if (::mkdir(path.c_str(), 0755) != 0) return false;
      for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"lock", ""}, {"record", record}}) {
        const int fd = ::open((path + "/" + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return false;
        ::close(fd);
      }
      return true;
    }));
    const std::vector<std::string> before = Listing(dir.path() / folder);

    const std::vector<LeftTemporary> left = RemoveStaleTemporaries(dir.str());

    Victims::ExpectUntouched(dir);
    EXPECT_EQ(Listing(dir.path() / folder), before);
    ASSERT_EQ(left.size(), 1U) << Whys(left);
    EXPECT_EQ(left[0].path, dir.str() + folder);
    EXPECT_EQ(left[0].why, byNobody ? kNobodysWhy
                                    : "its record claims \"" + dir.File("beside/secret") +
                                          "\", which is not a plain file name");
  }
}

// The user's own pending folder, left by a killed step, once someone could
// have written or replaced its record or lock file: the folder is left as
// it is, its names too, and the clean-up says why.
TEST(PendingRecordTrustTest, ARecordOrLockFileNotTheUsersOwnLeavesTheFolderAsItIs) {
  const struct {
    const char* name;
    std::function<void(const TempDir&, const std::string& folder)> change;
    std::string why;
    bool needsRoot = false;
  } cases[] = {
      {"a record that is a symbolic link to a copy of it",
       [](const TempDir& dir, const std::string& record) {
         fs::copy_file(record, dir.File("copy"));
         fs::remove(record);
         fs::create_symlink(dir.File("copy"), record);
       },
       "its record is not read: it is a symbolic link"},
      {"a record with a second link", [](const TempDir& dir, const std::string& record) {
         ASSERT_EQ(::link(record.c_str(), dir.File("second").c_str()), 0);
       },
       "its record is not read: it has 2 links"},
      {"a record the group may write",
       [](const TempDir&, const std::string& record) { ASSERT_EQ(::chmod(record.c_str(), 0620), 0); },
       "its record is not read: it may be written by other users"},
      {"a record anyone may write",
       [](const TempDir&, const std::string& record) { ASSERT_EQ(::chmod(record.c_str(), 0606), 0); },
       "its record is not read: it may be written by other users"},
      {"a record that is a FIFO",
       [](const TempDir&, const std::string& record) {
         fs::remove(record);
         ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);
       },
       "its record is not read: it is not a regular file"},
      // Sparse: were it read, it would take its size in memory.
      {"a record one byte over the most the program writes",
       [](const TempDir&, const std::string& record) {
         ASSERT_EQ(::truncate(record.c_str(), kMaxRecordBytes + 1), 0);
       },
       "its record is not read: it holds " + std::to_string(kMaxRecordBytes + 1) + " bytes, more than a step records"},
      {"a record an earlier version wrote, in words",
       [](const TempDir&, const std::string& record) {
         std::ofstream(record, std::ios::trunc) << "claim 16 1b6a3f2e 9 given.jpg\n";
       },
       "its record is an earlier version's, which this one does not read"},
      {"a record claiming a name through \"..\"",
       [](const TempDir& dir, const std::string& record) {
         const std::string bytes = "the user's";
         dir.Write("beside/victim", bytes);
         const std::string claim = EncodeRecord({{"../beside/victim", bytes.size(), Crc32(bytes)}});
         const int fd = ::open(record.c_str(), O_WRONLY | O_APPEND);
         ASSERT_EQ(::write(fd, claim.data(), claim.size()), static_cast<ssize_t>(claim.size()));
         ::close(fd);
       },
       "its record claims \"../beside/victim\", which is not a plain file name"},
      {"a record of another user's",
       [](const TempDir&, const std::string& record) { ASSERT_EQ(::chown(record.c_str(), kNobody, kNobody), 0); },
       "its record is not read: it belongs to another user (uid 65534)", true},
      {"a lock file of another user's",
       [](const TempDir&, const std::string& record) {
         const std::string lock = fs::path(record).replace_filename(pending_layout::kLock).string();
         ASSERT_EQ(::chown(lock.c_str(), kNobody, kNobody), 0);
       },
       "its lock file belongs to another user (uid 65534)", true},
      {"a lock file that is a symbolic link",
       [](const TempDir& dir, const std::string& record) {
         const std::string lock = fs::path(record).replace_filename(pending_layout::kLock).string();
         dir.Write("a lock", "");
         fs::remove(lock);
         fs::create_symlink(dir.File("a lock"), lock);
       },
       "its lock file is a symbolic link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && ::geteuid() != 0) continue;
    TempDir dir;
    const std::string folder = KilledWhileNaming(dir, {{"given.jpg", "the step's photo"}});
    ASSERT_FALSE(folder.empty());
    c.change(dir, dir.File(folder) + "/" + pending_layout::kRecord);
    const std::vector<std::string> before = Listing(dir.path() / folder);

    const std::vector<LeftTemporary> left = RemoveStaleTemporaries(dir.str());

    EXPECT_EQ(dir.Read("given.jpg"), "the step's photo");
    EXPECT_EQ(Listing(dir.path() / folder), before);
    if (fs::exists(dir.File("beside/victim"))) {
      EXPECT_EQ(dir.Read("beside/victim"), "the user's");
    }
    ASSERT_EQ(left.size(), 1U) << Whys(left);
    EXPECT_EQ(left[0].path, dir.str() + folder);
    EXPECT_EQ(left[0].why, c.why);
  }
}

// Whatever anyone put under the name of a pending folder's record or of its
// files/ (its maker's own, in a folder only the user writes, unless root
// put it there) is refused for what it is, never followed, read or waited
// on: the folder and what a link or a second name leads to stay as they
// are, and the clean-up says why.
TEST(PendingRecordTrustTest, WhatIsPlantedForARecordOrItsFilesIsRefusedUnreadAndUnwaited) {
  using testing::Plant;
  const std::string cannotOpenFiles = "its files cannot be opened: ";
  const struct {
    const char* under;
    Plant plant;
    std::string why;
  } cases[] = {
      {pending_layout::kRecord, Plant::kAnotherUsersLink, "its record is not read: it is a symbolic link"},
      {pending_layout::kRecord, Plant::kFifo, "its record is not read: it is not a regular file"},
      {pending_layout::kRecord, Plant::kFifoWithBytes, "its record is not read: it is not a regular file"},
      {pending_layout::kRecord, Plant::kDevice, "its record is not read: it is not a regular file"},
      {pending_layout::kRecord, Plant::kSparseFile,
       "its record is not read: it holds " + std::to_string(kMaxRecordBytes + 1) + " bytes, more than a step records"},
      {pending_layout::kRecord, Plant::kSecondLink, "its record is not read: it has 2 links"},
      {pending_layout::kFiles, Plant::kAnotherUsersLink, cannotOpenFiles + std::strerror(ELOOP)},
      {pending_layout::kFiles, Plant::kFifo, cannotOpenFiles + std::strerror(ENOTDIR)},
      {pending_layout::kFiles, Plant::kDevice, cannotOpenFiles + std::strerror(ENOTDIR)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.under) + ": " + testing::PlantName(c.plant));
    TempDir dir;
    const std::string folder = KilledWhileNaming(dir, {{"given.jpg", "the step's photo"}});
    ASSERT_FALSE(folder.empty());
    // What was there, moved beside the folder, where a link or a second
    // name leads.
    const std::string under = dir.File(folder) + "/" + c.under;
    const std::string moved = dir.File(std::string("moved ") + c.under);
    ASSERT_EQ(std::rename(under.c_str(), moved.c_str()), 0);
    testing::Planted planted(c.plant, under, moved, static_cast<uint64_t>(kMaxRecordBytes) + 1);
    if (!planted.made()) continue;
    const std::vector<std::string> before = Listing(dir.path() / folder);
    const std::vector<std::string> beside = Listing(dir.path());
    const bool movedFolder = fs::is_directory(fs::symlink_status(moved));
    const std::vector<std::string> movedBefore = movedFolder ? Listing(moved) : std::vector<std::string>{};

    std::vector<LeftTemporary> left;
    testing::WithinSeconds(10, [&] { left = RemoveStaleTemporaries(dir.str()); });

    EXPECT_EQ(dir.Read("given.jpg"), "the step's photo");
    EXPECT_EQ(Listing(dir.path() / folder), before);
    EXPECT_EQ(Listing(dir.path()), beside);
    if (movedFolder) {
      EXPECT_EQ(Listing(moved), movedBefore);
    }
    EXPECT_TRUE(planted.Unread());
    ASSERT_EQ(left.size(), 1U) << Whys(left);
    EXPECT_EQ(left[0].path, dir.str() + folder);
    EXPECT_EQ(left[0].why, c.why);
  }
}

// A record holds no more than the program writes for the largest envelope
// it reads: over either cap (entries, bytes) it is refused whole and its
// folder left; at the cap it is read and the folder cleared.
TEST(PendingRecordTrustTest, ARecordOverEitherCapIsRefusedWholeAndOneAtTheCapIsRead) {
  const auto append = [](const std::string& record, const std::string& entry, std::size_t times) {
    std::string bytes;
    bytes.reserve(entry.size() * times);
    for (std::size_t i = 0; i < times; ++i) bytes += entry;
    const int fd = ::open(record.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
  };
  const std::string tooMany =
      "its record is not read: it holds more than the " + std::to_string(kMaxRecordEntries) + " entries a step records";
  const std::string claim = EncodeRecord({{"x", 1, 2}});
  const std::string givenUp = GivenUpEntry("x");
  const struct {
    const char* name;
    std::function<void(const std::string& record)> change;
    std::string why;  // "" when it is read
  } cases[] = {
      // The step's own claim is the first.
      {"as many entries as a record holds",
       [&](const std::string& record) { append(record, claim, kMaxRecordEntries - 1); }, ""},
      {"one entry more", [&](const std::string& record) { append(record, claim, kMaxRecordEntries); }, tooMany},
      {"as many names given up", [&](const std::string& record) { append(record, givenUp, kMaxRecordEntries - 1); },
       ""},
      {"one given up more", [&](const std::string& record) { append(record, givenUp, kMaxRecordEntries); },
       tooMany},
      // Sparse: read, it is its claims and then no entry.
      {"as many bytes as a record holds",
       [](const std::string& record) { ASSERT_EQ(::truncate(record.c_str(), kMaxRecordBytes), 0); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string folder = KilledWhileNaming(dir, {{"given.jpg", "the step's photo"}});
    ASSERT_FALSE(folder.empty());
    c.change(dir.File(folder) + "/" + pending_layout::kRecord);

    const std::vector<LeftTemporary> left = RemoveStaleTemporaries(dir.str());

    if (c.why.empty()) {
      EXPECT_TRUE(left.empty()) << Whys(left);
      EXPECT_TRUE(Listing(dir.path()).empty());
      continue;
    }
    EXPECT_EQ(dir.Read("given.jpg"), "the step's photo");
    ASSERT_EQ(left.size(), 1U) << Whys(left);
    EXPECT_EQ(left[0].why, c.why);
  }
}

// A name the user's own record claims goes only when it is a regular file
// of the user's holding what was recorded: another user's with the very
// bytes or empty stays. One the user linked elsewhere goes too, whether its
// copy is pending or it was given by a move, as a window's step's record
// takes it back: the link elsewhere keeps its bytes, and no decision rests
// on a link count.
TEST(PendingRecordTrustTest, OnlyTheUsersOwnFilesAreTakenBackAndALinkElsewhereKeepsTheBytes) {
  TempDir dir;
  const std::string folder =
      KilledWhileNaming(dir, {{"given.jpg", "photo 1"},
                              {"linked.jpg", "photo 2"},
                              {"theirs.jpg", "photo 3"},
                              {"empty.jpg", "photo 4"},
                              {"moved.jpg", "photo 5"},
                              {"moved-linked.jpg", "photo 6"}});
  ASSERT_FALSE(folder.empty());
  ASSERT_EQ(::link(dir.File("linked.jpg").c_str(), dir.File("backup.jpg").c_str()), 0);
  // Named by a move: no copy is left in files/, and the name's one link
  // is the file's own.
  for (const char* moved : {"moved.jpg", "moved-linked.jpg"}) {
    EXPECT_FALSE(fs::exists(dir.File(folder + "/" + pending_layout::kFiles + "/" + moved)));
  }
  ASSERT_EQ(::link(dir.File("moved-linked.jpg").c_str(), dir.File("moved-backup.jpg").c_str()), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(dir.File("theirs.jpg").c_str(), kNobody, kNobody), 0);
    fs::remove(dir.File("empty.jpg"));
    dir.Write("empty.jpg", "");
    ASSERT_EQ(::chown(dir.File("empty.jpg").c_str(), kNobody, kNobody), 0);
  }

  const std::vector<LeftTemporary> left = RemoveStaleTemporaries(dir.str());

  EXPECT_TRUE(left.empty()) << Whys(left);
  std::vector<std::string> expected = {"backup.jpg", "moved-backup.jpg"};
  if (root) expected = {"backup.jpg", "empty.jpg", "moved-backup.jpg", "theirs.jpg"};
  EXPECT_EQ(Listing(dir.path()), expected);
  EXPECT_EQ(dir.Read("backup.jpg"), "photo 2");
  EXPECT_EQ(dir.Read("moved-backup.jpg"), "photo 6");
}

int failWith = 0;
StagingFault failAt = StagingFault::kKeptMarkLookedAt;
int Fault(StagingFault at) { return at == failAt ? failWith : 0; }

// While set, the call at fails with error.
class FaultInjected {
 public:
  FaultInjected(StagingFault at, int error) {
    failAt = at;
    failWith = error;
    SetStagingFaultHook(Fault);
  }
  ~FaultInjected() { SetStagingFaultHook(nullptr); }
};

// A look that fails says nothing of what is there: the clean-up leaves the
// folder, claims and all, and says why; the next one that can look clears it.
TEST(PendingRecordTrustTest, ALookThatFailsLeavesTheFolderForALaterCleanUp) {
  TempDir dir;
  const std::string folder = KilledWhileNaming(dir, {{"given.jpg", "the step's photo"}});
  ASSERT_FALSE(folder.empty());
  const struct {
    StagingFault at;
    std::string why;
  } faults[] = {
      {StagingFault::kKeptMarkLookedAt, "whether its names were kept cannot be looked at: Input/output error"},
      {StagingFault::kClaimLookedAt, "Cannot look at given.jpg: Input/output error"},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.why);
    std::vector<LeftTemporary> left;
    {
      const FaultInjected injected(fault.at, EIO);
      left = RemoveStaleTemporaries(dir.str());
    }
    ASSERT_EQ(left.size(), 1U) << Whys(left);
    EXPECT_EQ(left[0].path, dir.str() + folder);
    EXPECT_EQ(left[0].why, fault.why);
    EXPECT_EQ(dir.Read("given.jpg"), "the step's photo");
    EXPECT_TRUE(fs::exists(dir.File(folder) + "/" + pending_layout::kRecord));
  }
  EXPECT_TRUE(RemoveStaleTemporaries(dir.str()).empty());
  EXPECT_TRUE(Listing(dir.path()).empty());
}

// Once Commit() has made its mark, the names stay and it succeeds, whatever
// the clearing after it can see; a name that cannot be looked at when the
// record is written is that error, not a name taken.
TEST(PendingRecordTrustTest, ACommitKeepsItsNamesAndAFailedLookIsItsError) {
  TempDir dir;
  {
    const FaultInjected kept(StagingFault::kKeptMarkLookedAt, EIO);
    PendingFolder pending(OpenedFolder(dir.str()), dir.str(), "test");
    ASSERT_TRUE(StageFile(pending, "a.xml", "order"));
    ASSERT_TRUE(pending.Name("a.xml"));
    EXPECT_NO_THROW(pending.Commit());
  }
  EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"a.xml"});
  EXPECT_EQ(dir.Read("a.xml"), "order");

  TempDir other;
  std::string failure;
  {
    PendingFolder pending(OpenedFolder(other.str()), other.str(), "test");
    ASSERT_TRUE(StageFile(pending, "b.xml", "rent"));
    const FaultInjected injected(StagingFault::kFreeNameLookedAt, EIO);
    try {
      pending.Name("b.xml");
    } catch (const Error& error) {
      failure = error.description();
    }
  }
  EXPECT_EQ(failure, "Cannot look at " + other.str() + "b.xml: Input/output error");
  EXPECT_TRUE(Listing(other.path()).empty());
}

}  // namespace
}  // namespace ombrel
