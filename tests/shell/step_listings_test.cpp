// How often one envelope step through the window lists each folder it works
// in: at most once, and only where it has a reason to. The order program's
// folder, for the records of other users' steps; the envelope's folder,
// where its pending folder will be, cleared of what this user's killed runs
// left; the report's folder, before the report's pending file. Not the
// picture folder, which may hold any number of photos, when every photo the
// order names is there under its own name and the step moves its photos in
// without a copy. Runs under the file-system seam, which counts the
// listings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "killed_step_fixture.h"
#include "support/envelope_builder.h"
#include "support/seam_control.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::EnvelopeBuilder;
using testing::KilledStepTest;

class EnvelopeStepListingsSeamTest : public KilledStepTest {};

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

}  // namespace
}  // namespace ombrel
