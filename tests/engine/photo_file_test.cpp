#include "engine/photo_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system_object.h"
#include "platform/posix/file_descriptor.h"
#include "support/forwarding_file_system.h"
#include "support/heap_peak.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

using ombrel::testing::HeapPeak;
using ombrel::testing::TempDir;

// The local file system, counting the listings of folders.
class CountedListings : public testing::ForwardingFileSystem {
 public:
  bool VisitFolder(const std::string& path, const std::function<void(std::string_view name)>& visit) override {
    ++listings;
    return ForwardingFileSystem::VisitFolder(path, visit);
  }

  int listings = 0;
};

TEST(PhotoFileTest, FindsTheExactFileElseOneDifferingOnlyInCase) {
  TempDir pix;
  const std::unique_ptr<FileSystemObject> files = CreateLocalFileSystem();
  pix.Write("front.jpg", "jpeg");
  pix.Write("REAR.JPG", "jpeg");
  pix.Write("Side.Jpg", "jpeg");
  pix.Write("side.jpg", "jpeg");
  pix.Write("sub/inner.jpg", "jpeg");
  pix.Write("outside.jpg", "jpeg");

  struct Case {
    const char* name;
    const char* found;  // "" for none
  };
  const Case cases[] = {
      {"front.jpg", "front.jpg"},
      {"FRONT.JPG", "front.jpg"},
      {"rear.jpg", "REAR.JPG"},
      {"SIDE.JPG", "Side.Jpg"},  // two candidates: the first in byte order
      {"side.jpg", "side.jpg"},  // the exact one wins
      {"back.jpg", ""},
      {"front.jp", ""},
      {"", ""},
      {".", ""},
      {"..", ""},
      {"sub", ""},  // a folder is no photo
      {"sub/inner.jpg", ""},
      {"../outside.jpg", ""},
      {"sub\\inner.jpg", ""},
  };
  PictureFolder folder(*files, pix.str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expected = *c.found == '\0' ? "" : pix.str() + c.found;
    EXPECT_EQ(folder.Find(c.name), expected);
    EXPECT_EQ(PictureFolder(*files, pix.str()).Find(c.name), expected);  // before any listing
  }
}

// The folder is listed once, at the first name that needs it; a name found
// exactly is still read from the disk each time.
TEST(PhotoFileTest, ListsTheFolderOnceForNamesDifferingInCase) {
  TempDir pix;
  const std::unique_ptr<FileSystemObject> files = CreateLocalFileSystem();
  pix.Write("front.jpg", "jpeg");
  PictureFolder folder(*files, pix.str());
  EXPECT_EQ(folder.Find("rear.jpg"), "");
  pix.Write("REAR.JPG", "jpeg");
  pix.Write("side.jpg", "jpeg");
  EXPECT_EQ(folder.Find("rear.jpg"), "");
  EXPECT_EQ(folder.Find("side.jpg"), pix.str() + "side.jpg");
  EXPECT_EQ(folder.Find("FRONT.JPG"), pix.str() + "front.jpg");
  EXPECT_EQ(PictureFolder(*files, pix.str()).Find("rear.jpg"), pix.str() + "REAR.JPG");
}

TEST(PhotoFileTest, NeverReachesOutsideThePictureFolder) {
  TempDir root;
  const std::unique_ptr<FileSystemObject> files = CreateLocalFileSystem();
  root.Write("secret.txt", "key");
  root.Write("Pix/front.jpg", "jpeg");
  const std::string pix = root.str() + "Pix/";
  PictureFolder folder(*files, pix);
  EXPECT_EQ(folder.Find("../secret.txt"), "");
  EXPECT_EQ(folder.Find(root.File("secret.txt")), "");
  EXPECT_EQ(PictureFolder(*files, root.str() + "Missing/").Find("front.jpg"), "");
}

// A photo another user's unfinished step left is passed over in any letter
// case, exact or listed: the report holds no photo rather than theirs.
TEST(PhotoFileTest, PassesOverWhatAnotherUsersStepLeft) {
  TempDir pix;
  const std::unique_ptr<FileSystemObject> files = CreateLocalFileSystem();
  pix.Write("front.jpg", "their photo");
  pix.Write("REAR.JPG", "their photo");
  pix.Write("side.jpg", "our photo");
  PictureFolder folder(*files, pix.str(), {"front.jpg", "REAR.JPG"});
  EXPECT_EQ(folder.Find("front.jpg"), "");
  EXPECT_EQ(folder.Find("FRONT.JPG"), "");
  EXPECT_EQ(folder.Find("rear.jpg"), "");
  EXPECT_EQ(folder.Find("side.jpg"), pix.str() + "side.jpg");
}

