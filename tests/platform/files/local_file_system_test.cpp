#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/errors/error_matchers.h"
#include "platform/files/file_system_object.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/open_rules.h"
#include "platform/posix/pauses_for_tests.h"
#include "support/access_control_list.h"
#include "support/another_user.h"
#include "support/fuse_fat_image.h"
#include "support/private_mount.h"
#include "support/seam_control.h"
#include "support/small_file_system.h"
#include "support/held_file.h"
#include "support/temp_dir.h"
#include "support/widening_folders.h"

namespace ombrel {
namespace {

using testing::MoveHeld;

namespace fs = std::filesystem;
using testing::FuseFatImage;
using testing::RaisedError;
using testing::SmallFileSystem;
using testing::TempDir;

constexpr const char* kSource = "Scripting.FileSystemObject";

class LocalFileSystemTest : public ::testing::Test {
 protected:
  // Pix/ with names in two letter cases, a hidden one and a folder, and a
  // file beside Pix/ that no listing of it may give.
  void LayPixBesideAFile() {
    dir_.Write("Pix/front.jpg", "jpeg");
    dir_.Write("Pix/FRONT.JPG", "jpeg");
    dir_.Write("Pix/.hidden", "");
    dir_.Write("Pix/sub/inner.jpg", "jpeg");
    dir_.Write("outside.jpg", "jpeg");
  }

  // Whether path opens as an order document: a regular file, never waited
  // on, reached through no other user's symbolic link.
  bool Readable(const std::string& path) {
    return static_cast<bool>(fso_->OpenForReading(path, open_rules::kOrderDocument));
  }

