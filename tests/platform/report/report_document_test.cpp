#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include "platform/errors/errno_error.h"
#include "platform/errors/error_matchers.h"
#include "platform/report/photo_bounds.h"
#include "platform/report/rpt_document.h"
#include "support/no_write_without_end.h"
#include "support/temp_dir.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::RaisedError;
using testing::Listing;
using testing::NoWriteWithoutEnd;
using testing::TempDir;

// Every entry of a ZIP archive, by name; empty when it cannot be read.
std::map<std::string, std::string> ReadArchive(const std::string& path) {
  std::map<std::string, std::string> entries;
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive == nullptr) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    std::string bytes(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (file != nullptr && zip_fread(file, bytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size)) {
      entries[stat.name] = bytes;
    }
    if (file != nullptr) zip_fclose(file);
  }
  zip_discard(archive);
  return entries;
}

// A file of size bytes that holds none: its size is what is judged.
std::string SparseFile(const std::string& path, uint64_t size) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary).close();
  fs::resize_file(path, size);
  return path;
}

// Bytes that no compression makes smaller.
std::string RandomBytes(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// WriteReport, with no file growing past 8 MB meanwhile.
bool WrittenBounded(RptDocument& report, const std::string& path) {
  const NoWriteWithoutEnd bounded;
  return report.WriteReport(path);
}

// The classic words that begin the description of error.
std::string ClassicText(const Error& error) { return ClassicErrorText(error.number()); }

// REPORT.XML of a written report, read back by a conforming parser.
pugi::xml_node LoadReportXml(const std::string& path, pugi::xml_document& document) {
  const std::string xml = ReadArchive(path)["REPORT.XML"];
  EXPECT_TRUE(document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata));
  return document.child("REPORT");
}

std::vector<std::pair<std::string, std::string>> Elements(pugi::xml_node form, const char* name) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const pugi::xml_node node : form.children(name)) {
    out.emplace_back(node.attribute("ADDR").value(), node.child_value());
  }
  return out;
}

class ReportDocumentTest : public ::testing::Test {
 protected:
  const std::unique_ptr<FileSystemObject> files_ = CreateLocalFileSystem();
  RptDocument report_{*files_};
  TempDir dir_;
};

TEST_F(ReportDocumentTest, EveryValueSurvivesTheRoundTripByteForByte) {
  const std::vector<std::pair<std::string, std::string>> values = {
      {"1|1", "line one\r\nline two"},
      {"1|2", "lone\rcarriage return"},
      {"1|3", "a\nb"},
      {"1|4", "\t"},
      {"1|5", " "},
      {"1|6", "  leading and trailing  "},
      {"1|7", "\xE2\x80\xA6"},
      {"1|8", "<&> \"quoted\" 'single' ]]>"},
      {"1|9", ""},
      {"2|1", "\r\n\r\n"},
      {"2|2", "Caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D"},
  };
  report_.SetSkeleton("UAR-3X5.RPT");
  HostForm* form = report_.AddForm("UA2");
  ASSERT_NE(form, nullptr);
  form->SetVersion("2.5 \"rev\"\t\r\n");
  for (const auto& [address, value] : values) form->AddField(address, value);
  form->AddTitle("3|1", "SCOPE OF\r\nTHE APPRAISAL ");
  ASSERT_TRUE(report_.WriteReport(dir_.File("SMITH.RPT")));

  pugi::xml_document document;
  const pugi::xml_node root = LoadReportXml(dir_.File("SMITH.RPT"), document);
  EXPECT_STREQ(root.attribute("SKELETON").value(), "UAR-3X5.RPT");
  const pugi::xml_node written = root.child("FORM");
  EXPECT_STREQ(written.attribute("ID").value(), "UA2");
  EXPECT_STREQ(written.attribute("VERSION").value(), "2.5 \"rev\"\t\r\n");
  EXPECT_EQ(Elements(written, "FIELD"), values);
  EXPECT_EQ(Elements(written, "TITLE"),
            (std::vector<std::pair<std::string, std::string>>{{"3|1", "SCOPE OF\r\nTHE APPRAISAL "}}));
}