// Under a name the step placed its photo, only this user's file is found,
// in any letter case: another user's file put there since (a rename of the
// photo aside, a name in other capitals) is not that photo. Under any other
// name another user's photo is the folder's content, and found.
TEST(PhotoFileTest, UnderANameTheStepPlacedOnlyTheUsersOwnFileIsFound) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own a file as another user";
  TempDir pix;
  const std::unique_ptr<FileSystemObject> files = CreateLocalFileSystem();
  const auto theirs = [&](const std::string& name) {
    ASSERT_EQ(::chown(pix.Write(name, "their photo").c_str(), 65534, 65534), 0);
  };
  pix.Write("front.jpg", "our photo");
  theirs("rear.jpg");
  theirs("SIDE.JPG");
  theirs("street.jpg");
  PictureFolder folder(*files, pix.str(), {}, {"front.jpg", "REAR.JPG", "side.jpg"});
  EXPECT_EQ(folder.Find("front.jpg"), pix.str() + "front.jpg");
  EXPECT_EQ(folder.Find("rear.jpg"), "");
  EXPECT_EQ(folder.Find("side.jpg"), "");
  EXPECT_EQ(folder.Find("street.jpg"), pix.str() + "street.jpg");
}

// Among the names differing only in letter case from the one wanted, the
// first in byte order that may be taken, whether the folder is listed for
// this name or was listed before for another.
TEST(PhotoFileTest, AmongNamesInOtherCapitalsTheFirstInByteOrderThatMayBeTakenIsFound) {
  enum class Kind { kFile, kFolder, kFifo, kLinkToNothing };
  struct Planted {
    std::string name;
    Kind kind;
  };
  struct Case {
    const char* what;
    std::vector<Planted> planted;
    std::vector<std::string> passedOver;
    const char* wanted;
    const char* found;  // "" for none
  };
  const Case cases[] = {
      {"the exact name among others in other capitals",
       {{"PHOTO.JPG", Kind::kFile}, {"Photo.jpg", Kind::kFile}, {"photo.jpg", Kind::kFile}},
       {},
       "photo.jpg",
       "photo.jpg"},
      {"only one in other capitals", {{"Photo.Jpg", Kind::kFile}, {"other.jpg", Kind::kFile}}, {}, "photo.jpg",
       "Photo.Jpg"},
      {"several in other capitals",
       {{"photo.JPG", Kind::kFile}, {"Photo.jpg", Kind::kFile}, {"PHOTO.jpg", Kind::kFile}},
       {},
       "photo.jpg",
       "PHOTO.jpg"},
      {"the first passed over", {{"PHOTO.JPG", Kind::kFile}, {"Photo.jpg", Kind::kFile}}, {"PHOTO.JPG"}, "photo.jpg",
       "Photo.jpg"},
      {"the exact name passed over", {{"photo.jpg", Kind::kFile}, {"Photo.jpg", Kind::kFile}}, {"photo.jpg"},
       "photo.jpg", "Photo.jpg"},
      {"the first ones no file",
       {{"PHOTO.JPG", Kind::kFolder},
        {"PHOTO.jpg", Kind::kFifo},
        {"PHoto.jpg", Kind::kLinkToNothing},
        {"Photo.jpg", Kind::kFile},
        {"photo.JPG", Kind::kFile}},
       {},
       "photo.jpg",
       "Photo.jpg"},
      {"none that may be taken", {{"PHOTO.JPG", Kind::kFolder}, {"Photo.jpg", Kind::kFile}}, {"Photo.jpg"},
       "photo.jpg", ""},
      {"accented capitals", {{"CAF\xC3\x89.JPG", Kind::kFile}}, {}, "caf\xC3\xA9.jpg", "CAF\xC3\x89.JPG"},
      {"as many letters, not the same", {{"photo.jpe", Kind::kFile}, {"PHOTO_JPG", Kind::kFile}}, {}, "photo.jpg",
       ""},
  };
  const std::unique_ptr<FileSystemObject> files = CreateLocalFileSystem();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir pix;
    for (const Planted& planted : c.planted) {
      const std::string path = pix.File(planted.name);
      switch (planted.kind) {
        case Kind::kFile:
          pix.Write(planted.name, planted.name);  // its size tells it
          break;
        case Kind::kFolder:
          ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
          break;
        case Kind::kFifo:
          ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
          break;
        case Kind::kLinkToNothing:
          ASSERT_EQ(::symlink(pix.File("missing.jpg").c_str(), path.c_str()), 0);
          break;
      }
    }
    const std::string expected = *c.found == '\0' ? "" : pix.str() + c.found;
    const uint64_t expectedSize = std::string(c.found).size();
    uint64_t size = 99;
    EXPECT_EQ(PictureFolder(*files, pix.str(), c.passedOver).Find(c.wanted, &size), expected);
    EXPECT_EQ(size, expectedSize);
    PictureFolder listed(*files, pix.str(), c.passedOver);
    EXPECT_EQ(listed.Find("absent.jpg"), "");
    size = 99;
    EXPECT_EQ(listed.Find(c.wanted, &size), expected) << "after a listing";
    EXPECT_EQ(size, expectedSize);
    // Wanted by the order, and so looked for in the listing another name
    // asked for: found there, with no listing of its own.
    CountedListings counted;
    PictureFolder wanted(counted, pix.str(), c.passedOver, {}, {c.wanted});
    EXPECT_EQ(wanted.Find("absent.jpg"), "");
    size = 99;
    EXPECT_EQ(wanted.Find(c.wanted, &size), expected) << "wanted in the first listing";
    EXPECT_EQ(size, expectedSize);
    EXPECT_EQ(counted.listings, 1);
  }
}

