// SetForm, AddExtended, MapValue and SetPhoto inside a real translation, and
// the shared photo, sketch and map procedures on the real engine.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/common_forms.h"
#include "member_fixture.h"
#include "platform/report/photo_bounds.h"

namespace ombrel::testing::enginetest {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;
using Boxes = std::vector<std::string>;
using Strings = std::vector<std::string>;

class FormsMembersTest : public MemberTest {
 protected:
  // Gives an empty list when the report has no such form, so a missing form compares equal to
  // "nothing written" instead of dereferencing null.
  Fields FieldsOf(const std::string& formId) const {
    const FakeFormRecord* form = report().Form(formId);
    return form == nullptr ? Fields{} : form->fields;
  }
  Fields TitlesOf(const std::string& formId) const {
    const FakeFormRecord* form = report().Form(formId);
    return form == nullptr ? Fields{} : form->titles;
  }
  // Form ids in the order the report holds its forms, which is the order they were added.
  Strings FormIds() const {
    Strings ids;
    for (const auto& form : report().forms) ids.push_back(form->id);
    return ids;
  }
  // One entry per attached image, in attach order; a replaced frame keeps its place.
  Strings Frames() const {
    Strings frames;
    for (const FakeImageRecord& image : report().images) frames.push_back(image.frame);
    return frames;
  }
};

// --- SetForm ---------------------------------------------------------------

TEST_F(FormsMembersTest, SetForm) {
  // The fake report refuses to add "cmps46", so SetForm on it fails.
  components.reportBehaviour.refusedForms = {"cmps46"};
  std::vector<bool> results;
  // The six results, in call order: "sketch" is added; UA2 exists; "SKETCH" finds "sketch" again
  // instead of adding a form; "Offscrn" finds "offscrn"; "NOVERSION" is added but returns false;
  // "cmps46" is refused.
  ASSERT_TRUE(Run([&](XmlEngine& e) {
    results.push_back(e.SetForm("sketch"));
    e.WriteDirect("1|1", "first");
    results.push_back(e.SetForm("UA2"));
    results.push_back(e.SetForm("SKETCH"));  // found again, whatever the case
    e.WriteDirect("1|2", "second");
    results.push_back(e.SetForm("Offscrn"));  // the profile added as "offscrn"
    results.push_back(e.SetForm("NOVERSION"));
    // NOVERSION returned false, yet it is the current form: this write lands on it.
    e.WriteDirect("1|1", "current all the same");
    results.push_back(e.SetForm("cmps46"));
  }));
  EXPECT_EQ(results, (std::vector<bool>{true, true, true, true, false, false}));
  // "sketch" and "NOVERSION" follow the three forms already in the report, and neither repeated
  // SetForm added a second form.
  EXPECT_EQ(FormIds(), (Strings{"UA2", "Extended_Comments", "offscrn", "sketch", "NOVERSION"}));
  EXPECT_EQ(report().Form("sketch")->version, "2");
  EXPECT_EQ(report().Form("offscrn")->version, "5");
  EXPECT_EQ(report().Form("NOVERSION")->version, "");
  EXPECT_EQ(FieldsOf("sketch"), (Fields{{"1|1", "first"}, {"1|2", "second"}}));
  EXPECT_EQ(FieldsOf("NOVERSION"), (Fields{{"1|1", "current all the same"}}));
  // Only the missing version raises a box; the refused "cmps46" is silent here.
  EXPECT_EQ(Render(ui.boxes),
            (Boxes{OkBox("No version information is available for the NOVERSION form.",
                         MsgIcon::kInformation)}));
}

// A refused SetForm leaves no current form. The next write raises Error 91, which is caught only
// by Translate's handler, and the Retry answer lets Translate finish.
TEST_F(FormsMembersTest, AfterARefusedSetFormNoEarlierFormTakesTheWrites) {
  components.reportBehaviour.refusedForms = {"cmps46"};
  ui.AnswerBox(MsgResult::kRetry);
  ASSERT_TRUE(Run([&](XmlEngine& e) {
    e.SetForm("cmps46");
    e.WriteDirect("1|1", "lost");  // no handler: Translate reports it
  }));
  // UA2, the form current before the refusal, did not take the lost write.
  EXPECT_TRUE(FieldsOf("UA2").empty());
  EXPECT_EQ(Render(ui.boxes),
            (Boxes{ReporterBox("Error 91 in XmlReader::Translate:\nObject variable or With block "
                               "variable not set",
                               "Ombrel")}));
}

// --- AddExtended -----------------------------------------------------------

// The comment fields of "UA2" in the order of the form, with their headings.
const Strings kUa2CommentFields = {"4|1", "53|1", "61|1", "67|1", "150|1", "162|1"};

// The entries are matched to the offered fields by their headings. Entry 1's heading matches
// "4|1". The next four fields do not match entry 2, so they get nothing. "162|1" matches
// "Additional Comments" even though its case differs. Comments and titles go to Extended_Comments,
// never to UA2.
TEST_F(FormsMembersTest, AddExtendedPlacesEachEntryUnderItsHeading) {
  tags = {{"ADDENDA(1)NUM", "1"},
          {"ADDENDA(1)NAME", "SCOPE OF THE APPRAISAL"},
          {"ADDENDA(1)VALUE", "Exterior only."},
          {"ADDENDA(2)NUM", "2"},
          {"ADDENDA(2)NAME", "Additional Comments"},  // names match whatever their case
          {"ADDENDA(2)VALUE", "None."}};
  ASSERT_TRUE(Run([&](XmlEngine& e) {
    for (const std::string& field : kUa2CommentFields) e.AddExtended(field);
  }));
  EXPECT_EQ(FieldsOf("Extended_Comments"),
            (Fields{{"4|1", "Exterior only."}, {"162|1", "None."}}));
  EXPECT_EQ(TitlesOf("Extended_Comments"),
            (Fields{{"4|1", "SCOPE OF THE APPRAISAL"}, {"162|1", "Additional Comments"}}));
  EXPECT_TRUE(FieldsOf("UA2").empty());
}

TEST_F(FormsMembersTest, AddExtendedPastTheLastEntry) {
  tags = {{"ADDENDA(1)NUM", "1"},
          {"ADDENDA(1)NAME", "SCOPE OF THE APPRAISAL"},
          {"ADDENDA(1)VALUE", "Scope."},
          {"ADDENDA(2)NUM", "2"},
          {"ADDENDA(2)NAME", "ADDITIONAL COMMENTS"},
          {"ADDENDA(2)VALUE", "More."}};
  // extraField is offered once both entries have been placed. lastEntryOfferedAgain tells whether
  // entry 2 is still pending for the MUL form's "336|1" afterwards.
  struct Case {
    const char* name;
    std::string extraField;  // offered after both entries were placed
    Fields comments;
    bool lastEntryOfferedAgain;
  };
  const Case cases[] = {
      // No entry 3 and no match: both step-backs, so entry 2 comes again.
      {"a field with a heading", "61|1", {{"4|1", "Scope."}, {"162|1", "More."}}, true},
      // The missing entry's empty name equals the empty heading: an empty
      // comment with an empty title, and only one step back.
      {"a field without a heading", "5|5",
       {{"4|1", "Scope."}, {"162|1", "More."}, {"5|5", ""}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Run([&](XmlEngine& e) {
      e.AddExtended("4|1");
      e.AddExtended("162|1");
      e.AddExtended(c.extraField);
      // Switching forms shows that the pending entry carries across forms; on MUL the same heading
      // is at "336|1".
      e.SetForm("MUL");  // "ADDITIONAL COMMENTS" stands at 336|1 there
      e.AddExtended("336|1");
    }));
    Fields expected = c.comments;
    if (c.lastEntryOfferedAgain) expected.emplace_back("336|1", "More.");
    EXPECT_EQ(FieldsOf("Extended_Comments"), expected);
    if (!c.lastEntryOfferedAgain) {
      EXPECT_EQ(Title("Extended_Comments", "5|5"), "");
    }
  }
}

TEST_F(FormsMembersTest, AddExtendedWithoutTheCommentAddendumDoesNothing) {
  // With Extended_Comments refused, AddExtended has nowhere to put entries. It writes nothing, not
  // even to UA2, and shows no box.
  components.reportBehaviour.refusedForms = {"Extended_Comments"};
  tags = {{"ADDENDA(1)NUM", "1"}, {"ADDENDA(1)NAME", "SCOPE OF THE APPRAISAL"}};
  ASSERT_TRUE(Run([&](XmlEngine& e) { e.AddExtended("4|1"); }));
  EXPECT_TRUE(FieldsOf("UA2").empty());
  EXPECT_TRUE(ui.boxes.empty());
}

// --- MapValue and SetPhoto -------------------------------------------------

TEST_F(FormsMembersTest, SetPhotoRenumbersAComparableFrame) {
  AddPix("c2.jpg");
  // MapValue("COMP(2)NUM", "2") records the comparable's value under "2" only when it differs from
  // "2". The frame's digit becomes the photo number when that number is "2". Otherwise it becomes
  // the recorded number when there is one, and otherwise the photo number. Only the first
  // character is used: "12" and "10" both give "CMP_1_3X5".
  struct Case {
    const char* name;
    std::optional<std::string> comparableNumber;  // COMP(2)NUM, checked against "2"
    std::optional<std::string> photoNumber;       // COMP(2)PHOTONUM
    std::string frame;
  };
  const Case cases[] = {
      {"numbers agree", std::nullopt, "2", "CMP_2_3X5"},
      {"the comparable recorded elsewhere", "5", "3", "CMP_5_3X5"},
      {"nothing recorded", "2", "3", "CMP_3_3X5"},
      {"no photo number, nothing recorded", std::nullopt, std::nullopt, "CMP_2_3X5"},
      {"two-digit photo number", std::nullopt, "12", "CMP_1_3X5"},
      {"two-digit recorded number", "10", "3", "CMP_1_3X5"},
      {"recorded but the photo agrees", "5", "2", "CMP_2_3X5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tags = {{"COMP(2)PHOTO", "c2.jpg"}};
    if (c.comparableNumber) tags["COMP(2)NUM"] = *c.comparableNumber;
    if (c.photoNumber) tags["COMP(2)PHOTONUM"] = *c.photoNumber;
    std::string frame = "CMP_2_3X5";
    bool attached = false;
    ASSERT_TRUE(Run([&](XmlEngine& e) {
      e.MapValue("COMP(2)NUM", "2");
      attached = e.SetPhoto("COMP(2)PHOTO", frame);
    }));
    EXPECT_TRUE(attached);
    // frame is passed by reference, so the caller reads back the renumbered frame.
    EXPECT_EQ(frame, c.frame) << "the caller sees the frame used";
    EXPECT_EQ(Frames(), Strings{c.frame});
  }
}

// The first SetPhoto takes the recorded 5, giving "CMP_5_3X5", and removes it. The second finds
// nothing recorded and falls back to the photo number 3.
TEST_F(FormsMembersTest, SetPhotoTakesARecordedNumberOnlyOnce) {
  AddPix("c2.jpg");
  tags = {{"COMP(2)PHOTO", "c2.jpg"}, {"COMP(2)NUM", "5"}, {"COMP(2)PHOTONUM", "3"},
          {"ADDPHOTO(2)NUM", "7"}};
  Strings frames;
  ASSERT_TRUE(Run([&](XmlEngine& e) {
    e.MapValue("COMP(2)NUM", "2");
    for (int i = 0; i < 2; ++i) {
      std::string frame = "CMP_2_3X5";
      e.SetPhoto("COMP(2)PHOTO", frame);
      frames.push_back(frame);
    }
    // Recording 7 under "2" would repeat the key if the first SetPhoto had not removed it. No
    // Error 457 box proves it was removed.
    e.MapValue("ADDPHOTO(2)NUM", "2");  // the key is free again: no box
  }));
  EXPECT_EQ(frames, (Strings{"CMP_5_3X5", "CMP_3_3X5"}));
  EXPECT_TRUE(ui.boxes.empty());
}

// MapValue records only when the tag has a value and it differs from the key. The value compared
// with "B" is "b", so nothing is recorded and "b" stays free for OTHER's "z". The first value
// under a key stays; a second raises Error 457.
TEST_F(FormsMembersTest, MapValueRecordsOnlyDifferencesAndKeepsTheFirstUnderAKey) {
  AddPix("c2.jpg");
  tags = {{"COMP(2)NUM", "5"},     {"LISTING(2)NUM", "7"}, {"SAME", "b"},
          {"OTHER", "z"},          {"EMPTYCHECK", ""},     {"COMP(2)PHOTO", "c2.jpg"},
          {"COMP(2)PHOTONUM", "3"}};
  // The Retry answer to the 457 box lets the table go on past the refused MapValue, so the write
  // below still happens.
  ui.AnswerBox(MsgResult::kRetry);
  ASSERT_TRUE(Run([&](XmlEngine& e) {
    e.MapValue("SAME", "B");         // equal but for case: nothing recorded
    e.MapValue("OTHER", "b");        // so "b" is still free
    e.MapValue("EMPTYCHECK", "4");   // no value: nothing
    e.MapValue("ABSENT", "4");
    e.MapValue("COMP(2)NUM", "2");   // 5 under "2"
    e.MapValue("LISTING(2)NUM", "2");  // refused: the box, 5 kept
    e.WriteDirect("1|1", "goes on");
    std::string frame = "CMP_2_3X5";
    e.SetPhoto("COMP(2)PHOTO", frame);
  }));
  EXPECT_EQ(Render(ui.boxes),
            (Boxes{ReporterBox("Error 457 in XmlReader::MapValue:\nThis key is already associated "
                               "with an element of this collection.",
                               "Ombrel")}));
  EXPECT_EQ(FieldsOf("UA2"), (Fields{{"1|1", "goes on"}}));
  // The photo takes 5, the first value under "2", not the refused 7.
  EXPECT_EQ(Frames(), Strings{"CMP_5_3X5"});
}

TEST_F(FormsMembersTest, SetPhotoAttachesTheFileFromThePixFolder) {
  const std::string front = AddPix("front.jpg");
  const std::string rear = AddPix("Rear.Photo.JPG");
  // The lookup in the Pix folder ignores case. A name whose file is missing, or a tag that is
  // absent, returns false without a log line. A name that climbs out of the Pix folder is refused.
  tags = {{"SUBJECTFRONTVIEW", "FRONT.JPG"},  // differs from the file only in case
          {"SUBJECTREARVIEW", "Rear.Photo.JPG"},
          {"SUBJECTSTREETVIEW", "missing.jpg"},
          {"COMP(10)PHOTO", "front.jpg"},
          {"COMP(10)PHOTONUM", "3"},
          {"ADDPHOTO(1)", "../Alias/global.ali"}};
  std::vector<bool> results;
  std::string tenth = "CMP_10_3X5";
  ASSERT_TRUE(Run([&](XmlEngine& e) {
    std::string frame = "SUB_1_3X5";
    results.push_back(e.SetPhoto("SUBJECTFRONTVIEW", frame));
    frame = "SUB_2_3X5";
    results.push_back(e.SetPhoto("SUBJECTREARVIEW", frame));
    frame = "SUB_3_3X5";
    results.push_back(e.SetPhoto("SUBJECTSTREETVIEW", frame));
    frame = "SUB_3_3X5";
    results.push_back(e.SetPhoto("ABSENT", frame));
    // Comparable 10's frame stays "CMP_10_3X5" even though its photo number is 3.
    results.push_back(e.SetPhoto("COMP(10)PHOTO", tenth));  // not renumbered
    frame = "GN_1_3X5";
    results.push_back(e.SetPhoto("ADDPHOTO(1)", frame));  // outside the Pix folder
  }));
  EXPECT_EQ(results, (std::vector<bool>{true, true, false, false, true, false}));
  EXPECT_EQ(tenth, "CMP_10_3X5");
  ASSERT_EQ(Frames(), (Strings{"SUB_1_3X5", "SUB_2_3X5", "CMP_10_3X5"}));
  // The name is split at its last dot: "Rear.Photo" plus "JPG". No size is given, so width and
  // height are 0.
  const FakeImageRecord& image = report().images[1];
  EXPECT_EQ(image.fileName, "Rear.Photo");
  EXPECT_EQ(image.extension, "JPG");
  EXPECT_EQ(image.width, 0);
  EXPECT_EQ(image.height, 0);
  EXPECT_EQ(image.attachedPath, rear);
  EXPECT_EQ(report().images[0].fileName, "front");
  EXPECT_EQ(report().images[0].attachedPath, front);
  EXPECT_TRUE(LogLines().empty()) << "a missing file is skipped silently";
  EXPECT_TRUE(ui.boxes.empty());
}

// A photo found under a name the step placed one, in any letter case, is
// attached as the photo placed, with the file the step holds of it, so the
// report takes only that file; any other photo is attached as the folder's
// content.
TEST_F(FormsMembersTest, APhotoUnderAPlacedNameIsAttachedAsThePhotoPlaced) {
  const std::string front = AddPix("front.jpg");
  const std::string rear = AddPix("Rear.jpg");
  AddPix("street.jpg");
  // ownPictures lists names the step placed, in a different case from the files. The two records
  // hold an open descriptor of each file, as a placed photo's record would.
  services.ownPictures = {"front.jpg", "rear.JPG"};
  for (const std::string& path : {front, rear}) {
    FileRecord record;
    record.Classification = FileRecord::kImage;
    record.Name = path;
    record.Placed = std::make_shared<FileDescriptor>(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    envelopeFiles.push_back(record);
  }
  tags = {{"SUBJECTFRONTVIEW", "FRONT.JPG"}, {"SUBJECTREARVIEW", "Rear.jpg"}, {"SUBJECTSTREETVIEW", "street.jpg"}};
  ASSERT_TRUE(Run([&](XmlEngine& e) {
    for (const auto& [tag, frame] : {std::pair{"SUBJECTFRONTVIEW", "SUB_1_3X5"}, std::pair{"SUBJECTREARVIEW", "SUB_2_3X5"},
                                     std::pair{"SUBJECTSTREETVIEW", "SUB_3_3X5"}}) {
      std::string named = frame;
      EXPECT_TRUE(e.SetPhoto(tag, named)) << tag;
    }
  }));
  ASSERT_EQ(Frames(), (Strings{"SUB_1_3X5", "SUB_2_3X5", "SUB_3_3X5"}));
  std::vector<bool> ownOnly;
  for (const FakeImageRecord& image : report().images) ownOnly.push_back(image.ownOnly);
  // Only the two photos under placed names are limited to the held file. "street.jpg" is attached
  // as whatever the folder holds.
  EXPECT_EQ(ownOnly, (std::vector<bool>{true, true, false}));
  std::vector<bool> held;
  for (const FakeImageRecord& image : report().images) held.push_back(image.placedHeld);
  EXPECT_EQ(held, (std::vector<bool>{true, true, false}));
}

TEST_F(FormsMembersTest, AFrameTheReportCannotAddIsLogged) {
  AddPix("front.jpg");
  // The fake report refuses this frame. SetPhoto then returns false, adds no image and logs the
  // frame's name.
  components.reportBehaviour.refusedFrames = {"SUB_1_3X5"};
  tags = {{"SUBJECTFRONTVIEW", "front.jpg"}};
  bool attached = true;
  ASSERT_TRUE(Run([&](XmlEngine& e) {
    std::string frame = "SUB_1_3X5";
    attached = e.SetPhoto("SUBJECTFRONTVIEW", frame);
  }));
  EXPECT_FALSE(attached);
  EXPECT_TRUE(report().images.empty());
  EXPECT_EQ(LogLines(), (std::vector<LogLine>{ErrorLine("Unable to attach image frame SUB_1_3X5")}));
}

// A photo past the bounds is treated as one that cannot be read: False, no
// image, the comparable's recorded number left for later; but the log names
// it with its size. Sizes are judged on the file opened, so sparse files
// stand for large ones.
TEST_F(FormsMembersTest, APhotoPastTheBoundsIsOneThatCannotBeReadAndIsLogged) {
  // resize_file extends an empty file without writing data, so files far beyond the bounds cost
  // almost no disk space.
  const auto sparse = [&](const std::string& name, uint64_t size) {
    const std::string path = AddPix(name);
    std::filesystem::resize_file(path, size);
    return path;
  };
  // "larger" is one byte over the per-photo bound and "largest" is exactly at it. From the logged
  // bounds, fit = 1073741824 / 67108864 = 16 full-size photos fill the report's total exactly.
  const std::string larger = sparse("larger.jpg", kMaxPhotoBytes + 1);
  const std::string largest = sparse("largest.jpg", kMaxPhotoBytes);
  const std::string small = AddPix("small.jpg");
  const uint64_t fit = kMaxReportPhotoBytes / kMaxPhotoBytes;
  tags = {{"COMP(2)PHOTO", "larger.jpg"}, {"COMP(2)NUM", "5"}, {"COMP(2)PHOTONUM", "3"},
          {"SUBJECTFRONTVIEW", "small.jpg"}};
  for (uint64_t i = 1; i <= fit; ++i) tags["ADDPHOTO(" + std::to_string(i) + ")"] = "largest.jpg";
  std::vector<bool> results;
  Strings frames;
  ASSERT_TRUE(Run([&](XmlEngine& e) {
    e.MapValue("COMP(2)NUM", "2");
    std::string frame = "CMP_2_3X5";
    // The oversized photo fails. The frame stays "CMP_2_3X5", and the recorded 5 is not used up.
    results.push_back(e.SetPhoto("COMP(2)PHOTO", frame));
    frames.push_back(frame);
    for (uint64_t i = 1; i <= fit; ++i) {
      frame = "GN_" + std::to_string(i) + "_3X5";
      results.push_back(e.SetPhoto("ADDPHOTO(" + std::to_string(i) + ")", frame));
    }
    frame = "SUB_1_3X5";
    // The 16 full-size photos already fill the total, so the 4-byte photo is one too many.
    results.push_back(e.SetPhoto("SUBJECTFRONTVIEW", frame));  // one byte is past the report's bound
    // A frame's photo replaced gives back its room.
    frame = "GN_1_3X5";
    results.push_back(e.SetPhoto("SUBJECTFRONTVIEW", frame));
    frame = "SUB_1_3X5";
    results.push_back(e.SetPhoto("SUBJECTFRONTVIEW", frame));
  }));
  std::vector<bool> expected = {false};
  expected.insert(expected.end(), fit, true);
  expected.insert(expected.end(), {false, true, true});
  EXPECT_EQ(results, expected);
  EXPECT_EQ(frames, Strings{"CMP_2_3X5"}) << "not renumbered";
  // 16 frames with "GN_1_3X5" replaced in place, plus "SUB_1_3X5", gives fit + 1.
  EXPECT_EQ(Frames().size(), fit + 1) << "GN_1_3X5 attached again, and SUB_1_3X5";
  EXPECT_EQ(LogLines(),
            (std::vector<LogLine>{
                ErrorLine("Photo " + larger + " not attached: it is 67108865 bytes, larger than the 67108864 "
                          "bytes a photo may have"),
                ErrorLine("Photo " + small + " not attached: its 4 bytes would take the report's photos past "
                          "the 1073741824 bytes they may have together")}));
  EXPECT_TRUE(ui.boxes.empty());
}

// --- The shared procedures on the real engine ------------------------------

TEST_F(FormsMembersTest, ComparablePhotosAttachOnlyTheFilesPresent) {
  // c1.jpg is not in the Pix folder, so only comparable 2 gets a frame. The missing file raises no
  // box.
  AddPix("c2.jpg");
  tags = {{"COMP(1)PHOTO", "c1.jpg"}, {"COMP(2)PHOTO", "c2.jpg"}, {"COMP(2)PHOTONUM", "2"}};
  ASSERT_TRUE(Run({}, [&](XmlEngine& e) { AddCompPhotos(e, 9); }));
  EXPECT_EQ(Frames(), Strings{"CMP_2_3X5"});
  EXPECT_TRUE(ui.boxes.empty());
}

// Each case lists the image files present, the frames expected, what lands on UA2, and which
// addendum stays current for the later "9|9" write. The sketch goes to "sketch", and the maps go
// to "floodmap" or "location".
TEST_F(FormsMembersTest, SketchesAndMapsLeaveTheLastAttachedAddendumCurrent) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> images;  // image tag -> file
    Strings frames;
    Fields onMainForm;
    std::string currentAfter;
    Fields onCurrentAfter;
  };
  const Case cases[] = {
      {"a flood map only",
       {{"FLOODMAP", "flood.jpg"}},
       {"MAP_FLOOD"},
       {{"FLOODMAPNUM", "1"}},
       "floodmap",
       {{"5|1", "FLOOD MAP NAME"}, {"9|9", "after"}}},
      {"a sketch and a location map",
       {{"FLOORPLAN", "plan.jpg"}, {"LOCATIONMAP", "loc.jpg"}},
       {"SKETCH_SUBJECT", "MAP_LOCATION"},
       {{"FLOORPLANNUM", "1"}},
       "location",
       {{"5|1", "LOCATION MAP NAME"}, {"9|9", "after"}}},
      {"nothing attached", {}, {}, {{"9|9", "after"}}, "UA2", {{"9|9", "after"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tags = {{"FLOORPLANNAME", "FLOOR PLAN NAME"},
            {"LOCATIONMAPNAME", "LOCATION MAP NAME"},
            {"FLOODMAPNAME", "FLOOD MAP NAME"}};
    for (const auto& [tag, file] : c.images) {
      tags[tag] = file;
      AddPix(file);
    }
    ASSERT_TRUE(Run({}, [&](XmlEngine& e) {
      AddSketchesAndMaps(e);
      e.WriteDirect("9|9", "after");
    }));
    EXPECT_EQ(Frames(), c.frames);
    EXPECT_EQ(FieldsOf("UA2"), c.onMainForm);
    EXPECT_EQ(FieldsOf(c.currentAfter), c.onCurrentAfter);
    // With a sketch and a location map, the sketch's form also carries the location map's number.
    if (c.currentAfter == "location") {
      EXPECT_EQ(FieldsOf("sketch"), (Fields{{"5|1", "FLOOR PLAN NAME"}, {"LOCATIONMAPNUM", "1"}}));
    }
    if (c.currentAfter != "UA2") {
      EXPECT_EQ(report().Form(c.currentAfter)->version, "2");
    }
  }
}

TEST_F(FormsMembersTest, AnErrorInSketchesAndMapsReachesTranslatesHandler) {
  AddPix("plan.jpg");
  AddPix("flood.jpg");
  // The sketch form is refused, so AddSketchesAndMaps raises Error 91 after the floor plan's frame
  // is attached. The error passes the table's remaining statements and reaches Translate's
  // handler. Retry there still writes the report.
  components.reportBehaviour.refusedForms = {"sketch"};
  tags = {{"FLOORPLAN", "plan.jpg"}, {"FLOODMAP", "flood.jpg"}};
  ui.AnswerBox(MsgResult::kRetry);
  Strings reached;
  ASSERT_TRUE(Run({}, [&](XmlEngine& e) {
    AddSketchesAndMaps(e);  // no "sketch": its default title has no form to go to
    reached.push_back("after AddSketchesAndMaps");
  }));
  EXPECT_TRUE(reached.empty());
  EXPECT_EQ(Render(ui.boxes),
            (Boxes{ReporterBox("Error 91 in XmlReader::Translate:\nObject variable or With block "
                               "variable not set",
                               "Ombrel")}));
  EXPECT_EQ(Frames(), Strings{"SKETCH_SUBJECT"}) << "the remaining rows are undone";
  EXPECT_EQ(FieldsOf("UA2"), (Fields{{"FLOORPLANNUM", "1"}}));
  EXPECT_EQ(report().writtenPaths.size(), 1u) << "Retry goes on to the report";
}

// SplitY2KDate catches its own error. The Cancel answer ends only that call, and the table goes
// on. The first call, made while UA2 is current, splits "9/13/2002" into "September 13" and
// "2002".
TEST_F(FormsMembersTest, AnErrorInSplitY2KDateStaysInItsOwnHandler) {
  components.reportBehaviour.refusedForms = {"cmps46"};
  tags = {{"SALEDATE", "9/13/2002"}};
  ui.AnswerBox(MsgResult::kCancel);
  Strings reached;
  ASSERT_TRUE(Run([&](XmlEngine& e) {
    SplitY2KDate(e, "SALEDATE", "1|1", "1|2");
    e.SetForm("cmps46");
    SplitY2KDate(e, "SALEDATE", "1|1", "1|2");  // no current form: its own box
    reached.push_back("table goes on");
  }));
  EXPECT_EQ(reached, Strings{"table goes on"});
  EXPECT_EQ(FieldsOf("UA2"), (Fields{{"1|1", "September 13"}, {"1|2", "2002"}}));
  EXPECT_EQ(Render(ui.boxes),
            (Boxes{ReporterBox(
                "Error 91 in SplitY2KDate:\nObject variable or With block variable not set",
                "Ombrel")}));
}

}  // namespace
}  // namespace ombrel::testing::enginetest