TEST_F(ReportDocumentTest, FieldsKeepTheOrderFirstWrittenAndOnlyRealAddresses) {
  report_.SetSkeleton("X.RPT");
  HostForm* main = report_.AddForm("UA2");
  HostForm* profile = report_.AddForm("offscrn");
  main->AddField("7|1", "first");
  main->AddField("4|2", "second");
  main->AddField("7|1", "replaced");   // keeps its place
  main->AddField("07|01", "again");    // the same field written another way
  main->AddField("999999999|0000000000999999999", "largest");  // nine digits after the zeros
  main->AddField("4|999999999", "beside the largest");
  for (const char* odd : {"FLOORPLANNUM", "LENDERCLIENTSTREET", "0|1", "1|0", "|1", "1|", "a|b", "-1|2",
                          "1|2|3", "1 |2", "", "12345678901|1", "1000000000|1", "1|4294967297"}) {
    main->AddField(odd, "kept nowhere");
  }
  profile->AddField("3|3", "SMITH");
  ASSERT_TRUE(report_.WriteReport(dir_.File("r.rpt")));

  pugi::xml_document document;
  const pugi::xml_node root = LoadReportXml(dir_.File("r.rpt"), document);
  std::vector<std::string> forms;
  for (const pugi::xml_node form : root.children("FORM")) forms.push_back(form.attribute("ID").value());
  EXPECT_EQ(forms, (std::vector<std::string>{"UA2", "offscrn"}));
  EXPECT_EQ(Elements(root.child("FORM"), "FIELD"),
            (std::vector<std::pair<std::string, std::string>>{{"7|1", "again"},
                                                              {"4|2", "second"},
                                                              {"999999999|999999999", "largest"},
                                                              {"4|999999999", "beside the largest"}}));
}

TEST_F(ReportDocumentTest, ManyFieldsKeepTheirFirstPlaceAndLastValue) {
  report_.SetSkeleton("X.RPT");
  HostForm* main = report_.AddForm("UA2");
  // More fields than a form usually has, on lines and columns both large and
  // small; then every other one written again, from the last to the first.
  std::vector<std::pair<std::string, std::string>> expected;
  for (int line = 1; line <= 60; ++line) {
    for (int field : {1, 2, 3, 17, 65536, 999999999}) {
      const std::string address = std::to_string(line) + "|" + std::to_string(field);
      main->AddField(address, "first " + address);
      expected.emplace_back(address, "first " + address);
    }
  }
  for (std::size_t i = expected.size(); i-- > 0;) {
    if (i % 2 != 0) continue;
    main->AddField("0" + expected[i].first, "again " + expected[i].first);
    expected[i].second = "again " + expected[i].first;
  }
  ASSERT_TRUE(report_.WriteReport(dir_.File("r.rpt")));

  pugi::xml_document document;
  const pugi::xml_node root = LoadReportXml(dir_.File("r.rpt"), document);
  EXPECT_EQ(Elements(root.child("FORM"), "FIELD"), expected);
}

TEST_F(ReportDocumentTest, FormsAreFoundWithoutRegardToCase) {
  EXPECT_EQ(report_.AddForm(""), nullptr);
  HostForm* profile = report_.AddForm("offscrn");
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(report_.GetForm("Offscrn"), profile);
  EXPECT_EQ(report_.GetForm("OFFSCRN"), profile);
  EXPECT_EQ(report_.GetForm("offscrn"), profile);
  EXPECT_EQ(profile->Form(), "offscrn");
  EXPECT_EQ(report_.GetForm("UA2"), nullptr);
  EXPECT_EQ(report_.GetForm(""), nullptr);
  profile->SetVersion("1.0");
  EXPECT_EQ(report_.GetForm("OFFSCRN")->Version(), "1.0");
}