  std::unique_ptr<FileSystemObject> fso_ = CreateLocalFileSystem();
  TempDir dir_;
};

TEST_F(LocalFileSystemTest, NamePartsOfPaths) {
  const struct {
    const char* path;
    const char* parent;
    const char* file;
    const char* base;
    const char* extension;
  } cases[] = {
      {"/home/ann/XML/order.xml", "/home/ann/XML", "order.xml", "order", "xml"},
      {"/home/ann/XML/", "/home/ann", "XML", "XML", ""},
      {"/Kestrov.exe", "/", "Kestrov.exe", "Kestrov", "exe"},
      {"/", "", "", "", ""},
      {"order.tar.gz", "", "order.tar.gz", "order.tar", "gz"},
      {"data/photo", "data", "photo", "photo", ""},
      {"", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(fso_->GetParentFolderName(c.path), c.parent);
    EXPECT_EQ(fso_->GetFileName(c.path), c.file);
    EXPECT_EQ(fso_->GetBaseName(c.path), c.base);
    EXPECT_EQ(fso_->GetExtensionName(c.path), c.extension);
  }
}

TEST_F(LocalFileSystemTest, ExistsTellsFilesFromFolders) {
  const std::string file = dir_.Write("a.txt", "x");
  EXPECT_TRUE(fso_->FileExists(file));
  EXPECT_FALSE(fso_->FolderExists(file));
  EXPECT_TRUE(fso_->FolderExists(dir_.path().string()));
  EXPECT_TRUE(fso_->FolderExists(dir_.str()));
  EXPECT_FALSE(fso_->FileExists(dir_.path().string()));
  EXPECT_FALSE(fso_->FileExists(dir_.File("missing")));
  EXPECT_FALSE(fso_->FolderExists(dir_.File("missing")));
  EXPECT_FALSE(fso_->FileExists(""));
  EXPECT_FALSE(fso_->FolderExists(""));
}

TEST_F(LocalFileSystemTest, AnOrderDocumentOpensOnlyAsARegularFile) {
  const std::string file = dir_.Write("photo.jpg", "bytes");
  const std::string empty = dir_.Write("empty.txt", "");
  fs::create_directories(dir_.File("folder"));
  const std::string fifo = dir_.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  struct Case {
    std::string what, path;
    bool expected;
  };
  const Case cases[] = {
      {"a file", file, true},
      {"an empty file", empty, true},
      {"a folder", dir_.File("folder"), false},
      {"a folder with a trailing separator", dir_.str() + "folder/", false},
      {"a missing file", dir_.File("missing.jpg"), false},
      {"a file inside a missing folder", dir_.File("none/photo.jpg"), false},
      {"a file used as a folder", file + "/x", false},
      {"a FIFO (must not hang)", fifo, false},
      {"an empty path", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Readable(c.path), c.expected);
  }
}

// Every name of the folder and none of another, one at a time; what the
// caller raises ends the listing and reaches it.
TEST_F(LocalFileSystemTest, VisitFolderGivesEveryNameOfTheFolderOneAtATime) {
  const std::string pix = dir_.str() + "Pix/";
  LayPixBesideAFile();

  for (const std::string& folder : {pix, dir_.str() + "Pix"}) {  // without the trailing "/" too
    SCOPED_TRACE(folder);
    std::vector<std::string> visited;
    EXPECT_TRUE(fso_->VisitFolder(folder, [&](std::string_view name) { visited.emplace_back(name); }));
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(visited, (std::vector<std::string>{".hidden", "FRONT.JPG", "front.jpg", "sub"}));
  }

  // A missing folder, a file (no folder), an empty path.
  for (const std::string& path : {dir_.File("Missing"), dir_.File("outside.jpg"), std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(fso_->VisitFolder(path, [&](std::string_view name) { ADD_FAILURE() << name; }));
  }

  int seen = 0;
  EXPECT_THROW(fso_->VisitFolder(pix,
                                 [&](std::string_view) {
                                   ++seen;
                                   throw std::runtime_error("enough");
                                 }),
               std::runtime_error);
  EXPECT_EQ(seen, 1);
}

TEST_F(LocalFileSystemTest, OpenForAppendAddsToTheEndAndGivesTheSystemsCode) {
  const std::string path = dir_.File("Ombrel.LOG");
  for (const std::string line : {"one\r\n", "two\r\n"}) {
    std::error_code error = std::make_error_code(std::errc::io_error);
    const std::unique_ptr<AppendStream> file = fso_->OpenForAppend(path, error);
    ASSERT_TRUE(file);
    EXPECT_FALSE(error);
    std::size_t written = 0;
    EXPECT_FALSE(file->Write(line, written));
    EXPECT_EQ(written, line.size());
    EXPECT_FALSE(file->Close());
    EXPECT_FALSE(file->Close());  // closing again does nothing
  }
  EXPECT_EQ(dir_.Read(path), "one\r\ntwo\r\n");

  std::error_code error;
  EXPECT_FALSE(fso_->OpenForAppend(dir_.File("missing/Ombrel.LOG"), error));
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(fso_->OpenForAppend(dir_.path().string(), error));
  EXPECT_EQ(error, std::errc::is_a_directory);
}

// A full disk: the open works, the write does not, and nothing counts as written.
TEST_F(LocalFileSystemTest, OpenForAppendOnAFullDiskWritesNothing) {
  const std::string folder = dir_.File("disk");
  fs::create_directories(folder);
  SmallFileSystem disk(folder, 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  {
    // Filled by writing until the disk refuses, whatever it states as free.
    std::ofstream filler(folder + "/filler", std::ios::binary);
    const std::string chunk(4096, 'f');
    while (filler.write(chunk.data(), static_cast<std::streamsize>(chunk.size())) && filler.flush()) {
    }
  }
  std::error_code error;
  const std::unique_ptr<AppendStream> full = fso_->OpenForAppend(folder + "/Ombrel.LOG", error);
  ASSERT_TRUE(full) << error.message();
  std::size_t written = 0;
  EXPECT_EQ(full->Write("line", written), std::errc::no_space_on_device);
  EXPECT_EQ(written, 0U);
}

// The log is made with its folder's read and write bits whatever the umask,
// so the windows of every user who may write beside the program can add to
// it; a file that is no regular file (a device) is refused and never changed.
TEST_F(LocalFileSystemTest, OpenForAppendMakesTheFileWithItsFoldersPermissions) {
  {
    const int probe = ::open(dir_.Write("probe", "").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    const int changed = ::fchmod(probe, 0600);
    ::close(probe);
    if (changed != 0) GTEST_SKIP() << "this file system sets no file's mode (FAT through FUSE)";
  }
  const mode_t umask = ::umask(022);
  for (const auto& [folderMode, fileMode] : {std::pair<mode_t, mode_t>{0777, 0666}, {0755, 0644}, {0750, 0640}}) {
    SCOPED_TRACE(std::to_string(folderMode));
    const std::string folder = dir_.File("bin" + std::to_string(folderMode));
    fs::create_directories(folder);
    ASSERT_EQ(::chmod(folder.c_str(), folderMode), 0);
    std::error_code error;
    ASSERT_TRUE(fso_->OpenForAppend(folder + "/Ombrel.LOG", error)) << error.message();
    struct stat status {};
    ASSERT_EQ(::stat((folder + "/Ombrel.LOG").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, fileMode);
  }
  ::umask(umask);
  struct stat before {};
  ASSERT_EQ(::stat("/dev/full", &before), 0);
  std::error_code error;
  EXPECT_FALSE(fso_->OpenForAppend("/dev/full", error));
  EXPECT_EQ(error, std::errc::no_such_device_or_address);
  struct stat after {};
  ASSERT_EQ(::stat("/dev/full", &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
}

// A write that writes nothing and reports no error (a file that takes no
// more bytes) is a failure, not a reason to ask again forever. Made to
// happen by the file-system seam, so this runs only under it.
using LocalFileSystemSeamTest = LocalFileSystemTest;

TEST_F(LocalFileSystemSeamTest, AWriteThatWritesNothingIsAFailure) {
  OMBREL_REQUIRE_SEAM();
  std::error_code error;
  const std::unique_ptr<AppendStream> file = fso_->OpenForAppend(dir_.File("Ombrel.LOG"), error);
  ASSERT_TRUE(file) << error.message();
  std::size_t written = 0;
  testing::WriteNothing(true);
  const std::error_code failure = file->Write("line", written);
  testing::WriteNothing(false);
  EXPECT_EQ(failure, std::errc::io_error);
  EXPECT_EQ(written, 0U);
}

TEST_F(LocalFileSystemTest, AbsolutePathIsNormalised) {
  EXPECT_EQ(fso_->GetAbsolutePathName(dir_.str() + "Alias/../Alias/./global.ali"),
            dir_.File("Alias/global.ali"));
  EXPECT_EQ(fso_->GetAbsolutePathName(dir_.str()), dir_.path().string());
  EXPECT_EQ(fso_->GetAbsolutePathName("rel/x.ali"), (fs::current_path() / "rel/x.ali").string());
}

TEST_F(LocalFileSystemTest, MoveFileMovesAndNeverOverwrites) {
  const std::string source = dir_.Write("guid.xml", "order");
  MoveHeld(*fso_, source, dir_.File("order.xml"));
  EXPECT_FALSE(fs::exists(source));
  EXPECT_EQ(dir_.Read("order.xml"), "order");

  dir_.Write("other.xml", "other");
  auto error = RaisedError([&] { MoveHeld(*fso_, dir_.File("other.xml"), dir_.File("order.xml")); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number(), 58);
  EXPECT_EQ(error->source(), kSource);
  EXPECT_NE(error->description().find(dir_.File("order.xml")), std::string::npos);
  EXPECT_EQ(dir_.Read("order.xml"), "order");
  EXPECT_EQ(dir_.Read("other.xml"), "other");

  // A destination ending in "/" is a folder to move into.
  fs::create_directory(dir_.path() / "Pix");
  MoveHeld(*fso_, dir_.File("other.xml"), dir_.str() + "Pix/");
  EXPECT_EQ(dir_.Read("Pix/other.xml"), "other");
}

// A symbolic link is a file of its own: never the file it points at, nor a
// holder of its bytes, so a link left under a document's name is never taken
// for that document.
TEST_F(LocalFileSystemTest, ALinkIsNeverTheFileItPointsAt) {
  const std::string document = dir_.Write("{GUID}.xml", "<ORDER/>");
  const std::string copy = dir_.Write("copy.xml", "<ORDER/>");
  const std::string link = dir_.File("order.xml");
  fs::create_symlink("{GUID}.xml", link);
  struct Row {
    const char* what;
    std::string first, second;
    bool sameFile;
  };
  for (const Row& row : {Row{"a name and itself", document, document, true},
                         Row{"two files of the same bytes", document, copy, false},
                         Row{"a link and its target", link, document, false},
                         Row{"a target and its link", document, link, false},
                         Row{"a link and a copy of its target", link, copy, false}}) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(fso_->SameFile(row.first, row.second), row.sameFile);
    // The same of a name and a file held open, as the step holds one it made.
    EXPECT_EQ(fso_->Gives(row.first, testing::HeldFile(row.second)), row.sameFile);
  }
  // The link is a file that is there: a move onto it is refused, and it stays.
  auto error = RaisedError([&] { MoveHeld(*fso_, document, link); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number(), 58);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(dir_.Read("{GUID}.xml"), "<ORDER/>");
}

TEST_F(LocalFileSystemTest, MoveFileErrors) {
  dir_.Write("a.xml", "a");
  fs::create_directory(dir_.path() / "folder");
  const struct {
    const char* name;
    std::string source;
    std::string destination;
    int32_t number;
  } cases[] = {
      {"missing source", dir_.File("missing.xml"), dir_.File("b.xml"), 53},
      {"a folder as source", dir_.File("folder"), dir_.File("b"), 53},
      {"missing target folder", dir_.File("a.xml"), dir_.File("nowhere/b.xml"), 76},
      {"target is a folder", dir_.File("a.xml"), dir_.File("folder"), 58},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto error = RaisedError([&] { MoveHeld(*fso_, c.source, c.destination); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), c.number);
    EXPECT_EQ(error->source(), kSource);
  }
  EXPECT_EQ(dir_.Read("a.xml"), "a");
}

TEST_F(LocalFileSystemTest, MoveFileAcrossFileSystemsCopiesThenDeletes) {
  struct stat here {}, there {};
  if (::stat(dir_.path().c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 ||
      here.st_dev == there.st_dev) {
    GTEST_SKIP() << "needs /dev/shm on a file system other than the temporary folder's, to move to";
  }
  const std::string content(200 * 1024 + 17, '\x85');
  const std::string source = dir_.Write("photo.jpg", content);
  const fs::path target = fs::path("/dev/shm") / ("ombrel-move-" + std::to_string(::getpid()) + ".jpg");
  fs::remove(target);
  MoveHeld(*fso_, source, target.string());
  EXPECT_FALSE(fs::exists(source));
  std::ifstream in(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);

  // Back again onto an existing file: refused, both stay.
  dir_.Write("photo.jpg", "kept");
  auto error = RaisedError([&] { MoveHeld(*fso_, target.string(), source); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number(), 58);
  EXPECT_TRUE(fs::exists(target));
  EXPECT_EQ(dir_.Read("photo.jpg"), "kept");
  fs::remove(target);
}

// A move to another file system killed while it copies leaves nothing
// under the target's name: the copy has its name only once it is whole.
// The copy is killed by the kernel as it passes a file-size limit, part of
// the way through the source.
TEST_F(LocalFileSystemTest, AMoveKilledWhileItCopiesLeavesNoPartialFile) {
  struct stat here {}, there {};
  if (::stat(dir_.path().c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 ||
      here.st_dev == there.st_dev) {
    GTEST_SKIP() << "needs /dev/shm on a file system other than the temporary folder's, to move to";
  }
  const std::string source = dir_.Write("photo.jpg", std::string(1024 * 1024, '\x85'));
  const std::string folder = "/dev/shm/ombrel-move-" + std::to_string(::getpid());
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string target = folder + "/photo.jpg";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Killed by the kernel (SIGXFSZ) as the copy passes 256 KB: in the
    // middle of the copy, whatever the machine's speed. No core is left.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const rlimit small{256 * 1024, 256 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &small);
    ::signal(SIGXFSZ, SIG_DFL);
    MoveHeld(*CreateLocalFileSystem(), source, target);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the move was not killed while it copied";
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(testing::Listing(folder).empty()) << "a temporary left: " << testing::Listing(folder)[0];
  EXPECT_EQ(dir_.Read("photo.jpg").size(), 1024U * 1024U) << "the source stays whole";
  fs::remove_all(folder);
}

// Why a move from the temporary folder to /dev/shm would not cross file
// systems; "" when it does.
std::string WhyNoMoveAcrossFileSystems(const fs::path& from) {
  struct stat here {}, there {};
  if (::stat(from.c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 || here.st_dev == there.st_dev) {
    return "needs /dev/shm on a file system other than the temporary folder's, to move to";
  }
  return "";
}

// A move to another file system gives the copy no more than the file had:
// its permission bits only, never a set-user or set-group bit, and another
// user's file stays that user's (only root can give the copy its owner).
TEST_F(LocalFileSystemTest, AMoveAcrossFileSystemsGivesNoSetIdBitAndKeepsTheOwner) {
  if (const std::string why = WhyNoMoveAcrossFileSystems(dir_.path()); !why.empty()) {
    GTEST_SKIP() << why;
  }
  const struct {
    const char* what;
    bool anotherUsers;  // nobody's file, given by root
    mode_t mode;
  } cases[] = {
      {"this user's set-user and set-group program", false, 06755},
      {"this user's private file", false, 0600},
      {"this user's sticky file", false, 01644},
      {"another user's set-user and set-group program", true, 06755},
      {"another user's private file", true, 0600},
  };
  const std::string target = "/dev/shm/ombrel-move-" + std::to_string(::getpid());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.anotherUsers && ::geteuid() != 0) continue;
    fs::remove(target);
    const std::string source = dir_.Write("program", "program bytes");
    struct stat before {};
    if (c.anotherUsers) {
      ASSERT_EQ(::chown(source.c_str(), testing::kNobody, testing::kNobody), 0);
    }
    ASSERT_EQ(::chmod(source.c_str(), c.mode), 0);
    ASSERT_EQ(::stat(source.c_str(), &before), 0);
    ASSERT_EQ(before.st_mode & 07777, c.mode) << "this file system keeps no set-id bits";

    MoveHeld(*fso_, source, target);
    struct stat copy {};
    ASSERT_EQ(::stat(target.c_str(), &copy), 0);
    EXPECT_EQ(copy.st_mode & 07777, c.mode & 0777);
    EXPECT_EQ(copy.st_uid, before.st_uid);
    EXPECT_EQ(copy.st_gid, before.st_gid);
    EXPECT_EQ(dir_.Read(target), "program bytes");
    EXPECT_FALSE(fs::exists(source));
  }
  fs::remove(target);
}

// Another user's file in a folder that user lets anyone write: a user who
// is not root cannot give a copy its owner, so the move across file systems
// refuses it rather than make it the mover's own; both names stay as they
// were. The mover works in the shared folder, entered before it became that
// user, by the file's name there: so the test runs though a folder above
// the temporary one is closed to others (a checkout in a home folder).
TEST_F(LocalFileSystemTest, AMoveAcrossFileSystemsOfAnotherUsersFileIsRefusedWithoutRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as another user";
  if (const std::string why = WhyNoMoveAcrossFileSystems(dir_.path()); !why.empty()) {
    GTEST_SKIP() << why;
  }
  const std::string source = dir_.Write("shared/program", "root's program");
  ASSERT_EQ(::chmod(dir_.File("shared").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(source.c_str(), 0755), 0);
  const std::string target = "/dev/shm/ombrel-move-" + std::to_string(::getpid());
  fs::remove(target);
  const std::string expected =
      "Permission denied: program belongs to another user (uid " + std::to_string(::geteuid()) + ")";
  const auto moved = testing::RunAsAnotherUser(
      [&] {
        const auto error = RaisedError([&] { MoveHeld(*CreateLocalFileSystem(), "program", target); });
        return error && error->number() == 70 && error->description() == expected;
      },
      dir_.File("shared"));
  if (moved == testing::AnotherUserResult::kCannotBecome) GTEST_SKIP() << "cannot become another user";
  EXPECT_EQ(moved, testing::AnotherUserResult::kDone) << "the move was not refused with: " << expected;
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(dir_.Read(source), "root's program");
  fs::remove(target);
}

// A move copies the file held when it began, no more than the size it had
// then, and never what the source's name gives by the time it copies: a
// sparse 8 GiB file swapped in over the name, or the held file grown to
// 8 GiB, would fill the small file system moved to. A name that no longer
// gives the file held moves nothing: the error says so, and both stay.
std::string swappedIn;
std::string swappedName;
void SwapWhenLookedAt(StagingPause at) {
  if (at == StagingPause::kMovedFileLookedAt) fs::rename(swappedIn, swappedName);
}
void GrowWhenLookedAt(StagingPause at) {
  if (at == StagingPause::kMovedFileLookedAt) fs::resize_file(swappedName, uint64_t{8} << 30);
}

TEST_F(LocalFileSystemTest, AMoveAcrossFileSystemsCopiesOnlyTheFileHeldAsItWas) {
  fs::create_directory(dir_.path() / "Pix");
  SmallFileSystem small(dir_.File("Pix"), 1024 * 1024);
  if (!small.mounted()) GTEST_SKIP() << small.reason();
  const std::string target = dir_.File("Pix/front.jpg");
  const std::size_t free = small.FreeBytes();
  {
    SCOPED_TRACE("a sparse file swapped in over the name");
    swappedName = dir_.Write("front.jpg", "the photo held");
    swappedIn = dir_.File("big.jpg");
    fs::resize_file(dir_.Write("big.jpg", ""), uint64_t{8} << 30);
    FileDescriptor held = testing::HeldFile(swappedName);
    SetStagingPauseHook(SwapWhenLookedAt);
    const auto error = RaisedError([&] { fso_->MoveFile(swappedName, target, held); });
    SetStagingPauseHook(nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), 75);
    EXPECT_EQ(error->description(),
              "Path/File access error: " + swappedName + " is no longer the file this step placed there");
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(small.FreeBytes(), free);
    EXPECT_EQ(fs::file_size(swappedName), uint64_t{8} << 30) << "the file swapped in stays";
  }
  {
    SCOPED_TRACE("the file held grown");
    fs::remove(swappedName);
    swappedName = dir_.Write("front.jpg", "the photo held");
    FileDescriptor held = testing::HeldFile(swappedName);
    SetStagingPauseHook(GrowWhenLookedAt);
    fso_->MoveFile(swappedName, target, held);
    SetStagingPauseHook(nullptr);
    EXPECT_EQ(dir_.Read("Pix/front.jpg"), "the photo held");
    EXPECT_FALSE(fs::exists(swappedName));
    struct stat heldNow {}, named {};
    ASSERT_EQ(::fstat(held.get(), &heldNow), 0);
    ASSERT_EQ(::stat(target.c_str(), &named), 0);
    EXPECT_TRUE(heldNow.st_dev == named.st_dev && heldNow.st_ino == named.st_ino) << "the copy is not held";
  }
}

// What another user may link into a folder they write can be any file of
// the user's they can reach by path, private ones too: a second name there
// is not taken for a readable order document. Where no other user writes,
// it is.
TEST_F(LocalFileSystemTest, ASecondNameIsReadOnlyWhereNoOtherUserWrites) {
  const struct {
    const char* folder;
    mode_t mode;
    bool taken;
  } cases[] = {
      {"alone", 0755, true},
      {"anyone", 0777, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string file = dir_.Write(std::string(c.folder) + "/order.xml", "the user's private order");
    if (::link(file.c_str(), dir_.File(std::string(c.folder) + "/second").c_str()) != 0) {
      GTEST_SKIP() << "no hard links here: " << std::strerror(errno);
    }
    ASSERT_EQ(::chmod(dir_.File(c.folder).c_str(), c.mode), 0);

    EXPECT_EQ(Readable(file), c.taken);
  }
}

// The copy a move to another file system makes is made in the target's
// folder, which may give its new files what the source never had: the
// entries of a default access list (the copy's bits then setting only its
// mask), or a group of its own (a set-group-ID folder). The copy takes
// neither: root's private photo moved to a Pix/ on another file system
// that gives nobody (group nogroup) either stays unreadable to that user,
// who reads a file there that the folder's bits let it read.
TEST_F(LocalFileSystemTest, AMoveAcrossFileSystemsTakesNeitherTheTargetFoldersGroupNorItsDefaultAccessList) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as another user";
  if (const std::string why = testing::WhyNoModesIn(dir_.str()); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  int made = 0;
  for (const testing::WideningFolder& c : testing::FoldersGivingNobodyNewFiles()) {
    SCOPED_TRACE(c.what);
    const std::string pix = dir_.File("Pix" + std::to_string(++made));
    fs::create_directories(pix);
    testing::PrivateMount mount(pix, "tmpfs");
    if (!mount.mounted()) GTEST_SKIP() << mount.reason();
    if (!c.lay(pix)) continue;  // a file system that keeps no access lists
    const std::string source = dir_.Write("front.jpg", "root's private photo");
    ASSERT_EQ(::chown(source.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(source.c_str(), 0640), 0);
    const std::string target = pix + "/front.jpg";

    testing::MoveHeld(*fso_, source, target);

    struct stat copy {}, here {};
    ASSERT_EQ(::stat(target.c_str(), &copy), 0);
    ASSERT_EQ(::stat(dir_.path().c_str(), &here), 0);
    ASSERT_NE(copy.st_dev, here.st_dev) << "the move did not cross file systems";
    EXPECT_EQ(dir_.Read(target), "root's private photo");
    testing::ExpectClosedToNobody(pix, "front.jpg");
  }
}

// Two names that differ only in letter case are one file where the file
// system folds case, two where it does not; a FUSE file system may report
// other numbers for the two spellings, and yet they are one file.
TEST_F(LocalFileSystemTest, NamesDifferingInLetterCaseAreOneFileOnlyWhereCaseIsFolded) {
  dir_.Write("front.jpg", "photo");
  EXPECT_FALSE(fso_->SameFile(dir_.File("front.jpg"), dir_.File("FRONT.JPG")));  // not there
  dir_.Write("FRONT.JPG", "photo");
  EXPECT_FALSE(fso_->SameFile(dir_.File("front.jpg"), dir_.File("FRONT.JPG")));

  const std::string stick = dir_.File("stick");
  fs::create_directories(stick);
  FuseFatImage fat(dir_.File("stick.img"), stick, 8);
  if (!fat.mounted()) GTEST_SKIP() << fat.reason();
  fs::create_directories(stick + "/Pix");
  std::ofstream(stick + "/Pix/front.jpg") << "photo";
  for (const auto& [first, second] : std::vector<std::pair<std::string, std::string>>{
           {"/Pix/front.jpg", "/Pix/FRONT.JPG"}, {"/Pix/front.jpg", "/PIX/front.jpg"},
           {"/pix/Front.jpg", "/PIX/FRONT.jpg"}}) {
    SCOPED_TRACE(first + " " + second);
    EXPECT_TRUE(fso_->SameFile(stick + first, stick + second));
  }
  EXPECT_FALSE(fso_->SameFile(stick + "/Pix/front.jpg", stick + "/Pix/rear.jpg"));
}

TEST_F(LocalFileSystemTest, DeleteFileRemovesOneFileOnly) {
  const std::string file = dir_.Write("doc.xml", "x");
  fso_->DeleteFile(file);
  EXPECT_FALSE(fs::exists(file));

  fs::create_directory(dir_.path() / "folder");
  dir_.Write("folder/inside.txt", "y");
  for (const std::string& path : {dir_.File("folder"), dir_.File("doc.xml"), std::string()}) {
    SCOPED_TRACE(path);
    auto error = RaisedError([&] { fso_->DeleteFile(path); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), 53);
    EXPECT_EQ(error->source(), kSource);
  }
  EXPECT_EQ(dir_.Read("folder/inside.txt"), "y");
}

TEST_F(LocalFileSystemTest, OpenTextFileReadsTheBytesAsTheyAre) {
  const std::string bytes = "<?xml version=\"1.0\"?>\r\n<A>Caf\xE9 \x85</A>\r\n";
  auto stream = fso_->OpenTextFile(dir_.Write("order.xml", bytes), open_rules::kOrderDocument);
  EXPECT_EQ(stream->ReadAll(), bytes);
  stream->Close();

  EXPECT_EQ(fso_->OpenTextFile(dir_.Write("empty.xml", ""), open_rules::kOrderDocument)->ReadAll(), "");

  auto missing = RaisedError([&] { fso_->OpenTextFile(dir_.File("missing.xml"), open_rules::kOrderDocument); });
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->number(), 53);
  EXPECT_EQ(missing->source(), kSource);
  EXPECT_NE(missing->description().find("missing.xml"), std::string::npos);

  EXPECT_TRUE(RaisedError([&] { fso_->OpenTextFile(dir_.path().string(), open_rules::kOrderDocument); }));
}

// A file opened by a rule with a size bound is read no further than the
// bound, whatever it holds by the time it is read: another user who may
// write the alias file makes it grow after it was judged, and the read
// refuses it rather than reading up to what any text may hold.
TEST_F(LocalFileSystemTest, OpenTextFileReadsNoFurtherThanItsRuleOnceOpen) {
  const auto bound = static_cast<std::size_t>(open_rules::kMaxAliasFileBytes);
  const struct {
    const char* what;
    std::size_t grownTo;
    bool read;
  } cases[] = {
      {"grown to the bound", bound, true},
      {"grown one byte past the bound", bound + 1, false},
      {"grown to several times the bound", 5 * bound, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir_.Write("global.ali", "CITY = SUBJECT\\CITY\n");
    auto stream = fso_->OpenTextFile(path, open_rules::kAliasFile);
    {
      std::ofstream grow(path, std::ios::binary | std::ios::trunc);
      grow << std::string(c.grownTo, ';');
      ASSERT_TRUE(grow.flush());
    }
    if (c.read) {
      EXPECT_EQ(stream->ReadAll().size(), c.grownTo);
      continue;
    }
    const auto error = RaisedError([&] { (void)stream->ReadAll(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), 7);
    EXPECT_EQ(error->description(), "Out of memory: " + path + " is larger than " +
                                        std::to_string(bound / (1024 * 1024)) + " MB");
  }
}

// A FIFO or a device is no text file: refused at once, never waited on nor
// read without end. (A pipe was once read to its end; a name another user
// may have changed is now judged before it is read.)
TEST_F(LocalFileSystemTest, OpenTextFileRefusesWhatIsNoFileWithoutWaiting) {
  const std::string fifo = dir_.File("order.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A writer holds the FIFO open, so that an open that would wait for one
  // answers at once, and the test fails rather than hangs.
  const FileDescriptor writer(::open(fifo.c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_TRUE(writer);
  const std::string device = dir_.File("order.dev");
  fs::create_symlink("/dev/zero", device);
  for (const std::string& path : {fifo, device}) {
    SCOPED_TRACE(path);
    const auto error = RaisedError([&] { fso_->OpenTextFile(path, open_rules::kOrderDocument); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->source(), kSource);
    EXPECT_NE(error->description().find(path + " is not a file"), std::string::npos) << error->description();
    EXPECT_FALSE(Readable(path));
    EXPECT_FALSE(fso_->OpenForReading(path, open_rules::kPhotoLookedFor));
    EXPECT_EQ(errno, ENXIO);
  }
}

// Another user's symbolic link under a name, to this user's private file,
// is never followed: no call reads through it, and it is not this user's
// file. This user's own link is followed where a file is read, as its user
// expects of an alias file; a name is this user's own file only without a
// link.
TEST_F(LocalFileSystemTest, AnotherUsersLinkIsNeverFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own a link as another user";
  const std::string secret = dir_.Write("Private/secret.txt", "private bytes");
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(dir_.File("Private").c_str(), 0700), 0);
  fs::create_directories(dir_.File("Shared"));
  const std::string theirs = dir_.File("Shared/theirs.txt");
  const std::string mine = dir_.File("Shared/mine.txt");
  fs::create_symlink(secret, theirs);
  fs::create_symlink(secret, mine);
  ASSERT_EQ(::lchown(theirs.c_str(), 65534, 65534), 0);

  EXPECT_FALSE(Readable(theirs));
  EXPECT_FALSE(fso_->OpenForReading(theirs, open_rules::kPhotoLookedFor));
  EXPECT_EQ(errno, ELOOP);
  const auto error = RaisedError([&] { fso_->OpenTextFile(theirs, open_rules::kOrderDocument); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->description(), "Path/File access error: " + theirs + " is a symbolic link");
  EXPECT_FALSE(fso_->OpenForReading(theirs, open_rules::kThisUsersName));
  EXPECT_EQ(fso_->WhyLinkNotFollowed(theirs, open_rules::kPhotoLookedFor),
            "is a symbolic link of another user (uid 65534)");

  EXPECT_TRUE(Readable(mine));
  EXPECT_EQ(fso_->OpenTextFile(mine, open_rules::kOrderDocument)->ReadAll(), "private bytes");
  EXPECT_FALSE(fso_->OpenForReading(mine, open_rules::kThisUsersName)) << "a link is no file of this user's own";
  EXPECT_TRUE(fso_->OpenForReading(secret, open_rules::kThisUsersName));
  EXPECT_EQ(fso_->WhyLinkNotFollowed(mine, open_rules::kPhotoLookedFor), "");
  EXPECT_EQ(fso_->WhyLinkNotFollowed(mine, open_rules::kStagedFile), "is a symbolic link");
  EXPECT_EQ(fso_->WhyLinkNotFollowed(secret, open_rules::kStagedFile), "");
}

}  // namespace
}  // namespace ombrel
