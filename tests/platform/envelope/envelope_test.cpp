#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/envelope/zip_envelope.h"
#include "platform/errors/error_matchers.h"
#include "support/access_control_list.h"
#include "support/another_user.h"
#include "support/envelope_builder.h"
#include "support/planted_names.h"
#include "support/seam_control.h"
#include "support/temp_dir.h"
#include "support/widening_folders.h"

namespace ombrel {
namespace {

namespace fs = std::filesystem;
using testing::EnvelopeBuilder;
using testing::EnvelopeEntry;
using testing::RaisedError;
using testing::Listing;
using testing::TempDir;

const std::string kOrder = "<?xml version=\"1.0\"?><ORDER><FORMNUM>1004</FORMNUM></ORDER>";
const std::string kPhoto("\xFF\xD8\xFF\xE0\0\0JFIF\0\x85 photo bytes", 24);

// The names in a folder, sorted.
// An envelope of a main order, a supplemental order and a photo.
EnvelopeBuilder ThreeDocuments() {
  EnvelopeBuilder builder;
  builder.Add("order.xml", "OADI/XML", "APPRAISAL", kOrder);
  builder.Add("rent.xml", "OADI-SUP/XML", "", "<ORDER><FORMNUM>1007</FORMNUM></ORDER>");
  builder.Add("front.jpg", "IMAGE/JPG", "SUBJECTFRONTVIEW", kPhoto);
  return builder;
}

class EnvelopeTest : public ::testing::Test {
 protected:
  std::string Write(const EnvelopeBuilder& builder) {
    const std::string path = dir_.File("MY.ENV");
    builder.Write(path);
    return path;
  }

