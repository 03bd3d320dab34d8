/*
 * Hands out the real outside components, each creation making a new object through its concrete
 * type: local files, ZIP envelopes, pugixml documents, .RPT reports and a file-based workspace
 * lock.
 */
#include "platform/components.h"

#include "platform/envelope/zip_envelope.h"
#include "platform/report/rpt_document.h"
#include "platform/xml/pugi_xml_dom.h"

namespace ombrel {

namespace {

class RealComponents : public ComponentFactory {
 public:
  std::unique_ptr<FileSystemObject> CreateFileSystem() override { return CreateLocalFileSystem(); }
  // The envelope and the report keep using files after creation, so the caller must keep that file
  // system alive as long as they are used.
  std::unique_ptr<Envelope> CreateEnvelope(FileSystemObject& files) override {
    return std::make_unique<ZipEnvelope>(files);
  }
  std::unique_ptr<XmlDom> CreateXmlDom() override { return std::make_unique<PugiXmlDom>(); }
  std::unique_ptr<ReportDocument> CreateReportDocument(FileSystemObject& files) override {
    return std::make_unique<RptDocument>(files);
  }
  std::unique_ptr<WorkspaceLock> CreateWorkspaceLock(const std::string& folder) override {
    return CreateFileWorkspaceLock(folder);
  }
};

}  // namespace

std::unique_ptr<ComponentFactory> CreateRealComponents() { return std::make_unique<RealComponents>(); }

}  // namespace ombrel
