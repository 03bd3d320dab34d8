// The engine's life: what a new engine holds, and the order in which it lets
// its translator, report document and XML reader go.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/xml_reader.h"
#include "engine_fixture.h"
#include "platform/errors/error.h"

namespace ombrel::testing::enginetest {
namespace {

// Components that note in the journal when the engine releases them.
class WatchedXmlDom : public XmlDom {
 public:
  // Wraps the document the fake components would have made, so the engine sees no difference. Only
  // the destructor adds anything: it writes to the journal shared with the test's selection, and
  // the order of the journal's lines is the order of release.
  WatchedXmlDom(std::unique_ptr<XmlDom> inner, Journal journal)
      : inner_(std::move(inner)), journal_(std::move(journal)) {}
  ~WatchedXmlDom() override { journal_->push_back("released XmlDom"); }
  // Every member forwards unchanged to the inner document, so translation behaves exactly as with
  // the plain fake.
  void LoadXml(std::string text) override { inner_->LoadXml(std::move(text)); }
  std::string LimitReached() const override { return inner_->LimitReached(); }
  XmlNode Root() const override { return inner_->Root(); }
  std::string Value(XmlNode node, const std::string& path) const override {
    return inner_->Value(node, path);
  }
  void LoadAliasText(std::string text) override { inner_->LoadAliasText(std::move(text)); }
  std::string TagValue(const std::string& tag, bool skipAlias) const override {
    return inner_->TagValue(tag, skipAlias);
  }

 private:
  std::unique_ptr<XmlDom> inner_;
  Journal journal_;
};

// The report document notes its release too.
class WatchedReportDocument : public FakeReportDocument {
 public:
  // The record is shared with WatchedComponents::lastReport, so what the document wrote and
  // whether it was destroyed stay readable after the engine has let it go.
  WatchedReportDocument(std::shared_ptr<FakeReportRecord> record, Journal journal)
      : FakeReportDocument(std::move(record), {}), journal_(std::move(journal)) {}
  ~WatchedReportDocument() override { journal_->push_back("released ReportDocument"); }

 private:
  Journal journal_;
};

// CreateXmlDom still calls the base creator, so the base's own bookkeeping is kept: the early-stop
// test expects "XMLDOM" in creations. CreateReportDocument instead records "DOCUMENT" itself.
class WatchedComponents : public FakeComponents {
 public:
  explicit WatchedComponents(Journal journal) : journal_(std::move(journal)) {}
  std::unique_ptr<XmlDom> CreateXmlDom() override {
    return std::make_unique<WatchedXmlDom>(FakeComponents::CreateXmlDom(), journal_);
  }
  std::unique_ptr<ReportDocument> CreateReportDocument(FileSystemObject&) override {
    creations.push_back("DOCUMENT");
    lastReport = std::make_shared<FakeReportRecord>();
    return std::make_unique<WatchedReportDocument>(lastReport, journal_);
  }

 private:
  Journal journal_;
};

class EngineReleaseTest : public EngineTest {
 protected:
  // watched is handed the selection's journal, so the translator's release and the components'
  // releases land in one list in the order they happen. The main document's form-number path
  // answers "TEST", the key the selection was given.
  EngineReleaseTest() : watched(selection.journal) {
    services.components = &watched;
    selection.Add("TEST", {"TESTMAIN", "TEST", "UA2", "UAR-3X5.RPT"});
    mainPath = dir.Write("order.xml", "MAIN");
    watched.documents["MAIN"].paths["\\~FORMNUM"] = "TEST";
  }

  // selection must be declared before watched, because members are built in declaration order and
  // watched's initializer reads selection.journal.
  TestSelection selection;
  WatchedComponents watched;
  std::string mainPath;
};

TEST_F(EngineReleaseTest, ANewEngineHoldsNothingAndCreatesNothing) {
  {
    // The inner scope makes the engine's destructor run before the checks below.
    XmlReader engine(services, Selection(selection));
    // Members used before Translate find no XML reader and no form: error 91,
    // never a dereference of nothing.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { engine.ReadDirect("CITY"); },
             [&] { engine.WriteDirect("1|1", "x"); },
         }) {
      // Each call must raise Error 91; the call returning normally is itself a failure.
      try {
        call();
        ADD_FAILURE() << "no error raised";
      } catch (const Error& error) {
        EXPECT_EQ(error.number(), 91);
      }
    }
  }
  // Nothing was created and nothing released, because the journal is still empty when the engine
  // is gone.
  EXPECT_TRUE(watched.creations.empty());
  EXPECT_TRUE(selection.journal->empty());
}

TEST_F(EngineReleaseTest, ReleaseOrderIsTranslatorReportDocumentXmlReader) {
  {
    XmlReader engine(services, Selection(selection));
    std::string rptFile = dir.File("DATA/SMITH.RPT");
    ASSERT_TRUE(engine.Translate(rptFile, mainPath));
    // Clearing the journal after Translate leaves only what the destructor releases.
    selection.journal->clear();
  }
  EXPECT_EQ(*selection.journal, (std::vector<std::string>{"released UA2", "released ReportDocument",
                                                          "released XmlDom"}));
  // Releasing wrote nothing more.
  EXPECT_EQ(watched.lastReport->writtenPaths.size(), 1u);
  EXPECT_TRUE(watched.lastReport->destroyed);
}

TEST_F(EngineReleaseTest, AnEngineThatStoppedEarlyReleasesWhatItHas) {
  // Without the global alias file, Translate stops before any report document is made; rptFile
  // stays empty.
  std::filesystem::remove(dir.File("Alias/global.ali"));
  {
    XmlReader engine(services, Selection(selection));
    std::string rptFile;
    EXPECT_FALSE(engine.Translate(rptFile, mainPath));
    selection.journal->clear();
  }
  // No report document was created; the translator and the XML reader go.
  EXPECT_EQ(*selection.journal, (std::vector<std::string>{"released UA2", "released XmlDom"}));
  // Only the XML document was created, so nothing else can appear among the releases.
  EXPECT_EQ(watched.creations, std::vector<std::string>{"XMLDOM"});
}

}  // namespace
}  // namespace ombrel::testing::enginetest