TEST_F(ReportDocumentTest, ImagesAreStoredByFrameAndTheLastAttachedWins) {
  const std::string front = dir_.Write("Pix/front.jpg", std::string("\xFF\xD8 front\0bytes", 14));
  const std::string rear = dir_.Write("Pix/rear.JPG", "rear bytes");
  const std::string other = dir_.Write("Pix/other.jpg", "other bytes");
  EXPECT_EQ(report_.AddImage(""), nullptr);

  ReportImage* image = report_.AddImage("SUB_1_3X5");
  ASSERT_NE(image, nullptr);
  image->SetFileName("other");
  image->SetExtension("jpg");
  image->AttachFile(other);
  ReportImage* again = report_.AddImage("SUB_1_3X5");  // replaces the frame's image
  again->SetFileName("front");
  again->SetExtension("jpg");
  again->SetWidth(0);
  again->SetHeight(0);
  again->AttachFile(front);
  ReportImage* second = report_.AddImage("SUB_2_3X5");
  second->SetFileName("rear");
  second->SetExtension("JPG");
  second->AttachFile(rear);
  report_.AddImage("SUB_3_3X5");  // nothing attached: not written

  ASSERT_TRUE(report_.WriteReport(dir_.File("photos.rpt")));
  const auto entries = ReadArchive(dir_.File("photos.rpt"));
  pugi::xml_document document;
  const pugi::xml_node root = LoadReportXml(dir_.File("photos.rpt"), document);
  std::vector<std::string> shown;
  for (const pugi::xml_node node : root.children("IMAGE")) {
    const std::string entry = node.attribute("ENTRY").value();
    shown.push_back(std::string(node.attribute("FRAME").value()) + " " + node.attribute("FILENAME").value() +
                    "." + node.attribute("EXTENSION").value() + " " + node.attribute("WIDTH").value() + "x" +
                    node.attribute("HEIGHT").value() + " " + entry);
    ASSERT_EQ(entries.count(entry), 1u) << entry;
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"SUB_1_3X5 front.jpg 0x0 IMAGES/IMAGE1.jpg",
                                             "SUB_2_3X5 rear.JPG 0x0 IMAGES/IMAGE2.jpg"}));
  EXPECT_EQ(entries.at("IMAGES/IMAGE1.jpg"), dir_.Read("Pix/front.jpg"));
  EXPECT_EQ(entries.at("IMAGES/IMAGE2.jpg"), "rear bytes");
  EXPECT_EQ(entries.size(), 3u);
}

// When the report is written, a photo is read under its name from the
// folder it was attached from, whatever that folder's name gives by then.
TEST_F(ReportDocumentTest, AnImageIsReadFromTheFolderItWasAttachedFrom) {
  report_.AddImage("SUB_1_3X5")->AttachFile(dir_.Write("Pix/front.jpg", "the photo attached"));
  fs::rename(dir_.path() / "Pix", dir_.path() / "Pix.old");
  dir_.Write("Pix/front.jpg", "another folder's photo");
  ASSERT_TRUE(report_.WriteReport(dir_.File("photos.rpt")));
  EXPECT_EQ(ReadArchive(dir_.File("photos.rpt")).at("IMAGES/IMAGE1.jpg"), "the photo attached");
}

