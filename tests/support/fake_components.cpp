/*
 * Supplies test doubles for the XML reader and the report document. The XML reader answers from a
 * table keyed by the whole text of each document. The report document writes every effect into a
 * FakeReportRecord that it shares with the factory, so a test can still read that record after the
 * document is gone. The form and image handles it returns write into records inside that same
 * shared record. FakeComponents hands out these fakes and logs each attempt; each creation can be
 * set to succeed, give nullptr or throw error 429, while the file system, envelope and workspace
 * lock come from the real implementations.
 */
#include "support/fake_components.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/errors/error.h"

namespace ombrel::testing {

namespace {

// Characters are compared after std::toupper, taken as unsigned char so that bytes above 127 stay
// in toupper's range. The size check comes first because three-iterator std::equal reads as many
// characters of b as a holds. For example "ua2" matches "UA2", but "UA" does not.
bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::toupper(x) == std::toupper(y);
         });
}

// An existing key gets its value overwritten where it stands, so a key keeps the position of its
// first write. Only a key not seen before is appended.
void Put(std::vector<std::pair<std::string, std::string>>& list, const std::string& key,
         const std::string& value) {
  for (auto& [k, v] : list) {
    if (k == key) {
      v = value;
      return;
    }
  }
  list.emplace_back(key, value);
}

std::optional<std::string> Find(const std::vector<std::pair<std::string, std::string>>& list,
                                const std::string& key) {
  for (const auto& [k, v] : list) {
    if (k == key) return v;
  }
  return std::nullopt;
}

// Only frame is set, so width and height stay at -1 and both attach flags stay false until the
// handle sets them.
FakeImageRecord NewImage(const std::string& frame) {
  FakeImageRecord image;
  image.frame = frame;
  return image;
}

}  // namespace

// Every text is logged, even one missing from the table. Such a text leaves current_ null, so
// Value and TagValue answer "" until a known text is loaded. current_ points into the documents_
// map, whose nodes do not move.
void FakeXmlDom::LoadXml(std::string text) {
  loadedTexts.push_back(text);
  auto found = documents_.find(text);
  current_ = found == documents_.end() ? nullptr : &found->second;
}

std::string FakeXmlDom::Value(XmlNode node, const std::string& path) const {
  // A node from another reader, or any node before a known document is loaded, answers "".
  if (node.handle() != this || current_ == nullptr) return "";
  auto found = current_->paths.find(path);
  return found == current_->paths.end() ? "" : found->second;
}

// The skip flag is ignored; tags come straight from the current document's table.
std::string FakeXmlDom::TagValue(const std::string& tag, bool) const {
  if (current_ == nullptr) return "";
  auto found = current_->tags.find(tag);
  return found == current_->tags.end() ? "" : found->second;
}

std::optional<std::string> FakeFormRecord::Field(const std::string& addr) const {
  return Find(fields, addr);
}

std::optional<std::string> FakeFormRecord::Title(const std::string& addr) const {
  return Find(titles, addr);
}

const FakeFormRecord* FakeReportRecord::Form(const std::string& id) const {
  for (const auto& form : forms) {
    if (form->id == id) return form.get();
  }
  return nullptr;
}

const FakeImageRecord* FakeReportRecord::Image(const std::string& frame) const {
  for (const auto& image : images) {
    if (image.frame == frame) return &image;
  }
  return nullptr;
}

class FakeReportDocument::FormImpl : public HostForm {
 public:
  // record points at a FakeFormRecord held by a unique_ptr in the report's forms, so the pointer
  // stays valid as that vector grows.
  FormImpl(FakeFormRecord* record, FakeReportRecord* report) : record_(record), report_(report) {}
  std::string Version() const override { return record_->version; }
  void SetVersion(const std::string& version) override { record_->version = version; }
  void AddField(const std::string& fieldAddr, std::string_view value) override {
    Put(record_->fields, fieldAddr, std::string(value));
  }
  void AddTitle(const std::string& fieldAddr, const std::string& title) override {
    Put(record_->titles, fieldAddr, title);
  }
  std::string Form() const override { return record_->id; }
  FakeFormRecord* record() const { return record_; }

 private:
  FakeFormRecord* record_;
  [[maybe_unused]] FakeReportRecord* report_;
};

class FakeReportDocument::ImageImpl : public ReportImage {
 public:
  // Holds shared ownership and an index rather than a pointer, because images are stored by value
  // and their vector moves them when it grows. The index stays good because no image is ever
  // erased.
  ImageImpl(std::shared_ptr<FakeReportRecord> report, std::size_t index)
      : report_(std::move(report)), index_(index) {}
  void SetFileName(const std::string& baseName) override { record().fileName = baseName; }
  void SetExtension(const std::string& extension) override { record().extension = extension; }
  void SetWidth(int16_t width) override { record().width = width; }
  void SetHeight(int16_t height) override { record().height = height; }
  // The file is only opened for reading and closed again. A file that cannot be opened throws
  // kFileNotFound and leaves attachedPath as it was.
  void AttachFile(const std::string& path) override {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
      throw Error(err::kFileNotFound, "QorFile.DOCUMENT", "Cannot read image file " + path);
    }
    std::fclose(file);
    record().attachedPath = path;
  }
  void AttachPlacedFile(const std::string& path, std::shared_ptr<const FileDescriptor> placed) override {
    AttachFile(path);
    record().ownOnly = true;
    // True only when placed is non-null and the descriptor it points to tests true.
    record().placedHeld = placed && *placed;
  }

 private:
  FakeImageRecord& record() { return report_->images[index_]; }
  std::shared_ptr<FakeReportRecord> report_;
  std::size_t index_;
};