// The first listing answers each name no name of the folder differs from
// only in letter case; one that some name does is looked for in the folder
// again, each time, unless the first listing was for that name.
TEST(PhotoFileTest, OnlyANameInOtherCapitalsListsTheFolderAgain) {
  TempDir pix;
  CountedListings files;
  pix.Write("Front.jpg", "jpeg");
  pix.Write("rear.jpg", "jpeg");
  for (int i = 0; i < 50; ++i) pix.Write("picture" + std::to_string(i) + ".jpg", "jpeg");

  PictureFolder folder(files, pix.str());
  EXPECT_EQ(folder.Find("rear.jpg"), pix.str() + "rear.jpg");
  EXPECT_EQ(files.listings, 0);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(folder.Find("street" + std::to_string(i) + ".jpg"), "");
  EXPECT_EQ(files.listings, 1);
  EXPECT_EQ(folder.Find("FRONT.JPG"), pix.str() + "Front.jpg");
  EXPECT_EQ(files.listings, 2);
  EXPECT_EQ(folder.Find("REAR.JPG"), pix.str() + "rear.jpg");
  EXPECT_EQ(files.listings, 3);
  EXPECT_EQ(folder.Find("side.jpg"), "");
  EXPECT_EQ(files.listings, 3);

  files.listings = 0;
  PictureFolder fresh(files, pix.str());
  EXPECT_EQ(fresh.Find("front.jpg"), pix.str() + "Front.jpg");
  EXPECT_EQ(fresh.Find("side.jpg"), "");
  EXPECT_EQ(files.listings, 1);
}