// Another user's file put under the attached photo's name, by a rename or
// in place of it, is never read: the write fails as for a photo removed.
// A FIFO of theirs keeps no write waiting.
TEST_F(ReportDocumentTest, AnotherUsersFileSwappedInUnderTheAttachedNameIsNeverRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own a file as another user";
  const std::string photo = dir_.Write("Pix/front.jpg", "the photo attached");
  report_.AddImage("SUB_1_3X5")->AttachFile(photo);
  fs::rename(photo, dir_.File("Pix/front.jpg.aside"));
  struct Case {
    const char* what;
    std::function<void()> put;
  };
  const std::vector<Case> cases = {
      {"a file", [&] { dir_.Write("Pix/front.jpg", "another user's photo"); }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(photo.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.put();
    ASSERT_EQ(::lchown(photo.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(report_.WriteReport(dir_.File("swapped.rpt")));
    EXPECT_FALSE(fs::exists(dir_.File("swapped.rpt")));
    ASSERT_TRUE(report_.WriteFailure());
    EXPECT_NE(report_.WriteFailure()->description().find("No such file"), std::string::npos)
        << report_.WriteFailure()->description();
    fs::remove(photo);
  }
  // The attached file back under its name is read again.
  fs::rename(dir_.File("Pix/front.jpg.aside"), photo);
  ASSERT_TRUE(report_.WriteReport(dir_.File("swapped.rpt")));
  EXPECT_EQ(ReadArchive(dir_.File("swapped.rpt")).at("IMAGES/IMAGE1.jpg"), "the photo attached");
}

// A photo attached as the one the step placed is the file held, never
// what its name gives: another user's file or FIFO put under its name, or
// another file of the user's own (a second name of a private photo), before
// it is attached or before the report is written, is never read, and
// nothing waits on the FIFO. The file held is read from its start, though
// its holder has read it to its end, and once for each frame it is
// attached to.
TEST_F(ReportDocumentTest, APhotoAttachedAsPlacedIsOnlyTheFileHeld) {
  const std::string photo = dir_.File("Pix/front.jpg");
  const std::string aside = dir_.File("Pix/aside");
  // As long as the photo placed: a writer that took it would find no size changed.
  const std::string privatePhoto = dir_.Write("private/secret.jpg", "PRIVATE!!");
  struct Case {
    const char* what;
    std::function<void()> replace;  // puts something in the placed photo's place
    uid_t owner;                    // of what is put there
  };
  const uid_t self = ::geteuid();
  const std::vector<Case> cases = {
      {"the photo placed", nullptr, self},
      {"another user's file", [&] { dir_.Write("Pix/aside", "THEIRS!!!"); }, 65534},
      {"another user's FIFO", [&] { ASSERT_EQ(::mkfifo(aside.c_str(), 0644), 0); }, 65534},
      {"a second name of the user's private photo",
       [&] { ASSERT_EQ(::link(privatePhoto.c_str(), aside.c_str()), 0); }, self},
  };
  for (const bool replacedBeforeWriting : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (replacedBeforeWriting ? ", before the report is written" : ""));
      if (c.owner != self && self != 0) continue;  // owning a file as another user needs root
      fs::remove(photo);
      dir_.Write("Pix/front.jpg", "the photo");
      const auto held = std::make_shared<const FileDescriptor>(::open(photo.c_str(), O_RDONLY | O_CLOEXEC));
      ASSERT_TRUE(*held);
      ASSERT_EQ(::lseek(held->get(), 0, SEEK_END), 9);
      const auto replace = [&] {
        if (!c.replace) return;
        c.replace();
        ASSERT_EQ(::lchown(aside.c_str(), c.owner, c.owner), 0);
        fs::rename(aside, photo);
      };
      if (!replacedBeforeWriting) replace();
      RptDocument report(*files_);
      for (const char* frame : {"SUB_1_3X5", "SUB_2_3X5"}) {
        const auto error = RaisedError([&] { report.AddImage(frame)->AttachPlacedFile(photo, held); });
        EXPECT_FALSE(error) << error->description();
      }
      if (replacedBeforeWriting) replace();
      ASSERT_TRUE(report.WriteReport(dir_.File("own.rpt")));
      const std::map<std::string, std::string> entries = ReadArchive(dir_.File("own.rpt"));
      EXPECT_EQ(entries.at("IMAGES/IMAGE1.jpg"), "the photo");
      EXPECT_EQ(entries.at("IMAGES/IMAGE2.jpg"), "the photo");
      for (const auto& [name, bytes] : entries) {
        EXPECT_EQ(bytes.find("THEIRS!!!"), std::string::npos) << name;
        EXPECT_EQ(bytes.find("PRIVATE!!"), std::string::npos) << name;
      }
    }
  }
}

TEST_F(ReportDocumentTest, AttachingAnUnreadableFileRaises) {
  ReportImage* image = report_.AddImage("SUB_1_3X5");
  fs::create_directory(dir_.path() / "folder");
  for (const std::string& path : {dir_.File("missing.jpg"), dir_.File("folder"), std::string()}) {
    SCOPED_TRACE(path);
    auto error = RaisedError([&] { image->AttachFile(path); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->source(), "QorFile.DOCUMENT");
    EXPECT_NE(error->description().find(path), std::string::npos);
  }
  EXPECT_EQ(RaisedError([&] { image->AttachFile(dir_.File("missing.jpg")); })->number(), 53);
}

TEST_F(ReportDocumentTest, AFailedWriteLeavesNoFileAndTheOldReportUntouched) {
  report_.SetSkeleton("UAR-3X5.RPT");
  report_.AddForm("UA2")->AddField("1|1", "new");
  const std::string photo = dir_.Write("front.jpg", "photo");
  ReportImage* image = report_.AddImage("SUB_1_3X5");
  image->AttachFile(photo);
  const std::string existing = dir_.Write("SMITH.RPT", "the report written yesterday");

  fs::remove(photo);  // gone between attaching and writing
  EXPECT_FALSE(report_.WriteReport(existing));
  EXPECT_EQ(dir_.Read("SMITH.RPT"), "the report written yesterday");
  EXPECT_EQ(Listing(dir_.path()), std::vector<std::string>{"SMITH.RPT"});

  EXPECT_FALSE(report_.WriteReport(dir_.File("no such folder/SMITH.RPT")));
  EXPECT_FALSE(report_.WriteReport(dir_.path().string()));
  EXPECT_FALSE(report_.WriteReport(""));
  EXPECT_EQ(Listing(dir_.path()), std::vector<std::string>{"SMITH.RPT"});

  // With the photo back, the same report replaces the old one.
  dir_.Write("front.jpg", "photo");
  ASSERT_TRUE(report_.WriteReport(existing));
  EXPECT_EQ(ReadArchive(existing).at("IMAGES/IMAGE1.jpg"), "photo");
  EXPECT_EQ(Listing(dir_.path()), (std::vector<std::string>{"SMITH.RPT", "front.jpg"}));
}

TEST_F(ReportDocumentTest, AnyLegalReportNameSaves) {
  report_.AddForm("UA2")->AddField("1|1", "long");
  // Up to the 255 bytes a name may have, new and replacing an earlier report.
  for (const std::size_t length : {std::size_t{240}, std::size_t{241}, std::size_t{255}}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'N') + ".RPT";
    ASSERT_TRUE(report_.WriteReport(dir_.File(name)));
    ASSERT_TRUE(report_.WriteReport(dir_.File(name)));
    EXPECT_FALSE(report_.WriteFailure());
    EXPECT_EQ(ReadArchive(dir_.File(name)).count("REPORT.XML"), 1U);
    fs::remove(dir_.File(name));
  }
  EXPECT_TRUE(Listing(dir_.path()).empty());
}

TEST_F(ReportDocumentTest, AFailedWriteSaysWhy) {
  report_.AddForm("UA2");
  const std::string photo = dir_.Write("front.jpg", "photo");
  report_.AddImage("SUB_1_3X5")->AttachFile(photo);
  const struct {
    std::string path;
    std::function<void()> arrange;
    int32_t number;
    std::string description;
  } cases[] = {
      {dir_.File(std::string(252, 'N') + ".RPT"), [] {}, err::kPathFileAccessError,
       "Cannot create " + dir_.File(std::string(252, 'N') + ".RPT") + ": File name too long"},
      {dir_.File("gone/SMITH.RPT"), [] {}, err::kFileNotFound,
       "Cannot create a file in " + dir_.File("gone") + ": No such file or directory"},
      {dir_.File("SMITH.RPT"), [&] { fs::remove(photo); }, err::kPathFileAccessError,
       "Cannot write " + dir_.File("SMITH.RPT") + ": Read error: " + photo + ": No such file or directory"},
      {dir_.path().string(), [] {}, err::kPathFileAccessError,
       "Cannot write " + dir_.path().string() + ": Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    c.arrange();
    EXPECT_FALSE(report_.WriteReport(c.path));
    ASSERT_TRUE(report_.WriteFailure());
    EXPECT_EQ(report_.WriteFailure()->number(), c.number);
    EXPECT_EQ(report_.WriteFailure()->source(), "QorFile.DOCUMENT");
    EXPECT_EQ(report_.WriteFailure()->description(), c.description);
  }
  EXPECT_TRUE(Listing(dir_.path()).empty());
}

TEST_F(ReportDocumentTest, EntriesAreStoredReadableByAllAndWritableByTheOwnerOnly) {
  report_.AddForm("UA2");
  report_.AddImage("SUB_1_3X5")->AttachFile(dir_.Write("front.jpg", "photo"));
  const std::string path = dir_.File("SMITH.RPT");
  ASSERT_TRUE(report_.WriteReport(path));
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  ASSERT_NE(archive, nullptr);
  ASSERT_EQ(zip_get_num_entries(archive, 0), 2);
  for (zip_uint64_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(zip_get_name(archive, i, 0));
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    ASSERT_EQ(zip_file_get_external_attributes(archive, i, 0, &system, &attributes), 0);
    EXPECT_EQ(system, ZIP_OPSYS_UNIX);
    EXPECT_EQ(attributes >> 16, static_cast<zip_uint32_t>(S_IFREG | 0644));
  }
  zip_discard(archive);
}

// A real kill in the middle of the write: the child that writes the report
// is killed by the kernel as the report passes a file-size limit, while the
// photo is copied into it.
TEST_F(ReportDocumentTest, AKillDuringTheWriteLeavesTheEarlierReportAndNothingElse) {
  report_.AddForm("UA2")->AddField("1|1", std::string(100000, 'v'));
  const std::string photo = dir_.Write("front.jpg", RandomBytes(1024 * 1024));
  report_.AddImage("SUB_1_3X5")->AttachFile(photo);
  const std::string earlier = dir_.Write("SMITH.RPT", "the report written yesterday");

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Killed by the kernel (SIGXFSZ) as the report passes 256 KB, while the
    // photo is copied: in the middle of the write, whatever the machine's
    // speed. (A FIFO once held the write there; a photo is now a regular
    // file, and nothing waits on a FIFO.) No core is left.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const rlimit small{256 * 1024, 256 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &small);
    ::signal(SIGXFSZ, SIG_DFL);
    report_.WriteReport(earlier);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was not killed";

  EXPECT_EQ(dir_.Read("SMITH.RPT"), "the report written yesterday");
  EXPECT_EQ(Listing(dir_.path()), (std::vector<std::string>{"SMITH.RPT", "front.jpg"}));
}

// What another user, or a FIFO or device, may put under a photo's name in a
// shared picture folder: before the photo is attached, or after it, while
// the Save dialog is open. Never read, never waited on: attaching it raises,
// and a report written after the swap fails as for a photo removed, holding
// none of the private file's bytes.
TEST_F(ReportDocumentTest, ALinkOfAnotherUsersOrADeviceUnderAPhotosNameIsNeverRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own a link as another user and make a device";
  const std::string secret = dir_.Write("Private/secret.jpg", "private bytes");
  ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(dir_.File("Private").c_str(), 0700), 0);
  const std::string photo = dir_.File("Pix/front.jpg");
  struct Case {
    const char* what;
    std::function<void()> put;
    std::string refused;  // how attaching words it
  };
  const std::vector<Case> cases = {
      {"another user's link to a private file",
       [&] {
         fs::create_symlink(secret, photo);
         ASSERT_EQ(::lchown(photo.c_str(), 65534, 65534), 0);
       },
       "is a symbolic link"},
      {"another user's link to /dev/zero",
       [&] {
         fs::create_symlink("/dev/zero", photo);
         ASSERT_EQ(::lchown(photo.c_str(), 65534, 65534), 0);
       },
       "is a symbolic link"},
      {"a device", [&] { ASSERT_EQ(::mknod(photo.c_str(), S_IFCHR | 0666, makedev(1, 5)), 0); }, "is not a file"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(photo.c_str(), 0666), 0); }, "is not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Put there before the step attaches it.
    fs::remove_all(dir_.File("Pix"));
    fs::create_directories(dir_.File("Pix"));
    c.put();
    RptDocument before(*files_);
    const auto error = RaisedError([&] { before.AddImage("SUB_1_3X5")->AttachFile(photo); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->description(),
              ClassicText(*error) + ": cannot attach the image file " + photo + ": it " + c.refused);
    ASSERT_TRUE(WrittenBounded(before, dir_.File("before.rpt")));
    EXPECT_EQ(ReadArchive(dir_.File("before.rpt")).count("IMAGES/IMAGE1.jpg"), 0U);

    // Swapped in after the photo was attached.
    fs::remove(photo);
    dir_.Write("Pix/front.jpg", "the photo attached");
    RptDocument after(*files_);
    after.AddImage("SUB_1_3X5")->AttachFile(photo);
    fs::rename(photo, dir_.File("Pix/front.jpg.aside"));
    c.put();
    EXPECT_FALSE(WrittenBounded(after, dir_.File("after.rpt")));
    EXPECT_FALSE(fs::exists(dir_.File("after.rpt")));
    ASSERT_TRUE(after.WriteFailure());
    EXPECT_EQ(after.WriteFailure()->description(), "Cannot write " + dir_.File("after.rpt") +
                                                       ": Read error: " + photo + ": No such file or directory");
    fs::remove(dir_.File("before.rpt"));
  }
}

// A photo is a regular file of at most kMaxPhotoBytes, and the photos of a
// report take at most kMaxReportPhotoBytes together; size is judged on the
// file opened, so sparse files stand for large ones without filling a disk.
TEST_F(ReportDocumentTest, PhotosAreBoundedOneByOneAndTogether) {
  const std::string largest = SparseFile(dir_.File("Pix/largest.jpg"), kMaxPhotoBytes);
  const std::string larger = SparseFile(dir_.File("Pix/larger.jpg"), kMaxPhotoBytes + 1);
  const std::string small = dir_.Write("Pix/small.jpg", "small photo");

  const auto tooLarge = RaisedError([&] { report_.AddImage("SUB_1_3X5")->AttachFile(larger); });
  ASSERT_TRUE(tooLarge);
  EXPECT_EQ(tooLarge->description(), ClassicText(*tooLarge) + ": cannot attach the image file " + larger +
                                         ": it is 67108865 bytes, larger than the 67108864 bytes taken");

  // As many of the largest photos as the report takes, then one byte more.
  const uint64_t fit = kMaxReportPhotoBytes / kMaxPhotoBytes;
  for (uint64_t i = 1; i <= fit; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(RaisedError([&] { report_.AddImage("GN_" + std::to_string(i) + "_3X5")->AttachFile(largest); }));
  }
  ReportImage* extra = report_.AddImage("GN_99_3X5");
  const auto past = RaisedError([&] { extra->AttachFile(small); });
  ASSERT_TRUE(past);
  EXPECT_NE(past->description().find("it is 11 bytes, larger than the 0 bytes taken"), std::string::npos)
      << past->description();
  // A frame attached again gives back its photo's room.
  report_.AddImage("GN_1_3X5")->AttachFile(small);
  EXPECT_FALSE(RaisedError([&] { extra->AttachFile(small); }));
}

// At the report's write a photo is read no further than the size it had
// when it was attached: one whose size changed since, grown by a byte or
// without end (a sparse terabyte, as its owner may swap in at the Save
// dialog) or shrunk, fails the write at once, and the failure names it.
TEST_F(ReportDocumentTest, APhotoWhoseSizeChangedSinceItWasAttachedFailsTheWrite) {
  const std::string photo = dir_.File("Pix/front.jpg");
  struct Case {
    const char* what;
    uid_t owner;
    std::function<void()> change;
    std::string now;
  };
  const std::vector<Case> cases = {
      {"grown by a byte", ::geteuid(), [&] { std::ofstream(photo, std::ios::app) << "x"; }, "19"},
      {"shrunk", ::geteuid(), [&] { fs::resize_file(photo, 5); }, "5"},
      {"grown without end", ::geteuid(), [&] { fs::resize_file(photo, uint64_t{1} << 40); }, "1099511627776"},
      {"another user's, replaced by their own sparse terabyte", 65534,
       [&] {
         const std::string huge = SparseFile(dir_.File("Pix/huge.jpg"), uint64_t{1} << 40);
         ASSERT_EQ(::chown(huge.c_str(), 65534, 65534), 0);
         fs::rename(huge, photo);
       },
       "1099511627776"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.owner != ::geteuid() && ::geteuid() != 0) continue;
    dir_.Write("Pix/front.jpg", "the photo attached");  // 18 bytes
    ASSERT_EQ(::chown(photo.c_str(), c.owner, c.owner), 0);
    RptDocument report(*files_);
    report.AddImage("SUB_1_3X5")->AttachFile(photo);
    c.change();
    EXPECT_FALSE(WrittenBounded(report, dir_.File("changed.rpt")));
    EXPECT_FALSE(fs::exists(dir_.File("changed.rpt")));
    ASSERT_TRUE(report.WriteFailure());
    EXPECT_EQ(report.WriteFailure()->description(), "Cannot write " + dir_.File("changed.rpt") + ": " + photo +
                                                        " changed size since it was attached (18 bytes, now " +
                                                        c.now + ")");
    fs::remove(photo);
  }
}

}  // namespace
}  // namespace ombrel