  TempDir dir_;
  ZipEnvelope envelope_;
};

TEST_F(EnvelopeTest, RoundTrip) {
  EnvelopeBuilder builder = ThreeDocuments();
  ASSERT_TRUE(envelope_.OpenEnvelope(Write(builder)));

  const EnvelopeDocuments& documents = envelope_.Documents();
  ASSERT_EQ(documents.Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const EnvelopeEntry& expected = builder.documents()[i];
    const EnvelopeDocument& document = documents.Item(i);
    EXPECT_EQ(document.Attribute("GUID"), expected.guid);
    EXPECT_EQ(document.Attribute("EXT"), expected.ext);
    EXPECT_EQ(document.Attribute("FILENAME"), expected.fileName);
    EXPECT_EQ(document.Attribute("TYPE"), expected.type);
    EXPECT_EQ(document.Attribute("DOCTYPE"), expected.docType);
    EXPECT_EQ(document.Attribute("NOSUCH"), "");
  }
  auto error = RaisedError([&] { documents.Item(3); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->number(), 9);
  EXPECT_EQ(error->source(), "EnvKit.Envelope");

  ASSERT_TRUE(envelope_.ExtractTo(dir_.str(), 0));
  std::vector<std::string> expectedNames = {"MY.ENV"};
  for (const EnvelopeEntry& entry : builder.documents()) {
    EXPECT_EQ(dir_.Read(entry.guid + entry.ext), entry.bytes);
    expectedNames.push_back(entry.guid + entry.ext);
  }
  std::sort(expectedNames.begin(), expectedNames.end());
  EXPECT_EQ(Listing(dir_.path()), expectedNames);
}

TEST_F(EnvelopeTest, ExtractsLargeEntriesWhole) {
  std::string big(3 * 1024 * 1024 + 7, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) >> 5);
  EnvelopeBuilder builder;
  EnvelopeEntry& photo = builder.Add("big.jpg", "IMAGE/JPG", "", big);
  ASSERT_TRUE(envelope_.OpenEnvelope(Write(builder)));
  fs::create_directory(dir_.path() / "out");
  ASSERT_TRUE(envelope_.ExtractTo(dir_.File("out"), 0));  // no trailing "/"
  EXPECT_EQ(dir_.Read("out/" + photo.guid + ".jpg"), big);
}

TEST_F(EnvelopeTest, ReadsAListingInWindows1252) {
  EnvelopeBuilder builder;
  EnvelopeEntry& entry = builder.Add("x.xml", "OADI/XML", "", kOrder);
  builder.SetEnvelopeXml("<?xml version=\"1.0\" encoding=\"windows-1252\"?><ENVELOPE><DOCUMENT GUID=\"" +
                         entry.guid + "\" EXT=\".xml\" FILENAME=\"Caf\xE9.xml\" TYPE=\"OADI/XML\"/></ENVELOPE>");
  ASSERT_TRUE(envelope_.OpenEnvelope(Write(builder)));
  EXPECT_EQ(envelope_.Documents().Item(0).Attribute("FILENAME"), "Caf\xC3\xA9.xml");
  EXPECT_EQ(envelope_.Documents().Item(0).Attribute("DOCTYPE"), "");
}

TEST_F(EnvelopeTest, RejectsWhatIsNotASafeEnvelope) {
  using Change = std::function<void(EnvelopeBuilder&)>;
  const auto first = [](EnvelopeBuilder& b) -> EnvelopeEntry& { return b.documents()[0]; };
  const struct {
    const char* name;
    Change change;
  } cases[] = {
      {"FILENAME climbing out", [&](EnvelopeBuilder& b) { first(b).fileName = "../x"; }},
      {"FILENAME with a folder", [&](EnvelopeBuilder& b) { first(b).fileName = "sub/x.xml"; }},
      {"FILENAME absolute", [&](EnvelopeBuilder& b) { first(b).fileName = "/etc/passwd"; }},
      {"FILENAME with a backslash", [&](EnvelopeBuilder& b) { first(b).fileName = "..\\x.xml"; }},
      {"FILENAME empty", [&](EnvelopeBuilder& b) { first(b).fileName = ""; }},
      {"FILENAME dot", [&](EnvelopeBuilder& b) { first(b).fileName = "."; }},
      {"FILENAME dot dot", [&](EnvelopeBuilder& b) { first(b).fileName = ".."; }},
      {"FILENAME with NUL", [&](EnvelopeBuilder& b) { first(b).fileName = std::string("a\0/../b", 7); }},
      {"GUID climbing out", [&](EnvelopeBuilder& b) { first(b).guid = "../../x"; }},
      {"EXT with a folder", [&](EnvelopeBuilder& b) { first(b).ext = "/../x"; }},
      {"GUID+EXT dot dot", [&](EnvelopeBuilder& b) { first(b).guid = "."; first(b).ext = "."; }},
      {"GUID+EXT empty", [&](EnvelopeBuilder& b) { first(b).guid = ""; first(b).ext = ""; }},
      {"missing entry", [&](EnvelopeBuilder& b) { b.documents()[1].writeEntry = false; }},
      {"duplicate GUID",
       [&](EnvelopeBuilder& b) { b.documents()[1].guid = first(b).guid; b.documents()[1].ext = first(b).ext; }},
      {"no ENVELOPE.XML", [](EnvelopeBuilder& b) { b.OmitEnvelopeXml(); }},
      {"listing not well-formed", [](EnvelopeBuilder& b) { b.SetEnvelopeXml("<ENVELOPE><DOCUMENT"); }},
      {"listing of another kind", [](EnvelopeBuilder& b) { b.SetEnvelopeXml("<REPORT/>"); }},
      {"DOCUMENT without GUID",
       [&](EnvelopeBuilder& b) {
         b.SetEnvelopeXml("<ENVELOPE><DOCUMENT EXT=\"" + first(b).guid + first(b).ext +
                          "\" FILENAME=\"order.xml\" TYPE=\"OADI/XML\"/></ENVELOPE>");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EnvelopeBuilder builder = ThreeDocuments();
    c.change(builder);
    EXPECT_FALSE(envelope_.OpenEnvelope(Write(builder)));
    EXPECT_EQ(envelope_.Documents().Count(), 0u);
    EXPECT_FALSE(envelope_.ExtractTo(dir_.str(), 0));
  }
}

TEST_F(EnvelopeTest, RejectsFilesThatAreNoEnvelope) {
  const std::string good = Write(ThreeDocuments());
  std::string bytes = dir_.Read("MY.ENV");
  const std::string truncated = dir_.Write("truncated.env", bytes.substr(0, bytes.size() / 2));
  const std::string cutEnd = dir_.Write("cut-end.env", bytes.substr(0, bytes.size() - 10));
  const std::string text = dir_.Write("text.env", "this is not a zip archive");
  const std::string empty = dir_.Write("empty.env", "");
  for (const std::string& path :
       {truncated, cutEnd, text, empty, dir_.File("missing.env"), dir_.path().string(), std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(envelope_.OpenEnvelope(path));
    EXPECT_EQ(envelope_.Documents().Count(), 0u);
  }
  EXPECT_TRUE(envelope_.OpenEnvelope(good));
}

// The envelope lies in a folder other users may write (XML/ is shared):
// under the name the user picked may stand another user's link to a file
// of this user's, a FIFO or a device. Only a regular file is read, through
// no link but the user's own (or root's), and nothing else is read or
// waited on. Another user's envelope is read as any other.
TEST_F(EnvelopeTest, ThePickedNameIsReadOnlyAsAFileThroughNoLinkOfAnotherUser) {
  using testing::Plant;
  const std::string notAFile = "it is not a file";
  const struct {
    const char* what;
    std::optional<Plant> plant;  // none: the envelope itself, as a case says
    // Lays the envelope under picked, or something of it; false where this
    // file system cannot (no links on FAT).
    std::function<bool(const std::string& picked, const std::string& envelope)> lay;
    std::string description;  // "" when it opens
    bool needsRoot = false;   // to give a file to another user
  } cases[] = {
      {"the envelope itself", std::nullopt,
       [&](const std::string&, const std::string& envelope) {
         return !dir_.Write("picked.env", dir_.Read(envelope)).empty();
       },
       ""},
      {"this user's own link to it", std::nullopt,
       [](const std::string& picked, const std::string& envelope) {
         return ::symlink(envelope.c_str(), picked.c_str()) == 0;
       },
       ""},
      {"another user's envelope", std::nullopt,
       [&](const std::string& picked, const std::string& envelope) {
         dir_.Write("picked.env", dir_.Read(envelope));
         return ::chown(picked.c_str(), testing::kNobody, testing::kNobody) == 0;
       },
       "", true},
      {"", Plant::kSecondLink, nullptr, ""},
      {"", Plant::kAnotherUsersLink, nullptr, "it is a symbolic link of another user (uid 65534)"},
      {"", Plant::kFifo, nullptr, notAFile},
      {"", Plant::kFifoWithBytes, nullptr, notAFile},
      {"", Plant::kDevice, nullptr, notAFile},
  };
  const std::string envelope = Write(ThreeDocuments());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plant ? testing::PlantName(*c.plant) : c.what);
    if (c.needsRoot && ::geteuid() != 0) continue;
    const std::string picked = dir_.File("picked.env");
    fs::remove(picked);
    std::optional<testing::Planted> planted;
    if (c.plant) {
      planted.emplace(*c.plant, picked, envelope);
      if (!planted->made()) continue;
    } else if (!c.lay(picked, envelope)) {
      continue;
    }

    bool opened = false;
    testing::WithinSeconds(10, [&] { opened = envelope_.OpenEnvelope(picked); });

    EXPECT_EQ(opened, c.description.empty());
    if (planted) {
      EXPECT_TRUE(planted->Unread());
    }
    if (c.description.empty()) {
      EXPECT_EQ(envelope_.Documents().Count(), 3U);
    } else if (envelope_.Failure()) {
      EXPECT_EQ(envelope_.Failure()->description(), c.description);
    } else {
      ADD_FAILURE() << "no failure";
    }
  }
}

// Where another user may write the envelope's folder (XML/ is shared), a
// second name under the picked name may be any file of this user's that
// user could link there: a private envelope kept in a private folder, whose
// documents would then stand in the shared folders. It is refused there;
// where no one else writes the folder, this user's own second name is read
// as the file itself.
TEST_F(EnvelopeTest, ASecondNameOfAPrivateEnvelopeIsRefusedWhereOthersWrite) {
  if (!testing::SeamHasHardLinks()) GTEST_SKIP() << "this file system gives a file no second name";
  const std::string kept = dir_.File("Private/MY.ENV");
  fs::create_directories(dir_.File("Private"));
  ThreeDocuments().Write(kept);
  ASSERT_EQ(::chmod(kept.c_str(), 0600), 0);
  ASSERT_EQ(::chmod(dir_.File("Private").c_str(), 0700), 0);
  const struct {
    const char* what;
    mode_t folderMode;
    bool opens;
  } cases[] = {
      {"a folder only this user writes", 0755, true},
      {"a folder anyone writes", 0777, false},
      {"a sticky folder anyone writes", 01777, false},
      {"a folder its group writes", 0775, false},
  };
  // A folder of its own for each case: the envelope open holds the last
  // one's file, which an NFS mount keeps under another name once removed.
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string shared = dir_.File("XML" + std::to_string(++made));
    fs::create_directories(shared);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    const std::string picked = shared + "/PRIV.env";
    ASSERT_EQ(::link(kept.c_str(), picked.c_str()), 0);
    // The same envelope with one name opens in every one of these folders.
    const std::string copy = shared + "/copy.env";
    ThreeDocuments().Write(copy);
    ASSERT_TRUE(envelope_.OpenEnvelope(copy));

    EXPECT_EQ(envelope_.OpenEnvelope(picked), c.opens);
    if (c.opens) {
      EXPECT_EQ(envelope_.Documents().Count(), 3U);
    } else {
      ASSERT_TRUE(envelope_.Failure());
      EXPECT_EQ(envelope_.Failure()->description(), "it has another name too (a hard link)");
      EXPECT_EQ(envelope_.Documents().Count(), 0U);
    }
  }
}

// What an envelope's documents are made with is no more readable than the
// envelope: a private envelope's documents stay private in the folder they
// are unpacked into, whoever may read that folder.
TEST_F(EnvelopeTest, TheDocumentsAreNoMoreReadableThanTheEnvelope) {
  const mode_t umaskBefore = ::umask(022);
  const struct {
    mode_t envelope;
    mode_t documents;
  } cases[] = {
      {0600, 0600},
      {0640, 0640},
      {0644, 0644},
      {0666, 0644},  // less the umask, as any new file
      {0755, 0644},  // never an execute bit
      {0444, 0644},  // the user's own to write, as a document being written is
  };
  EnvelopeBuilder builder = ThreeDocuments();
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.envelope));
    const std::string folder = dir_.File("XML" + std::to_string(++made));
    fs::create_directories(folder);
    const std::string path = folder + "/MY.ENV";
    builder.Write(path);
    ASSERT_EQ(::chmod(path.c_str(), c.envelope), 0);
    ASSERT_TRUE(envelope_.OpenEnvelope(path));
    ASSERT_TRUE(envelope_.ExtractTo(folder, 0));
    for (const EnvelopeEntry& entry : builder.documents()) {
      SCOPED_TRACE(entry.guid + entry.ext);
      struct stat document {};
      ASSERT_EQ(::stat((folder + "/" + entry.guid + entry.ext).c_str(), &document), 0);
      EXPECT_EQ(document.st_mode & 07777, c.documents);
    }
  }
  ::umask(umaskBefore);
}