// The names an order gives its photos are all looked for in the first
// listing, whichever asks for it: folders under them in other capitals,
// which are never photos, cost no listing each, however many names the
// folder holds. A file found there is opened again when its name is asked:
// one gone since is looked for again, as any name held in other capitals.
TEST(PhotoFileTest, TheOrdersPhotoNamesAreLookedForInOneListing) {
  TempDir pix;
  CountedListings files;
  std::vector<std::string> photos;
  for (int i = 1; i <= 17; ++i) {
    const std::string name = "PHOTO" + std::to_string(100 + i) + ".jpg";
    photos.push_back(name);
    // A folder under each name in small letters, and for every third one a
    // file in other capitals too, after the folder in byte order.
    ASSERT_EQ(::mkdir(pix.File("photo" + std::to_string(100 + i) + ".jpg").c_str(), 0755), 0);
    if (i % 3 == 0) pix.Write("Photo" + std::to_string(100 + i) + ".JPG", "jpeg");
  }
  for (int i = 0; i < 200; ++i) pix.Write("planted" + std::to_string(i) + ".jpg", "");
  photos.push_back("../outside.jpg");  // never looked for

  PictureFolder folder(files, pix.str(), {}, {}, photos);
  for (int round = 0; round < 2; ++round) {
    for (int i = 1; i <= 17; ++i) {
      SCOPED_TRACE(photos[i - 1]);
      const std::string expected = i % 3 == 0 ? pix.str() + "Photo" + std::to_string(100 + i) + ".JPG" : "";
      uint64_t size = 99;
      EXPECT_EQ(folder.Find(photos[i - 1], &size), expected);
      EXPECT_EQ(size, expected.empty() ? 0u : 4u);
    }
  }
  EXPECT_EQ(files.listings, 1);
  EXPECT_EQ(folder.Find("../outside.jpg"), "");
  // A name not wanted still costs its listing when it is held.
  EXPECT_EQ(folder.Find("planted7.JPG"), pix.str() + "planted7.jpg");
  EXPECT_EQ(files.listings, 2);

  // Gone since the listing: looked for again, and not found.
  ASSERT_EQ(::unlink(pix.File("Photo103.JPG").c_str()), 0);
  EXPECT_EQ(folder.Find("photo103.jpg"), "");
  EXPECT_EQ(files.listings, 3);
  // Replaced since by a file of another size: the file found is the one
  // the name gives now.
  pix.Write("Photo106.JPG", "a longer jpeg");
  uint64_t size = 0;
  EXPECT_EQ(folder.Find("photo106.jpg", &size), pix.str() + "Photo106.JPG");
  EXPECT_EQ(size, 13u);
}

// The names found are those of the first listing, as they were when the
// folder was listed for them: one put in other capitals since, even first
// in byte order, is not found, and one gone since is not found either.
TEST(PhotoFileTest, ANameInOtherCapitalsPutSinceTheListingIsNotFound) {
  TempDir pix;
  const std::unique_ptr<FileSystemObject> files = CreateLocalFileSystem();
  pix.Write("Rear.jpg", "jpeg");
  PictureFolder folder(*files, pix.str());
  EXPECT_EQ(folder.Find("absent.jpg"), "");
  pix.Write("REAR.JPG", "jpeg");
  EXPECT_EQ(folder.Find("rear.jpg"), pix.str() + "Rear.jpg");
  ASSERT_EQ(::unlink(pix.File("Rear.jpg").c_str()), 0);
  EXPECT_EQ(folder.Find("rear.jpg"), "");
  EXPECT_EQ(PictureFolder(*files, pix.str()).Find("rear.jpg"), pix.str() + "REAR.JPG");
}

// Anyone who may write the folder may put any number of names in it, as
// long as a name may be: the folder keeps a few bytes of each, however long,
// and finds a name among them all the same.
TEST(PhotoFileTest, NamesPlantedInTheFolderKeepAFewBytesEach) {
  TempDir pix;
  constexpr std::size_t kNames = 100000;
  const std::string planted(100, 'p');
  for (std::size_t i = 0; i < kNames; ++i) {
    const FileDescriptor fd(
        ::open(pix.File(planted + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    ASSERT_TRUE(fd);
  }
  pix.Write("Photo.JPG", "jpeg");
  const std::unique_ptr<FileSystemObject> files = CreateLocalFileSystem();
  const std::string wanted = pix.str() + "Photo.JPG";
  const std::string plantedFound = pix.str() + planted + "77";
  std::size_t peak = 0;
  bool found = false;
  {
    const HeapPeak heap;
    {
      PictureFolder folder(*files, pix.str());
      found = folder.Find("absent.jpg").empty() && folder.Find("photo.jpg") == wanted &&
              folder.Find(std::string(100, 'P') + "77") == plantedFound && folder.Find("absent.jpe").empty();
    }
    peak = heap.bytes();
  }
  EXPECT_TRUE(found);
  // 8 bytes of keys a name; up to three times that while their table grows.
  EXPECT_LE(peak, kNames * 24 + 64 * 1024);
  EXPECT_GE(peak, kNames * 8);  // what the heap counts is what the folder keeps
}

}  // namespace
}  // namespace ombrel
