// What the log says of what dead steps left, through the window: a few
// files of each kind per record, then how many more; never "Removed 0"
// when every file stayed; and the report still passes over each of another
// user's photos that stays, however many.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "killed_step_fixture.h"
#include "platform/record/record_clearing.h"
#include "platform/record/record_entry.h"
#include "platform/workspace/record_file_name.h"
#include "support/envelope_builder.h"
#include "support/recorded_file.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::EnvelopeBuilder;
using testing::Holding;
using testing::KilledStepTest;

constexpr std::size_t kFiles = 40;
const std::string kStreet = "\xFF\xD8\xFF\xE0 another user's street photo";

class ClearedStepLogTest : public KilledStepTest {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own files as another user";
    EnvelopeBuilder live;
    live.Add("LIVE.XML", "OADI/XML", "", Order("Live Window"));
    live.Write(XmlDir() + "live.env");
    fs::create_directories(kestrovDir + "/Pix");
    // A picture folder only root may write: nobody could not have removed
    // their photos there.
    ASSERT_EQ(::chmod((kestrovDir + "/Pix").c_str(), 0755), 0);
  }

  // nobody's record naming photos of theirs in Pix/, each holding its bytes:
  // kFiles of them and street.jpg.
  void PlantNobodysPhotos() {
    std::vector<std::pair<std::string, std::string>> photos;
    for (std::size_t i = 0; i < kFiles; ++i) {
      photos.emplace_back("Pix/p" + std::to_string(100 + i) + ".jpg", "photo " + std::to_string(i));
    }
    photos.emplace_back("Pix/street.jpg", kStreet);
    testing::PlantAnotherUsersStep(kestrovDir, photos);
  }
};

TEST_F(ClearedStepLogTest, WhatStaysIsToldAFewFilesPerRecordAndNothingIsCalledRemoved) {
  const auto [cleanBoxes, cleanReport] = Convert(XmlDir() + "live.env", "CLEAN.RPT");
  ASSERT_TRUE(cleanReport.has_value());
  PlantNobodysPhotos();

  const auto [boxes, report] = Convert(XmlDir() + "live.env", "LIVE.RPT");
  ASSERT_NO_FATAL_FAILURE(ExpectAsOnACleanWorkspace(boxes, report, cleanBoxes, cleanReport));
  EXPECT_TRUE(fs::exists(kestrovDir + "/Pix/street.jpg"));
  EXPECT_EQ(LogLinesSaying("Left " + kestrovDir + "/Pix/"), static_cast<long>(kMostToldPerKind));
  EXPECT_EQ(LogLinesSaying("Left " + std::to_string(kFiles + 1 - kMostToldPerKind) + " more files"), 1);
  EXPECT_EQ(LogLinesSaying("Removed"), 0);
  EXPECT_EQ(LogLinesSaying(std::to_string(kFiles + 1) + " files that a step that did not finish left in " +
                           kestrovDir + "/Pix/ could not be removed"),
            1);
}

TEST_F(ClearedStepLogTest, WhatIsRemovedIsToldAFewFilesPerRecordThenCounted) {
  std::vector<RecordedFile> entries;
  for (std::size_t i = 0; i < kFiles; ++i) {
    const std::string name = "XML/a" + std::to_string(100 + i) + ".xml";
    std::ofstream(kestrovDir + "/" + name, std::ios::binary) << "order " << i;
    entries.push_back(Holding(name, "order " + std::to_string(i)));
  }
  std::ofstream(kestrovDir + "/" + RecordFileName(0), std::ios::binary) << EncodeRecord(entries);
  PlantNobodysPhotos();

  const auto [boxes, report] = Convert(XmlDir() + "live.env", "LIVE.RPT");
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(LogLinesSaying("Removed " + kestrovDir + "/XML/"), static_cast<long>(kMostToldPerKind));
  EXPECT_EQ(LogLinesSaying("Removed " + std::to_string(kFiles - kMostToldPerKind) + " more"), 1);
  EXPECT_EQ(LogLinesSaying("Removed " + std::to_string(kFiles) + " files that a step that did not finish left in " +
                           kestrovDir + "/XML/, " + kestrovDir + "/Pix/; " + std::to_string(kFiles + 1) +
                           " more could not be removed"),
            1);
  EXPECT_EQ(LogLinesSaying("Left " + kestrovDir + "/Pix/"), static_cast<long>(kMostToldPerKind));
}

}  // namespace
}  // namespace ombrel