FakeReportDocument::FakeReportDocument(std::shared_ptr<FakeReportRecord> record,
                                       FakeReportBehaviour behaviour)
    : record_(std::move(record)), behaviour_(std::move(behaviour)) {}

// Sets the flag in the shared record, so a test that holds the record can see that the document
// was destroyed.
FakeReportDocument::~FakeReportDocument() { record_->destroyed = true; }

void FakeReportDocument::SetSkeleton(const std::string& skeleton) {
  record_->calls.push_back("Skeleton(" + skeleton + ")");
  record_->skeleton = skeleton;
}

HostForm* FakeReportDocument::AddForm(const std::string& formId) {
  record_->calls.push_back("AddForm(" + formId + ")");
  // The call is logged before the check, so an empty or refused id still shows in calls. Such an
  // id gives nullptr and adds no form record.
  if (formId.empty() || behaviour_.refusedForms.count(formId) != 0) return nullptr;
  record_->forms.push_back(std::make_unique<FakeFormRecord>());
  record_->forms.back()->id = formId;
  forms_.push_back(std::make_unique<FormImpl>(record_->forms.back().get(), record_.get()));
  return forms_.back().get();
}

HostForm* FakeReportDocument::GetForm(const std::string& formId) {
  record_->calls.push_back("GetForm(" + formId + ")");
  for (const auto& form : forms_) {
    // Case is ignored here, unlike in FakeReportRecord::Form, so GetForm("ua2") finds a form added
    // as "UA2". The first match in adding order wins.
    if (SameTextIgnoringCase(form->Form(), formId)) return form.get();
  }
  return nullptr;
}

ReportImage* FakeReportDocument::AddImage(const std::string& frameId) {
  record_->calls.push_back("AddImage(" + frameId + ")");
  if (frameId.empty() || behaviour_.refusedFrames.count(frameId) != 0) return nullptr;
  for (std::size_t i = 0; i < record_->images.size(); ++i) {
    // Adding a frame again resets its record in place and returns a new handle with the same
    // index. Any earlier handle for that frame then writes into the reset record as well.
    if (record_->images[i].frame == frameId) {
      record_->images[i] = NewImage(frameId);
      images_.push_back(std::make_unique<ImageImpl>(record_, i));
      return images_.back().get();
    }
  }
  record_->images.push_back(NewImage(frameId));
  images_.push_back(std::make_unique<ImageImpl>(record_, record_->images.size() - 1));
  return images_.back().get();
}

bool FakeReportDocument::WriteReport(const std::string& path) {
  record_->calls.push_back("WriteReport(" + path + ")");
  // The flag is set anew on every call, so WriteFailure speaks only of the last write. A failed
  // write adds no path.
  writeFailed_ = !behaviour_.writeSucceeds;
  if (writeFailed_) return false;
  record_->writtenPaths.push_back(path);
  return true;
}

std::optional<Error> FakeReportDocument::WriteFailure() const {
  if (!writeFailed_) return std::nullopt;
  return Error(err::kDiskFull, "QorFile.DOCUMENT", behaviour_.writeFailure);
}

std::unique_ptr<FileSystemObject> FakeComponents::CreateFileSystem() {
  return CreateLocalFileSystem();
}

std::unique_ptr<Envelope> FakeComponents::CreateEnvelope(FileSystemObject& files) {
  return CreateRealComponents()->CreateEnvelope(files);
}

std::unique_ptr<WorkspaceLock> FakeComponents::CreateWorkspaceLock(const std::string& folder) {
  return CreateFileWorkspaceLock(folder);
}

std::unique_ptr<XmlDom> FakeComponents::CreateXmlDom() {
  creations.push_back("XMLDOM");
  // The creation is logged before the outcome is chosen, so attempts that give nullptr or throw
  // are logged too.
  if (xmlDomCreation == Creation::kGivesNothing) return nullptr;
  if (xmlDomCreation == Creation::kRaises) {
    throw Error(429, "FastXML.XMLDOM", "ActiveX component can't create object");
  }
  auto dom = std::make_unique<FakeXmlDom>(documents);
  lastXmlDom = dom.get();
  return dom;
}

std::unique_ptr<ReportDocument> FakeComponents::CreateReportDocument(FileSystemObject&) {
  creations.push_back("DOCUMENT");
  if (reportCreation == Creation::kGivesNothing) return nullptr;
  if (reportCreation == Creation::kRaises) {
    throw Error(429, "QorFile.DOCUMENT", "ActiveX component can't create object");
  }
  // Each creation makes a new record and replaces lastReport with it, so lastReport describes only
  // the latest document. The document keeps its own share of the record.
  lastReport = std::make_shared<FakeReportRecord>();
  return std::make_unique<FakeReportDocument>(lastReport, reportBehaviour);
}

}  // namespace ombrel::testing
