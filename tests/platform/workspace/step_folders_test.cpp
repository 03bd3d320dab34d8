// A step's folders are the ones it opened: whatever is moved in under their
// names afterwards is not reached by the step's file-system service.
#include "platform/workspace/step_folders.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors/error.h"
#include "platform/posix/open_rules.h"
#include "support/another_user.h"
#include "support/private_mount.h"
#include "support/held_file.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

using testing::MoveHeld;

namespace fs = std::filesystem;
using testing::Listing;
using testing::PrivateMount;
using testing::TempDir;

class StepFoldersTest : public ::testing::Test {
 protected:
  StepFoldersTest() {
    for (const char* folder : {"w/XML", "w/Pix", "w/Orders", "elsewhere", "others"}) {
      fs::create_directories(dir_.path() / folder);
    }
  }

  std::string Workspace() const { return dir_.str() + "w/"; }
  std::string Xml() const { return Workspace() + "XML/"; }
  std::string Pix() const { return Workspace() + "Pix/"; }
  std::string Orders() const { return Workspace() + "Orders/"; }
  std::string Elsewhere() const { return dir_.str() + "elsewhere/"; }

  StepFolders Hold() const { return StepFolders(-1, Workspace(), {Xml(), Pix(), Orders(), Elsewhere()}); }

  // Moves folder (spelled with its last "/") away to "<folder>.old" and
  // puts in its place what put makes there.
  void Swap(const std::string& folder, const std::function<void(const std::string&)>& put) const {
    const std::string name = folder.substr(0, folder.size() - 1);
    fs::rename(name, name + ".old");
    put(name);
  }
  // A folder of another's, holding the same names as the step's.
  void AnotherFolder(const std::string& name) const {
    fs::create_directory(name);
    std::ofstream(name + "/order.xml") << "another's order";
    std::ofstream(name + "/front.jpg") << "another's photo";
  }

  TempDir dir_;
};

// Every call of the service on a path of a folder held reaches the folder
// held, after the folder was moved away and another folder (or a link to
// one) was put under its name: the other's files are neither read nor
// removed, and nothing is written into it.
TEST_F(StepFoldersTest, EveryCallReachesTheFolderHeldAfterASwap) {
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link in its place" : "another folder in its place");
    TempDir dir;
    for (const char* folder : {"w/XML", "w/Pix", "others"}) fs::create_directories(dir.path() / folder);
    const std::string xml = dir.str() + "w/XML/";
    const std::string pix = dir.str() + "w/Pix/";
    dir.Write("w/XML/order.xml", "the step's order");
    dir.Write("w/XML/front.jpg", "the step's photo");
    dir.Write("w/XML/gone.jpg", "a file the step deletes");
    StepFolders folders(-1, dir.str() + "w/", {xml, pix});
    FileSystemObject& files = folders.Files();

    for (const std::string& folder : {xml, pix}) {
      const std::string name = folder.substr(0, folder.size() - 1);
      fs::rename(name, name + ".old");
      if (link) {
        fs::create_directory_symlink(dir.File("others"), name);
      } else {
        fs::create_directory(name);
      }
    }
    const std::string others = link ? dir.File("others") : dir.File("w/XML");
    std::ofstream(others + "/order.xml") << "another's order";
    std::ofstream(others + "/gone.jpg") << "another's file";
    std::ofstream(others + "/other.jpg") << "another's photo";

    EXPECT_TRUE(files.FolderExists(xml));
    EXPECT_TRUE(files.FileExists(xml + "front.jpg"));
    EXPECT_FALSE(files.FileExists(xml + "other.jpg"));
    EXPECT_TRUE(files.OpenForReading(xml + "front.jpg", open_rules::kOrderDocument));
    EXPECT_FALSE(files.OpenForReading(xml + "other.jpg", open_rules::kOrderDocument));
    std::vector<std::string> listed;
    files.VisitFolder(xml, [&](std::string_view name) { listed.emplace_back(name); });
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"front.jpg", "gone.jpg", "order.xml"}));
    EXPECT_EQ(files.OpenTextFile(xml + "order.xml", open_rules::kOrderDocument)->ReadAll(), "the step's order");
    const FileDescriptor photo = files.OpenForReading(xml + "front.jpg", open_rules::kPhotoLookedFor);
    char bytes[64] = {};
    ASSERT_GT(::read(photo.get(), bytes, sizeof bytes), 0);
    EXPECT_EQ(std::string(bytes), "the step's photo");
    EXPECT_TRUE(files.OpenForReading(xml + "order.xml", open_rules::kThisUsersName));
    EXPECT_TRUE(files.SameFile(xml + "order.xml", xml + "order.xml"));
    EXPECT_TRUE(files.Gives(xml + "order.xml", testing::HeldFile(dir.File("w/XML.old/order.xml"))));
    EXPECT_TRUE(files.FreeSpace(xml).has_value());

    MoveHeld(files, xml + "front.jpg", pix + "front.jpg");
    files.DeleteFile(xml + "gone.jpg");
    EXPECT_EQ(Listing(dir.File("w/XML.old")), std::vector<std::string>{"order.xml"});
    EXPECT_EQ(Listing(dir.File("w/Pix.old")), std::vector<std::string>{"front.jpg"});
    EXPECT_EQ(Listing(others), (std::vector<std::string>{"gone.jpg", "order.xml", "other.jpg"}));
    EXPECT_EQ(dir.Read(others + "/gone.jpg"), "another's file");
    if (!link) {
      EXPECT_TRUE(Listing(dir.File("w/Pix")).empty());
    }

    // Both named in the error as the window spells them.
    EXPECT_THROW(files.DeleteFile(xml + "other.jpg"), Error);
    EXPECT_THROW(MoveHeld(files, xml + "order.xml", pix + "front.jpg"), Error);
  }
}

