// The step's record is written for the folders the step holds, and those
// are held from the order program's folder the lock opened: whatever the
// folders' names give between the taking of the lock, the holding of the
// folders and the recording, the names recorded are the ones the step gives,
// in the folders where it gives them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors/error.h"
#include "platform/record/record_entry.h"
#include "platform/workspace/record_file_name.h"
#include "platform/workspace/step_folders.h"
#include "platform/workspace/workspace_lock.h"
#include "support/recorded_file.h"
#include "support/held_file.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

using testing::MoveHeld;

namespace fs = std::filesystem;
using testing::Holding;
using testing::Listing;
using testing::TempDir;

const std::string kPhoto = "\xFF\xD8\xFF\xE0 the envelope's front photo";

std::unique_ptr<WorkspaceLock> Take(const std::string& workspace) {
  std::unique_ptr<WorkspaceLock> lock = CreateFileWorkspaceLock(workspace);
  EXPECT_EQ(lock->TryTake(), WorkspaceLockResult::kTaken);
  return lock;
}

bool SameFolder(int fd, const std::string& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// Pix/ moved away after the step held it and back before the step looks
// whether its folders moved: the photo is recorded in the Pix/ held, where
// the step places it, so that when the step is killed the next step clears
// it. Moved away for good, the photo is still recorded where it is placed,
// and the step is told the folder moved.
TEST(HeldRecordTest, ThePhotoIsRecordedInThePictureFolderHeld) {
  for (const bool back : {true, false}) {
    SCOPED_TRACE(back ? "moved away and back" : "moved away for good");
    TempDir dir;
    fs::create_directories(dir.File("XML"));
    fs::create_directories(dir.File("Pix"));
    const std::string pix = dir.str() + "Pix/";
    {
      const std::unique_ptr<WorkspaceLock> lock = Take(dir.str());
      StepFolders folders(lock->Folder(), dir.str(), {dir.str() + "XML/", pix});
      fs::rename(dir.File("Pix"), dir.File("Pix.away"));
      const RecordNotes notes = lock->Record({Holding(pix + "front.jpg", kPhoto)}, {}, folders);
      EXPECT_EQ(notes.outside, std::vector<std::string>{});
      if (back) fs::rename(dir.File("Pix.away"), dir.File("Pix"));
      EXPECT_EQ(folders.Moved(), back ? std::vector<std::string>{} : std::vector<std::string>{pix});
      // The step places its photo in the folder held, and is killed: the
      // record stays.
      MoveHeld(folders.Files(), dir.Write("XML/front.jpg", kPhoto), pix + "front.jpg");
    }
    const std::string placed = dir.File(back ? "Pix/front.jpg" : "Pix.away/front.jpg");
    ASSERT_EQ(dir.Read(placed), kPhoto);
    if (!back) fs::rename(dir.File("Pix.away"), dir.File("Pix"));

    const std::unique_ptr<WorkspaceLock> next = Take(dir.str());
    const ClearedStep cleared = next->Cleared().value_or(ClearedStep{});
    EXPECT_EQ(cleared.removed, std::vector<std::string>{dir.File("Pix/front.jpg")});
    EXPECT_EQ(Listing(dir.File("Pix")), std::vector<std::string>{});
  }
}

// The order program's folder renamed, and another made under its name,
// between the taking of the lock and the holding of the step's folders: the
// step holds the folders of the one the lock opened, and records there.
TEST(HeldRecordTest, TheWorkspaceIsTheOneTheLockOpened) {
  TempDir dir;
  const std::string w = dir.str() + "w/";
  fs::create_directories(dir.File("w/Pix"));
  const std::unique_ptr<WorkspaceLock> lock = Take(w);
  fs::rename(dir.File("w"), dir.File("w.old"));
  fs::create_directories(dir.File("w/Pix"));
  dir.Write("w/Pix/front.jpg", "a photo under the new folder's name");

  StepFolders folders(lock->Folder(), w, {w + "Pix/"});
  EXPECT_TRUE(SameFolder(folders.Of(w).folder, dir.File("w.old")));
  EXPECT_TRUE(SameFolder(folders.Of(w + "Pix/front.jpg").folder, dir.File("w.old/Pix")));
  EXPECT_FALSE(folders.Files().FileExists(w + "Pix/front.jpg"));

  lock->Record({Holding(w + "Pix/front.jpg", kPhoto)}, {}, folders);
  EXPECT_EQ(Listing(dir.File("w")), std::vector<std::string>{"Pix"});
  EXPECT_EQ(Listing(dir.File("w/Pix")), std::vector<std::string>{"front.jpg"});
  const std::string record = dir.File("w.old/" + RecordFileName(::geteuid()));
  EXPECT_EQ(dir.Read(record), EncodeRecord({Holding("Pix/front.jpg", kPhoto)}));
}

// The envelope's folder in another order program's XML/, held by its path,
// is recorded beside that program's lock only while it is the folder that
// program's folder gives: one swapped in between the holding and the
// recording (by anyone who may write that program's folder) is not where
// the step gives its names, so nothing is recorded and the step stops with
// the error that says why, rather than give names recorded nowhere.
TEST(HeldRecordTest, AnotherProgramsFolderIsRecordedOnlyWhenItIsTheOneHeld) {
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "its XML/ swapped" : "as it was");
    TempDir dir;
    const std::string w = dir.str() + "w/";
    const std::string other = dir.str() + "other/";
    fs::create_directories(dir.File("w/Pix"));
    fs::create_directories(dir.File("other/XML"));
    const std::unique_ptr<WorkspaceLock> lock = Take(w);
    const std::unique_ptr<WorkspaceLock> otherLock = Take(other);
    StepFolders folders(lock->Folder(), w, {w + "Pix/", other + "XML/"});
    if (swapped) {
      fs::rename(dir.File("other/XML"), dir.File("other/XML.old"));
      fs::create_directories(dir.File("other/XML"));
    }
    RecordNotes notes;
    try {
      notes = otherLock->Record({Holding(other + "XML/order.xml", "<ORDER/>")}, {}, folders);
      EXPECT_FALSE(swapped) << "recorded in a folder swapped meanwhile";
    } catch (const Error& error) {
      EXPECT_TRUE(swapped) << error.description();
      EXPECT_EQ(error.description(),
                "The names this step gives in " + other + "XML/ cannot be recorded: the folder the step opened is no "
                "longer the one that name gives in " + other + " (it was moved or replaced meanwhile): this window "
                "converts here only with its names recorded. Press Retry once it is back.");
    }
    const std::string record = dir.Read(dir.File("other/" + RecordFileName(::geteuid())));
    if (swapped) {
      EXPECT_EQ(record, "");
    } else {
      EXPECT_EQ(notes.outside, std::vector<std::string>{});
      EXPECT_EQ(record, EncodeRecord({Holding("XML/order.xml", "<ORDER/>")}));
    }
  }
}

}  // namespace
}  // namespace ombrel
