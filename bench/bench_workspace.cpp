/*
 * Lays out a scratch folder the way an installed program expects and starts the program in it, so
 * a bench can drive envelope steps and read back what went wrong. The constructor writes the
 * settings, a stub vendor executable, the demo alias file and empty folders before making Main,
 * whose engine factory sets translated_. RunEnvelopeStep clears that flag, hands the envelope path
 * to the UI stub as its open answer and clicks Open. Complaints gathers boxes, Save dialogs and
 * log lines, and the destructor unloads the form.
 */
#include "bench_workspace.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "preset_report_engine.h"
#include "text_file.h"

namespace ombrel::bench {

// Read from the source tree at run time; each workspace's global.ali starts as a copy of it.
std::string DemoAliasPath() { return std::string(OMBREL_SOURCE_DIR) + "/tools/demo/global.ali"; }

// With no components given, the real ones are used. A failed Form_Load or a wrong Pix folder
// throws with the complaints, so a bad layout shows here rather than inside a timed step.
BenchWorkspace::BenchWorkspace(const std::string& base, std::unique_ptr<ComponentFactory> components)
    : folder_(base), components_(components ? std::move(components) : CreateRealComponents()) {
  namespace fs = std::filesystem;
  const std::string kestrov = folder_.File("Kestrov/Kestrov.exe");
  WriteText(folder_.File("settings/QOR.INI"), "[Directories]\nDataDir=" + folder_.File("Corvana") +
                                                  "\n[Vendor]\nKESTR=" + kestrov + "\n");
  WriteText(kestrov, "");
  fs::create_directories(folder_.File("Kestrov/Alias"));
  // With default options copy_file throws when the target already exists.
  fs::copy_file(DemoAliasPath(), folder_.File("Kestrov/Alias/global.ali"));
  for (const char* name : {"Kestrov/Pix", "Kestrov/XML", "Corvana/DATA", "bin"}) {
    fs::create_directories(folder_.File(name));
  }
  ::setenv("WINDIR", folder_.File("settings").c_str(), 1);

  MainServices services;
  services.ui = &ui_;
  services.components = components_.get();
  services.executablePath = folder_.File("bin/Ombrel");
  services.createLogger = [](const EngineServices& reporter) {
    return std::make_unique<Logger>(reporter, CreateSystemClock(), CreateLocalFileSystem());
  };
  // Captures this: the engine writes to ReportPath() and sets translated_, so the workspace must
  // outlive every engine main_ makes.
  services.createEngine = [this](const EngineServices& engineServices) {
    return std::make_unique<PresetReportEngine>(engineServices, catalogue_, targetFormDialog_,
                                                ReportPath(), &translated_);
  };
  main_ = std::make_unique<Main>(std::move(services));
  if (!main_->Form_Load() || main_->Services().pixFolder != PixFolder()) {
    throw std::runtime_error("the program did not start in " + folder_.path() + ": " + Complaints());
  }
}

BenchWorkspace::~BenchWorkspace() { main_->Form_Unload(); }

bool BenchWorkspace::RunEnvelopeStep(const std::string& envelopePath) {
  // Cleared first, so a step that never reaches the engine returns false rather than an earlier
  // step's true.
  translated_ = false;
  ui_.openAnswer = envelopePath;
  main_->Open_Click();
  return translated_;
}

std::string BenchWorkspace::Complaints() const {
  std::string out;
  for (const std::string& box : ui_.boxes) out += "[box] " + box + "\n";
  if (ui_.saveDialogs > 0) out += "[a Save dialog was shown]\n";
  // The start-up's "->" line opens every run's log; anything else counts.
  std::istringstream log(ReadText(LogPath()));
  for (std::string line; std::getline(log, line);) {
    // CRLF lines are trimmed so the "->" test sees the line's real end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "->") == 0) continue;
    out += "[log] " + line + "\n";
  }
  return out;
}

}  // namespace ombrel::bench