// Nor does the folder they are unpacked into make them more readable than
// the envelope: a set-group-ID folder gives its new files its own group,
// and a default access list gives them its entries (the documents' bits
// then setting only its mask). Root's private envelope unpacked where
// nobody (group nogroup) is given either: that user reads none of its
// documents, the photo among them, though it reads a file the folder's
// bits let it read.
TEST_F(EnvelopeTest, TheDocumentsTakeNeitherTheFoldersGroupNorItsDefaultAccessList) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as another user";
  if (const std::string why = testing::WhyNoModesIn(dir_.str()); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  const mode_t umaskBefore = ::umask(022);
  EnvelopeBuilder builder = ThreeDocuments();
  int made = 0;
  for (const testing::WideningFolder& c : testing::FoldersGivingNobodyNewFiles()) {
    SCOPED_TRACE(c.what);
    const std::string folder = dir_.File("XML" + std::to_string(++made));
    fs::create_directories(folder);
    if (!c.lay(folder)) continue;  // a file system that keeps no access lists
    const std::string path = folder + "/MY.ENV";
    builder.Write(path);
    ASSERT_EQ(::chown(path.c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(::removexattr(path.c_str(), "system.posix_acl_access") == 0 || errno == ENODATA);
    ASSERT_TRUE(envelope_.OpenEnvelope(path));
    ASSERT_TRUE(envelope_.ExtractTo(folder, 0));
    for (const EnvelopeEntry& entry : builder.documents()) testing::ExpectClosedToNobody(folder, entry.guid + entry.ext);
  }
  ::umask(umaskBefore);
}

// Nor is a document an interrupted run left under its name, used as it
// stands, wider than the envelope: it may have been made 0644, or given the
// folder's group or default list, by a run of an earlier version or from a
// wider envelope. Each leftover here is one nobody reads, through its other
// bits, its group or its list; unpacked from root's 0600 or 0640 envelope,
// it ends as a document written now would.
TEST_F(EnvelopeTest, ADocumentLeftByAnInterruptedRunIsNoWiderThanTheEnvelope) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to act as another user";
  if (const std::string why = testing::WhyNoModesIn(dir_.str()); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  const mode_t umaskBefore = ::umask(022);
  std::vector<testing::WideningFolder> folders = {
      {"a folder that gives nothing more",
       [](const std::string& folder) { return ::chmod(folder.c_str(), 0755) == 0; }}};
  for (const testing::WideningFolder& widening : testing::FoldersGivingNobodyNewFiles()) folders.push_back(widening);
  EnvelopeBuilder builder = ThreeDocuments();
  const EnvelopeEntry& order = builder.documents()[0];
  const EnvelopeEntry& photo = builder.documents()[2];
  int made = 0;
  for (const mode_t envelope : {mode_t{0600}, mode_t{0640}}) {
    for (const testing::WideningFolder& c : folders) {
      SCOPED_TRACE(std::string(c.what) + ", envelope " + (envelope == 0600 ? "0600" : "0640"));
      const std::string inFolder = "XML" + std::to_string(++made) + "/";
      const std::string folder = dir_.File("XML" + std::to_string(made));
      fs::create_directories(folder);
      if (!c.lay(folder)) continue;  // a file system that keeps no access lists
      // Written as any new file is: 0644 under the umask, or with the
      // folder's default list.
      for (const EnvelopeEntry* leftover : {&order, &photo}) {
        const std::string name = leftover->guid + leftover->ext;
        dir_.Write(inFolder + name, leftover->bytes);
        ASSERT_EQ(testing::RunAsAnotherUser([&] { return ::access(name.c_str(), R_OK) == 0; }, folder),
                  testing::AnotherUserResult::kDone)
            << "nobody cannot read the leftover " << name << " before the unpacking";
      }
      const std::string path = folder + "/MY.ENV";
      builder.Write(path);
      ASSERT_EQ(::chown(path.c_str(), 0, 0), 0);
      ASSERT_EQ(::chmod(path.c_str(), envelope), 0);
      ASSERT_TRUE(::removexattr(path.c_str(), "system.posix_acl_access") == 0 || errno == ENODATA);
      ASSERT_TRUE(envelope_.OpenEnvelope(path));
      ASSERT_TRUE(envelope_.ExtractTo(folder, 0));
      for (const EnvelopeEntry& entry : builder.documents()) {
        EXPECT_EQ(dir_.Read(inFolder + entry.guid + entry.ext), entry.bytes);
        testing::ExpectClosedToNobody(folder, entry.guid + entry.ext, envelope);
      }
    }
  }
  ::umask(umaskBefore);
}

TEST_F(EnvelopeTest, ExtractionNeverOverwritesAndLeavesNothingOnFailure) {
  EnvelopeBuilder builder = ThreeDocuments();
  ASSERT_TRUE(envelope_.OpenEnvelope(Write(builder)));
  const EnvelopeEntry& second = builder.documents()[1];
  dir_.Write(second.guid + second.ext, "the user's own file");

  EXPECT_FALSE(envelope_.ExtractTo(dir_.str(), 0));
  EXPECT_EQ(dir_.Read(second.guid + second.ext), "the user's own file");
  EXPECT_EQ(Listing(dir_.path()), (std::vector<std::string>{second.guid + second.ext, "MY.ENV"}));

  EXPECT_FALSE(envelope_.ExtractTo(dir_.File("no such folder"), 0));
}

TEST_F(EnvelopeTest, TheFailureSaysWhichDocumentAndWhy) {
  using Change = std::function<void(EnvelopeBuilder&)>;
  const auto first = [](EnvelopeBuilder& b) -> EnvelopeEntry& { return b.documents()[0]; };
  const struct {
    const char* name;
    Change change;
    std::string description;
  } cases[] = {
      {"a FILENAME longer than a name can be",
       [&](EnvelopeBuilder& b) { first(b).fileName = std::string(256, 'n'); },
       "Document 1 is named \"" + std::string(256, 'n') +
           "\", which is not a plain file name of at most 255 bytes"},
      {"a FILENAME as long as a name can be", [&](EnvelopeBuilder& b) { first(b).fileName = std::string(255, 'n'); },
       ""},
      {"a repeated entry",
       [&](EnvelopeBuilder& b) {
         b.documents()[2].guid = first(b).guid;
         b.documents()[2].ext = first(b).ext;
         b.documents()[2].writeEntry = false;
       },
       "Document 3 repeats the entry {first}"},
      {"a manifest of a million attributes",
       [](EnvelopeBuilder& b) {
         std::string listing = "<ENVELOPE><DOCUMENT";
         for (int i = 0; i < 1000 * 1000; ++i) listing += " a" + std::to_string(i) + "=''";
         b.SetEnvelopeXml(listing + "/></ENVELOPE>");
       },
       "ENVELOPE.XML has too many elements and attributes (over 1000000)"},
      {"no manifest", [](EnvelopeBuilder& b) { b.OmitEnvelopeXml(); }, "it holds no ENVELOPE.XML"},
      // Two documents that would be one file in the folder they pass through.
      {"a FILENAME another document has", [](EnvelopeBuilder& b) { b.documents()[1].fileName = "order.xml"; },
       "Document 2 is named \"order.xml\", as is document 1 (letter case aside): they would be one file"},
      {"a FILENAME another document has, with the same bytes: one document twice",
       [](EnvelopeBuilder& b) {
         b.documents()[1].fileName = "order.xml";
         b.documents()[1].bytes = kOrder;
       },
       ""},
      {"a FILENAME another document has, in other letter case",
       [](EnvelopeBuilder& b) { b.documents()[2].fileName = "Order.XML"; },
       "Document 3 is named \"Order.XML\", as is document 1 (letter case aside): they would be one file"},
      {"the order's FILENAME is the photo's entry name",
       [&](EnvelopeBuilder& b) { first(b).fileName = b.documents()[2].guid + b.documents()[2].ext; },
       "Document 1 is named \"{photo}\", the name of the entry of document 3 (letter case aside): they would "
       "be one file"},
      {"two entry names that differ only in letter case",
       [&](EnvelopeBuilder& b) {
         first(b).guid = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
         b.documents()[1].guid = "6f9619ff-8b86-d011-b42d-00c04fc964ff";
         b.documents()[1].ext = first(b).ext;
       },
       "The entries of document 1 and document 2 (6F9619FF-8B86-D011-B42D-00C04FC964FF.xml, "
       "6f9619ff-8b86-d011-b42d-00c04fc964ff.xml) differ only in letter case: they would be one file"},
      {"a document whose entry is ENVELOPE.XML itself, counted once",
       [&](EnvelopeBuilder& b) {
         b.documents()[1].guid = "ENVELOPE";
         b.documents()[1].ext = ".XML";
         b.documents()[1].writeEntry = false;
       },
       ""},
      {"a FILENAME that is the document's own entry name",
       [&](EnvelopeBuilder& b) { first(b).fileName = first(b).guid + first(b).ext; }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EnvelopeBuilder builder = ThreeDocuments();
    c.change(builder);
    std::string description = c.description;
    if (const auto at = description.find("{first}"); at != std::string::npos) {
      description.replace(at, 7, first(builder).guid + first(builder).ext);
    }
    if (const auto at = description.find("{photo}"); at != std::string::npos) {
      description.replace(at, 7, builder.documents()[2].guid + builder.documents()[2].ext);
    }
    EXPECT_EQ(envelope_.OpenEnvelope(Write(builder)), description.empty());
    if (description.empty()) {
      EXPECT_FALSE(envelope_.Failure());
    } else if (envelope_.Failure()) {
      EXPECT_EQ(envelope_.Failure()->source(), "EnvKit.Envelope");
      EXPECT_EQ(envelope_.Failure()->description(), description);
    } else {
      ADD_FAILURE() << "no failure";
    }
  }
}

// What an interrupted run left under a document's name is used when it
// holds exactly the document's bytes, and never removed.
TEST_F(EnvelopeTest, ADocumentLeftByAnInterruptedRunIsUsed) {
  EnvelopeBuilder builder = ThreeDocuments();
  ASSERT_TRUE(envelope_.OpenEnvelope(Write(builder)));
  const EnvelopeEntry& order = builder.documents()[0];
  const EnvelopeEntry& photo = builder.documents()[2];
  dir_.Write(order.guid + order.ext, kOrder);
  ASSERT_TRUE(envelope_.ExtractTo(dir_.str(), 0));
  EXPECT_FALSE(envelope_.Failure());
  EXPECT_EQ(dir_.Read(order.guid + order.ext), kOrder);
  EXPECT_EQ(dir_.Read(photo.guid + photo.ext), kPhoto);
  EXPECT_EQ(Listing(dir_.path()).size(), 4U);

  // A later failure removes what this call wrote, not what it found.
  for (const EnvelopeEntry& d : builder.documents()) fs::remove(dir_.File(d.guid + d.ext));
  dir_.Write(order.guid + order.ext, kOrder);
  dir_.Write(photo.guid + photo.ext, "a different photo");
  EXPECT_FALSE(envelope_.ExtractTo(dir_.str(), 0));
  ASSERT_TRUE(envelope_.Failure());
  EXPECT_EQ(envelope_.Failure()->number(), err::kFileAlreadyExists);
  EXPECT_EQ(envelope_.Failure()->description(),
            "File already exists: " + dir_.File(photo.guid + photo.ext) +
                " holds other bytes than the envelope's document; it is left as it is");
  std::vector<std::string> expected = {order.guid + order.ext, photo.guid + photo.ext, "MY.ENV"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Listing(dir_.path()), expected);
  EXPECT_EQ(dir_.Read(photo.guid + photo.ext), "a different photo");
}

// A document's name taken by a folder or a symbolic link (even to a file
// with the document's bytes), a FIFO, a device or a file without end is
// never used, nor read or waited on: the error says what holds it, and
// every name given is taken back.
TEST_F(EnvelopeTest, ANameTakenByAnythingButTheDocumentSaysSoAndIsLeftAsItIs) {
  EnvelopeBuilder builder = ThreeDocuments();
  ASSERT_TRUE(envelope_.OpenEnvelope(Write(builder)));
  const EnvelopeEntry& photo = builder.documents()[2];
  const std::string name = photo.guid + photo.ext;
  using testing::Plant;
  const std::string otherBytes = "holds other bytes than the envelope's document";
  struct Row {
    std::string what;
    std::function<void()> take;
    std::optional<Plant> plant;  // planted under the name instead, leading to elsewhere.jpg
  };
  const std::vector<Row> rows = {
      {"is a folder", [&] { fs::create_directory(dir_.File(name)); }, std::nullopt},
      {"is a symbolic link", [&] { fs::create_symlink(dir_.Write("elsewhere.jpg", kPhoto), dir_.File(name)); },
       std::nullopt},
      {"is a symbolic link", nullptr, Plant::kAnotherUsersLink},
      {otherBytes, nullptr, Plant::kFifo},
      {otherBytes, nullptr, Plant::kFifoWithBytes},
      {otherBytes, nullptr, Plant::kDevice},
      {otherBytes, nullptr, Plant::kSparseFile},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.plant ? testing::PlantName(*row.plant) : row.what);
    std::optional<testing::Planted> planted;
    if (row.plant) {
      planted.emplace(*row.plant, dir_.File(name), dir_.Write("elsewhere.jpg", kPhoto), uint64_t{1} << 40);
      if (!planted->made()) continue;
    } else {
      row.take();
    }
    testing::WithinSeconds(10, [&] { EXPECT_FALSE(envelope_.ExtractTo(dir_.str(), 0)); });
    ASSERT_TRUE(envelope_.Failure());
    EXPECT_EQ(envelope_.Failure()->number(), err::kFileAlreadyExists);
    EXPECT_EQ(envelope_.Failure()->description(),
              "File already exists: " + dir_.File(name) + " " + row.what + "; it is left as it is");
    if (planted) {
      EXPECT_TRUE(planted->Unread());
    }
    std::vector<std::string> expected = {"MY.ENV", name};
    if (fs::exists(dir_.File("elsewhere.jpg"))) expected.push_back("elsewhere.jpg");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(dir_.path()), expected);
    fs::remove(dir_.File(name));
  }
}

TEST_F(EnvelopeTest, ACorruptEntryFailsTheExtractionAndLeavesNothing) {
  EnvelopeBuilder builder = ThreeDocuments();
  EnvelopeEntry& photo = builder.documents()[2];
  photo.bytes = std::string(100000, 'p') + "MARKER" + std::string(100000, 'q');
  photo.stored = true;
  const std::string path = Write(builder);
  std::string bytes = dir_.Read("MY.ENV");
  const std::size_t marker = bytes.find("MARKER");
  ASSERT_NE(marker, std::string::npos);
  bytes[marker] = 'm';  // the checksum no longer fits
  dir_.Write("MY.ENV", bytes);

  ASSERT_TRUE(envelope_.OpenEnvelope(path));
  fs::create_directory(dir_.path() / "out");
  EXPECT_FALSE(envelope_.ExtractTo(dir_.File("out"), 0));
  EXPECT_TRUE(Listing(dir_.path() / "out").empty());
}

// A transfer that stopped early, or a file cut while it is read: the log
// says the envelope is cut short, though a ZIP archive it holds (a document
// that is itself a .zip, stored as it is) has an end record before the cut.
TEST_F(EnvelopeTest, AnEnvelopeCutShortSaysSo) {
  ThreeDocuments().Write(dir_.File("scans.zip"));
  EnvelopeBuilder builder = ThreeDocuments();
  builder.Add("scans.zip", "OTHER/ZIP", "", dir_.Read("scans.zip")).stored = true;
  EnvelopeEntry& photo = builder.Add("back.jpg", "IMAGE/JPG", "", std::string(300000, 'p'));
  photo.stored = true;
  const std::string path = Write(builder);
  const std::string bytes = dir_.Read("MY.ENV");
  for (const std::size_t cut : {bytes.size() - 10, bytes.size() / 2, std::size_t{100}}) {
    SCOPED_TRACE(cut);
    dir_.Write("MY.ENV", bytes.substr(0, cut));
    EXPECT_FALSE(envelope_.OpenEnvelope(path));
    ASSERT_TRUE(envelope_.Failure());
    EXPECT_EQ(envelope_.Failure()->description(), "it is cut short: the ZIP archive's end record is missing");
  }

  // Cut after it was opened: the photo's data now ends early.
  dir_.Write("MY.ENV", bytes);
  ASSERT_TRUE(envelope_.OpenEnvelope(path));
  fs::resize_file(path, bytes.find(std::string(1000, 'p')) + 1000);
  fs::create_directory(dir_.path() / "out");
  EXPECT_FALSE(envelope_.ExtractTo(dir_.File("out"), 0));
  ASSERT_TRUE(envelope_.Failure());
  EXPECT_EQ(envelope_.Failure()->description(),
            "The envelope's entry " + photo.guid + photo.ext +
                " is damaged: it is cut short: the file ends before the entry's data does");
  EXPECT_TRUE(Listing(dir_.path() / "out").empty());
}

// A real kill in the middle of the unpacking: the child may write files of
// at most 64 KiB, so the system kills it (SIGXFSZ) as it writes the photo,
// after the order is complete. No document is under its name then, and the
// next unpacking in the folder clears what the killed one left.
TEST_F(EnvelopeTest, AKillDuringTheUnpackingLeavesNoDocumentUnderItsName) {
  EnvelopeBuilder builder;
  builder.Add("order.xml", "OADI/XML", "APPRAISAL", kOrder);
  builder.Add("front.jpg", "IMAGE/JPG", "", std::string(200000, 'p')).stored = true;
  builder.Add("rent.xml", "OADI-SUP/XML", "", "<ORDER><FORMNUM>1007</FORMNUM></ORDER>");
  const std::string path = Write(builder);
  ASSERT_TRUE(envelope_.OpenEnvelope(path));

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit noCore{0, 0};
    const rlimit smallFiles{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::setrlimit(RLIMIT_FSIZE, &smallFiles);
    envelope_.ExtractTo(dir_.str(), 0);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  const std::vector<std::string> left = Listing(dir_.path());
  ASSERT_EQ(left.size(), 2U);
  EXPECT_EQ(left[0].rfind(".ombrel-", 0), 0U);
  EXPECT_EQ(left[1], "MY.ENV");

  ASSERT_TRUE(envelope_.ExtractTo(dir_.str(), 0));
  std::vector<std::string> expected = {"MY.ENV"};
  for (const EnvelopeEntry& entry : builder.documents()) {
    EXPECT_EQ(dir_.Read(entry.guid + entry.ext), entry.bytes);
    expected.push_back(entry.guid + entry.ext);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Listing(dir_.path()), expected);
}

TEST_F(EnvelopeTest, AFailedOpenForgetsTheEnvelopeBefore) {
  ASSERT_TRUE(envelope_.OpenEnvelope(Write(ThreeDocuments())));
  EXPECT_FALSE(envelope_.OpenEnvelope(dir_.File("missing.env")));
  EXPECT_EQ(envelope_.Documents().Count(), 0u);
  EXPECT_FALSE(envelope_.ExtractTo(dir_.str(), 0));
}

}  // namespace
}  // namespace ombrel
