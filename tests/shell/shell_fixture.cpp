/*
 * Wraps the real component factory so a test can make file-system, envelope and workspace-lock
 * creation return nothing or raise, substitute envelopes or locks, and hook report creation, image
 * adds and lock taking. Small forwarding wrappers call the test's function around the real call.
 * ShellTest lays out the temporary folders and settings. Its MainServices route logger, engine,
 * registry and program starts back to the fixture's fields, so tests set those fields before
 * building a Main.
 */
#include "shell_fixture.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/errors/error.h"

namespace ombrel::testing {

namespace fs = std::filesystem;

namespace {

// The real report, calling the test's function before each frame is added.
class ReportWithImageHook : public ReportDocument {
 public:
  ReportWithImageHook(std::unique_ptr<ReportDocument> real, std::function<void()> onAddImage)
      : real_(std::move(real)), onAddImage_(std::move(onAddImage)) {}
  void SetSkeleton(const std::string& skeleton) override { real_->SetSkeleton(skeleton); }
  HostForm* AddForm(const std::string& formId) override { return real_->AddForm(formId); }
  HostForm* GetForm(const std::string& formId) override { return real_->GetForm(formId); }
  // The hook runs before the real AddImage, so anything it changes is in place before the real
  // report attaches the frame.
  ReportImage* AddImage(const std::string& frameId) override {
    onAddImage_();
    return real_->AddImage(frameId);
  }
  bool WriteReport(const std::string& path) override { return real_->WriteReport(path); }
  std::optional<Error> WriteFailure() const override { return real_->WriteFailure(); }

 private:
  std::unique_ptr<ReportDocument> real_;
  std::function<void()> onAddImage_;
};

// The real lock, calling the test's function once it is taken.
class LockWithTakenHook : public ForwardingWorkspaceLock {
 public:
  LockWithTakenHook(std::unique_ptr<WorkspaceLock> real, std::function<void()> onTaken)
      : ForwardingWorkspaceLock(std::move(real)), onTaken_(std::move(onTaken)) {}
  WorkspaceLockResult TryTake() override {
    // Only a kTaken result fires the hook, and only after the real lock was taken; any other
    // result is returned untouched.
    const WorkspaceLockResult result = ForwardingWorkspaceLock::TryTake();
    if (result == WorkspaceLockResult::kTaken) onTaken_();
    return result;
  }