// Where the folders lie decides how each is reached: inside the workspace
// without a link (a link on the way gives the folder it named then);
// outside it by its path; a folder that was missing stays missing.
TEST_F(StepFoldersTest, EachFolderIsTheOneItsNameGaveWhenTheStepBegan) {
  fs::rename(dir_.File("w/Orders"), dir_.File("w/Orders.real"));
  fs::create_directory_symlink("Orders.real", dir_.File("w/Orders"));
  fs::remove(dir_.File("w/Pix"));
  dir_.Write("w/Orders.real/a.env", "envelope");
  dir_.Write("elsewhere/b.env", "envelope");
  StepFolders folders = Hold();
  FileSystemObject& files = folders.Files();

  // The link repointed, a Pix/ made, the outside folder swapped.
  fs::create_directory(dir_.File("w/Orders.new"));
  fs::remove(dir_.File("w/Orders"));
  fs::create_directory_symlink("Orders.new", dir_.File("w/Orders"));
  fs::create_directory(dir_.File("w/Pix"));
  dir_.Write("w/Pix/planted.jpg", "planted");
  Swap(Elsewhere(), [&](const std::string& name) { AnotherFolder(name); });

  EXPECT_TRUE(files.FileExists(Orders() + "a.env"));
  EXPECT_TRUE(files.FileExists(Elsewhere() + "b.env"));
  EXPECT_FALSE(files.FileExists(Elsewhere() + "order.xml"));
  EXPECT_FALSE(files.FolderExists(Pix()));
  EXPECT_FALSE(files.FileExists(Pix() + "planted.jpg"));
  files.VisitFolder(Pix(), [](std::string_view name) { ADD_FAILURE() << "listed " << name; });
  try {
    MoveHeld(files, Orders() + "a.env", Pix() + "a.env");
    ADD_FAILURE() << "moved into a folder that was missing";
  } catch (const Error& error) {
    EXPECT_EQ(error.description(), "Path not found: " + Pix() + "a.env");
  }
  EXPECT_EQ(Listing(dir_.File("w/Pix")), std::vector<std::string>{"planted.jpg"});
  // A path in no folder held is taken as it is.
  EXPECT_TRUE(files.FileExists(Workspace() + "Pix//planted.jpg"));
}

// A symbolic link on the way to a folder inside the workspace: another
// user's is refused where the folders are held, with the error that names
// it, wherever on the way it lies; one of this user's own or root's is
// followed, and the folder is said to be reached through it. Outside the
// workspace, the folder's path is the user's own choice.
TEST_F(StepFoldersTest, AnotherUsersLinkOnTheWayIsRefusedWhereTheFoldersAreHeld) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give a link to another user";
  fs::create_directories(dir_.File("others/Sub"));
  struct Case {
    const char* what;
    const char* link;  // made in w/, to others/
    uid_t owner;
    std::string folder;  // held
    std::string named;   // in the error; "" when the link is followed
  };
  const Case cases[] = {
      {"another user's link as the folder", "Pix", testing::kNobody, Pix(), Workspace() + "Pix"},
      {"another user's link above the folder", "Env", testing::kNobody, Workspace() + "Env/Sub/", Workspace() + "Env"},
      {"root's link as the folder", "Pix", 0, Pix(), ""},
      {"root's link above the folder", "Env", 0, Workspace() + "Env/Sub/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string link = dir_.File("w/") + c.link;
    fs::remove_all(link);
    fs::create_directory_symlink(dir_.File("others"), link);
    ASSERT_EQ(::lchown(link.c_str(), c.owner, c.owner), 0);
    if (!c.named.empty()) {
      try {
        StepFolders folders(-1, Workspace(), {Xml(), c.folder});
        ADD_FAILURE() << "a folder reached through another user's link was held";
      } catch (const Error& error) {
        EXPECT_EQ(error.description(), "Cannot give names in " + c.folder + ": " + c.named +
                                           " is a symbolic link of another user (uid 65534)");
      }
      continue;
    }
    StepFolders folders(-1, Workspace(), {Xml(), c.folder, Elsewhere()});
    const std::optional<StepFolders::Reached> reached = folders.Folder(c.folder);
    ASSERT_TRUE(reached.has_value());
    EXPECT_GE(reached->fd, 0);
    EXPECT_TRUE(reached->inWorkspace);
    EXPECT_TRUE(reached->throughLink);
    EXPECT_FALSE(folders.Folder(Xml())->throughLink);
    EXPECT_FALSE(folders.Folder(Elsewhere())->inWorkspace);
    EXPECT_FALSE(folders.Folder(Workspace() + "Other/").has_value());
  }
  // Outside the workspace, another user's link on the way is followed.
  fs::create_directory_symlink(dir_.File("others"), dir_.File("theirs"));
  ASSERT_EQ(::lchown(dir_.File("theirs").c_str(), testing::kNobody, testing::kNobody), 0);
  StepFolders folders(-1, Workspace(), {dir_.str() + "theirs/"});
  EXPECT_GE(folders.Folder(dir_.str() + "theirs/")->fd, 0);
}

