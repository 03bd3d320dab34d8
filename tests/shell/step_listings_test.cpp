// How often one envelope step through the window lists each folder it works
// in: at most once, and only where it has a reason to. The order program's
// folder, for the records of other users' steps; the envelope's folder,
// where its pending folder will be, cleared of what this user's killed runs
// left; the report's folder, before the report's pending file. Not the
// picture folder, which may hold any number of photos, when every photo the
// order names is there under its own name and the step moves its photos in
// without a copy; only when they are copied there, from another file system,
// do its pending files pass through it. The counts run under the file-system
// seam, which counts the listings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "killed_step_fixture.h"
#include "platform/staging/temporary_names.h"
#include "support/envelope_builder.h"
#include "support/seam_control.h"
#include "support/small_file_system.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::EnvelopeBuilder;
using testing::KilledStepTest;

class EnvelopeStepListingsSeamTest : public KilledStepTest {};
class EnvelopeStepListingsTest : public KilledStepTest {};

TEST_F(EnvelopeStepListingsSeamTest, EachFolderIsListedOnceAtMostAndThePictureFolderNot) {
  OMBREL_REQUIRE_SEAM();
  const std::string pix = kestrovDir + "/Pix/";
  for (int i = 0; i < 500; ++i) std::ofstream(pix + "Picture" + std::to_string(i) + ".JPG") << "photo";
  EnvelopeBuilder builder;
  builder.Add("ORDER.XML", "OADI/XML", "", Order("Listed Once"));
  builder.Add("front.jpg", "IMAGE/JPG", "SUBJECT FRONT", "\xFF\xD8\xFF\xE0 front");
  builder.Add("street.jpg", "IMAGE/JPG", "STREET", "\xFF\xD8\xFF\xE0 street");
  builder.Write(XmlDir() + "order.env");

  // Twice: the second step finds the workspace as the first left it.
  for (const char* report : {"FIRST.RPT", "SECOND.RPT"}) {
    SCOPED_TRACE(report);
    testing::ArmSeam(0, 0);
    const auto [boxes, written] = Convert(XmlDir() + "order.env", report);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->images.size(), 2U);
    const struct {
      std::string folder;
      long listings;
    } expected[] = {
        {kestrovDir, 1},
        {XmlDir(), 1},
        {pix, 0},
        {dataDir + "/DATA", 1},
    };
    for (const auto& folder : expected) {
      EXPECT_EQ(testing::SeamListings(folder.folder), folder.listings) << folder.folder;
    }
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(pix), fs::directory_iterator()), 500);
}

// The photos an order names that are not in the picture folder as they are
// written are looked for in other letter case in one listing of it, however
// many there are: folders another user put under their names in other
// capitals, which are never photos, cost no listing each.
TEST_F(EnvelopeStepListingsSeamTest, ThePhotosTheOrderNamesInOtherCapitalsCostOneListing) {
  OMBREL_REQUIRE_SEAM();
  const std::string pix = kestrovDir + "/Pix/";
  const std::string photos[] = {"front.jpg", "rear.jpg", "street.jpg", "plan.jpg",
                                "plat.jpg",  "site.jpg", "area.jpg",   "flood.jpg"};
  // Folders under the names with a capital first letter: each name is held
  // in other capitals, so each is looked for.
  for (const std::string& photo : photos) {
    fs::create_directory(pix + static_cast<char>(photo[0] - 'a' + 'A') + photo.substr(1));
  }
  std::ofstream(pix + "Rear.JPG") << "\xFF\xD8\xFF\xE0 rear";
  for (int i = 0; i < 200; ++i) std::ofstream(pix + "Picture" + std::to_string(i) + ".JPG") << "photo";
  const std::string order =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ORDER><FORMNUM>1004</FORMNUM><BORROWER>Looked For Once"
      "</BORROWER><SUBJECTFRONTVIEW>front.jpg</SUBJECTFRONTVIEW><SUBJECTREARVIEW>rear.jpg</SUBJECTREARVIEW>"
      "<SUBJECTSTREETVIEW>street.jpg</SUBJECTSTREETVIEW><FLOORPLAN>plan.jpg</FLOORPLAN><PLATMAP>plat.jpg"
      "</PLATMAP><LOCATIONMAP>site.jpg</LOCATIONMAP><GENERALMAP>area.jpg</GENERALMAP><FLOODMAP>flood.jpg"
      "</FLOODMAP></ORDER>\n";
  EnvelopeBuilder builder;
  builder.Add("ORDER.XML", "OADI/XML", "", order);
  builder.Write(XmlDir() + "order.env");

  testing::ArmSeam(0, 0);
  const auto [boxes, written] = Convert(XmlDir() + "order.env", "REPORT.RPT");
  EXPECT_TRUE(boxes.empty());
  ASSERT_TRUE(written.has_value());
  ASSERT_EQ(written->images.size(), 1U);
  EXPECT_EQ(written->images[0].bytes.value_or(""), "\xFF\xD8\xFF\xE0 rear");
  EXPECT_EQ(testing::SeamListings(pix), 1);
}

// A temporary of the user's own that no one holds, in Pix/, is cleared by
// the step only where its photos pass through pending files there: when
// Pix/ is on another file system than the envelope's folder.
TEST_F(EnvelopeStepListingsTest, ThePictureFolderIsClearedOnlyWhenPhotosAreCopiedThere) {
  const std::string pix = kestrovDir + "/Pix/";
  EnvelopeBuilder builder;
  builder.Add("ORDER.XML", "OADI/XML", "", Order("Copied Or Moved"));
  builder.Add("front.jpg", "IMAGE/JPG", "SUBJECT FRONT", "\xFF\xD8\xFF\xE0 front");
  builder.Add("street.jpg", "IMAGE/JPG", "STREET", "\xFF\xD8\xFF\xE0 street");
  builder.Write(XmlDir() + "order.env");
  for (const bool anotherFileSystem : {false, true}) {
    SCOPED_TRACE(anotherFileSystem ? "Pix/ on another file system" : "Pix/ beside XML/");
    std::unique_ptr<testing::SmallFileSystem> mount;
    if (anotherFileSystem) {
      mount = std::make_unique<testing::SmallFileSystem>(pix, 1 << 20);
      if (!mount->mounted()) GTEST_SKIP() << mount->reason();
    }
    const std::string stale = pix + NewTemporaryName();
    std::ofstream(stale) << "a killed copy's bytes";
    const auto [boxes, written] = Convert(XmlDir() + "order.env", "REPORT.RPT");
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->images.size(), 2U);
    EXPECT_EQ(fs::exists(stale), !anotherFileSystem);
    fs::remove(stale);
  }
}

}  // namespace
}  // namespace ombrel