 private:
  std::function<void()> onTaken_;
};

}  // namespace

std::unique_ptr<FileSystemObject> ShellComponents::CreateFileSystem() {
  // kGivesNothing yields null and kRaises throws the 429 error, both before the real factory is
  // reached; only kSucceeds falls through to it.
  switch (fileSystemCreation) {
    case Creation::kGivesNothing: return nullptr;
    case Creation::kRaises:
      throw Error(429, "Ombrel", "ActiveX component can't create object");
    case Creation::kSucceeds: break;
  }
  return real_->CreateFileSystem();
}

std::unique_ptr<Envelope> ShellComponents::CreateEnvelope(FileSystemObject& files) {
  switch (envelopeCreation) {
    case Creation::kGivesNothing: return nullptr;
    case Creation::kRaises:
      throw Error(429, "Ombrel", "ActiveX component can't create object");
    case Creation::kSucceeds: break;
  }
  // The override is consulted only when creation succeeds, so kGivesNothing and kRaises still take
  // precedence over it.
  if (envelopeOverride) return envelopeOverride(files);
  return real_->CreateEnvelope(files);
}

std::unique_ptr<ReportDocument> ShellComponents::CreateReportDocument(FileSystemObject& files) {
  if (onReportDocument) onReportDocument();
  std::unique_ptr<ReportDocument> real = real_->CreateReportDocument(files);
  // No wrapper is made without a hook, and a null from the real factory is returned as null rather
  // than wrapped.
  if (!onAddImage || !real) return real;
  return std::make_unique<ReportWithImageHook>(std::move(real), onAddImage);
}

std::unique_ptr<WorkspaceLock> ShellComponents::CreateWorkspaceLock(const std::string& folder) {
  switch (workspaceLockCreation) {
    case Creation::kGivesNothing: return nullptr;
    case Creation::kRaises:
      throw Error(429, "Ombrel", "ActiveX component can't create object");
    case Creation::kSucceeds: break;
  }
  std::unique_ptr<WorkspaceLock> real = real_->CreateWorkspaceLock(folder);
  // An override replaces the taken hook: when both are set, onWorkspaceLockTaken is not applied.
  // The override receives whatever the real factory gave, including null.
  if (workspaceLockOverride) return workspaceLockOverride(std::move(real));
  if (!onWorkspaceLockTaken || !real) return real;
  return std::make_unique<LockWithTakenHook>(std::move(real), onWorkspaceLockTaken);
}

// These paths come from dirs, so dirs must stay declared before the strings; windir_ points WINDIR
// at the settings folder.
ShellTest::ShellTest()
    : settingsDir(dirs.File("settings")),
      dataDir(dirs.File("corvana")),
      kestrovDir(dirs.File("kestrov")),
      kestrovExe(dirs.File("kestrov/Kestrov.exe")),
      binDir(dirs.File("bin")),
      windir_("WINDIR", dirs.File("settings")) {
  for (const std::string& folder :
       {settingsDir, dataDir + "/DATA", kestrovDir + "/Alias", kestrovDir + "/Pix",
        kestrovDir + "/XML", binDir}) {
    fs::create_directories(folder);
  }
  // An empty Kestrov.exe makes the KESTR path written next name an existing file.
  dirs.Write("kestrov/Kestrov.exe", "");
  WriteSettings(dataDir, kestrovExe);
}

ShellTest::~ShellTest() {
  // Unloads only a Main made by StartedMain.
  if (main_) main_->Form_Unload();
}

void ShellTest::WriteSettings(const std::optional<std::string>& dataDirValue,
                              const std::optional<std::string>& kestr) {
  // Both section headers are always written, with CRLF endings; a nullopt value drops only its
  // key, so WriteSettings(nullopt, x) gives [Directories], [Vendor], KESTR=x.
  std::string text = "[Directories]\r\n";
  if (dataDirValue) text += "DataDir=" + *dataDirValue + "\r\n";
  text += "[Vendor]\r\n";
  if (kestr) text += "KESTR=" + *kestr + "\r\n";
  dirs.Write("settings/QOR.INI", text);
}

MainServices ShellTest::Services() {
  MainServices services;
  services.ui = &ui;
  services.components = &components;
  services.executablePath = binDir + "/Ombrel";
  services.createLogger = [this](const EngineServices& reporter) -> std::unique_ptr<Logger> {
    // loggerCreated is read when Main asks for a logger, not when Services() is called, so a test
    // may clear it afterwards.
    if (!loggerCreated) return nullptr;
    return std::make_unique<Logger>(reporter, std::make_unique<PinnedClock>(now), CreateLocalFileSystem());
  };
  services.createEngine = [this](const EngineServices& engineServices) -> std::unique_ptr<XmlEngine> {
    return std::make_unique<ObservingEngine>(engineServices, &translations, onTranslate);
  };
  services.openRegistry = [this] { return std::make_unique<Registry>(settingsDir); };
  services.startProgram = [this](const std::string& path) { startedPrograms.push_back(path); };
  return services;
}

Main& ShellTest::StartedMain() {
  main_ = std::make_unique<Main>(Services());
  EXPECT_TRUE(main_->Form_Load());
  EXPECT_TRUE(ui.boxes.empty());
  return *main_;
}

std::vector<std::string> ShellTest::LogTexts() const {
  std::vector<std::string> texts;
  const std::string log = Log();
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find("\r\n", start);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    // Drops the first 26 characters, the 25-character date field and its blank; a line of 26
    // characters or fewer is kept whole, and a final CRLF adds no empty line.
    texts.push_back(line.size() > 26 ? line.substr(26) : line);
    start = end + 2;
  }
  return texts;
}

}  // namespace ombrel::testing