TEST_F(StepFoldersTest, APathIsLookedUpByItsFolderAndPlainName) {
  StepFolders folders = Hold();
  struct Case {
    std::string path;
    bool held;
    std::string name;
  };
  for (const Case& c : std::vector<Case>{
           {Xml() + "order.xml", true, "order.xml"},
           {Xml(), true, "."},
           {Xml().substr(0, Xml().size() - 1), true, "."},
           {Workspace(), true, "."},
           {Workspace() + "Ombrel.lock", true, "Ombrel.lock"},
           {Elsewhere() + "b.env", true, "b.env"},
           {Xml() + "sub/order.xml", false, ""},
           {Xml() + "..", false, ""},
           {Workspace() + "XML//order.xml", false, ""},
           {dir_.str() + "others/order.xml", false, ""},
           {"order.xml", false, ""},
       }) {
    SCOPED_TRACE(c.path);
    const FilePlace place = folders.Of(c.path);
    if (c.held) {
      EXPECT_GE(place.folder, 0);
      EXPECT_EQ(place.name, c.name);
    } else {
      EXPECT_EQ(place.folder, AT_FDCWD);
      EXPECT_EQ(place.name, c.path);
    }
  }
  EXPECT_EQ(folders.Of(Xml() + "a").folder, folders.Of(Xml()).folder);
  EXPECT_NE(folders.Of(Xml() + "a").folder, folders.Of(Pix() + "a").folder);
}

// Moved() tells each folder whose name gives another folder now, or none,
// once; a link to the very folder held is still that folder.
TEST_F(StepFoldersTest, MovedTellsEachFolderWhoseNameGivesAnotherOnce) {
  StepFolders folders = Hold();
  EXPECT_TRUE(folders.Moved().empty());

  fs::rename(dir_.File("w/XML"), dir_.File("w/XML.old"));
  fs::create_directory_symlink("XML.old", dir_.File("w/XML"));
  Swap(Pix(), [&](const std::string& name) { AnotherFolder(name); });
  fs::remove(dir_.File("w/Orders"));
  fs::rename(dir_.File("elsewhere"), dir_.File("elsewhere.old"));
  EXPECT_EQ(folders.Moved(), (std::vector<std::string>{Pix(), Orders(), Elsewhere()}));
  EXPECT_TRUE(folders.Moved().empty());

  fs::remove(dir_.File("w/XML"));
  EXPECT_EQ(folders.Moved(), std::vector<std::string>{Xml()});
}

// A move between held folders on two file systems is a copy written in the
// held target folder, whatever its name gives by then.
TEST_F(StepFoldersTest, AMoveAcrossFileSystemsWritesInTheFolderHeld) {
  PrivateMount mount(dir_.File("w/XML"), "tmpfs");
  if (!mount.mounted()) GTEST_SKIP() << mount.reason();
  dir_.Write("w/XML/front.jpg", "the step's photo");
  StepFolders folders = Hold();
  Swap(Pix(), [&](const std::string& name) { fs::create_directory(name); });
  MoveHeld(folders.Files(), Xml() + "front.jpg", Pix() + "front.jpg");
  EXPECT_EQ(dir_.Read("w/Pix.old/front.jpg"), "the step's photo");
  EXPECT_TRUE(Listing(dir_.File("w/XML")).empty());
  EXPECT_TRUE(Listing(dir_.File("w/Pix")).empty());
}

}  // namespace
}  // namespace ombrel
