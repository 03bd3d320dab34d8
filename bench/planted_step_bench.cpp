#include "planted_step_bench.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "bench_workspace.h"
#include "envelope_moved_in.h"
#include "interleaved_timing.h"
#include "peak_memory.h"
#include "photo_envelope.h"
#include "planted_names.h"
#include "platform/posix/file_descriptor.h"
#include "platform/posix/folder_names.h"
#include "platform/posix/names_looked_at.h"
#include "platform/record/record_entry.h"
#include "platform/workspace/record_file_name.h"
#include "record_fixtures.h"
#include "scratch_folder.h"
#include "traced_order.h"

namespace ombrel::bench {

namespace fs = std::filesystem;

namespace {

constexpr double kMostSecondsMore = 2.0;
constexpr double kMostPeakMiB = 200e6 / (1 << 20);  // 200 MB
constexpr std::size_t kOrderPhotos = 17;
constexpr const char* kEnvelopeName = "PLANTED.ENV";

// The folder of the workspace's, open to everyone as its shared folders are,
// where another user's planted records name files of theirs.
constexpr const char* kNamedFolder = "Shared/";

std::string NamedFile(std::size_t i) { return "f" + std::to_string(i); }

struct Shape {
  std::string key;  // the shape's folder where it is kept
  std::string name;
  std::string folder;  // of the workspace's, where the names are planted
  Planted what = Planted::kFile;
  std::function<std::string(std::size_t)> planted;
  // What each planted file holds; empty files when not given.
  std::function<std::string(std::size_t)> held = nullptr;
  // Where the files each planted name names are planted, each holding a
  // byte ("" for none): named(i) for the name of the file planted(i) names.
  std::string namedFolder = "";
  std::function<std::string(std::size_t)> named = nullptr;
};

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A workspace whose XML folder holds the envelope of the order alone.
std::unique_ptr<BenchWorkspace> WorkspaceWith(const std::string& order) {
  auto workspace = std::make_unique<BenchWorkspace>(DiskBase());
  WritePhotoEnvelope(workspace->XmlFolder() + kEnvelopeName, order, {}, 0, workspace->XmlFolder());
  return workspace;
}

// One step; it must reach the report, and show no box (the log may tell
// what was planted).
void Step(BenchWorkspace& workspace) {
  const std::size_t boxes = workspace.ui().boxes.size();
  if (!workspace.RunEnvelopeStep(workspace.XmlFolder() + kEnvelopeName) || workspace.ui().boxes.size() != boxes) {
    throw std::runtime_error("the step wrote no report:\n" + workspace.Complaints());
  }
}

// One listing of folder, looking at no name.
void List(const std::string& folder) {
  const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  std::size_t listed = 0;
  if (!fd || !VisitFolderNames(fd.get(), [&](std::string_view) { ++listed; }) || listed == 0) {
    throw std::runtime_error("cannot list " + folder);
  }
}

// One look at each name of folder, as a step looks at the names it must
// tell apart.
void LookAtEach(const std::string& folder) {
  const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  std::size_t looked = 0;
  const auto any = [](std::string_view) { return true; };
  if (!fd || !VisitNamesLookedAt(fd.get(), any, [&](std::string_view, const struct stat* status) {
        if (status != nullptr) ++looked;
      }) ||
      looked == 0) {
    throw std::runtime_error("cannot look at the names of " + folder);
  }
}

}  // namespace

std::vector<Figure> PlantedStepBench::Figures(int repetitions, std::vector<std::string>& notes) {
  std::vector<Figure> figures;
  if (!CanActAsAnotherUser()) {
    notes.push_back("planted names beside a whole step: not measured, since only root can make another user's files");
    return figures;
  }
  const std::vector<std::string> photos = PhotoNames(kOrderPhotos);
  const std::string order = LearnFullOrders("1004", {}, photos, 2).main.text;
  const uid_t self = ::geteuid();
  const std::string count = Thousands(names_);
  std::vector<Shape> shapes = {
      {"records-claiming-self", count + " record names of another user's claiming this user's uid", "Kestrov/", Planted::kFile,
       [self](std::size_t i) { return RecordFileName(self, i + 1); }},
      {"records-of-another", count + " record names of another user's", "Kestrov/", Planted::kFile,
       [](std::size_t i) { return RecordFileName(kAnotherUser, i + 1); }},
      // Each names a file of theirs that anyone may read, of the size it
      // records, so that each record the window opens costs opening and
      // reading that file too; the CRC-32 recorded is not the file's, so
      // each file stays, and the shape with it.
      {"records-naming-files", count + " records of another user's, each naming a readable file of theirs", "Kestrov/",
       Planted::kFile, [](std::size_t i) { return RecordFileName(kAnotherUser, i + 1); },
       [](std::size_t i) { return EncodeRecord({RecordedFile{std::string(kNamedFolder) + NamedFile(i), 1, 0}}); },
       std::string("Kestrov/") + kNamedFolder, NamedFile},
      {"temporaries", count + " temporaries of another user's in the envelope's folder", "Kestrov/XML/", Planted::kFile,
       [](std::size_t i) { return ".ombrel-" + SixLetters(i); }},
      {"pending-folders", count + " pending folders of another user's in the envelope's folder", "Kestrov/XML/", Planted::kFolder,
       [](std::size_t i) { return ".ombrel-" + SixLetters(i); }},
      {"pictures", "the order's " + std::to_string(kOrderPhotos) + " photo names in other capitals among " + count +
           " names in Pix/",
       "Kestrov/Pix/", Planted::kFile, [](std::size_t i) { return "p" + std::to_string(i) + ".jpg"; }},
  };

  for (const std::string& key : only_) {
    if (std::none_of(shapes.begin(), shapes.end(), [&](const Shape& shape) { return shape.key == key; })) {
      throw std::invalid_argument("no planted shape is called \"" + key + "\"");
    }
  }
  if (!only_.empty()) {
    std::erase_if(shapes, [&](const Shape& shape) { return std::find(only_.begin(), only_.end(), shape.key) == only_.end(); });
  }

  std::unique_ptr<ScratchFolder> scratch;
  std::string kept = kept_;
  if (kept.empty()) {
    scratch = std::make_unique<ScratchFolder>(DiskBase());
    kept = scratch->path();
  }
  const std::unique_ptr<BenchWorkspace> empty = WorkspaceWith(order);
  Step(*empty);
  for (const Shape& shape : shapes) {
    // The shape's order program's folder, planted once, with the envelope
    // of the order in its XML folder.
    const std::string folder = kept + "/" + shape.key + "-" + std::to_string(names_);
    if (!fs::exists(folder + "/planted")) {
      fs::remove_all(folder);
      fs::create_directories(folder);
      const std::unique_ptr<BenchWorkspace> made = WorkspaceWith(order);
      PlantNames(made->File(shape.folder), names_, shape.planted, shape.what, shape.held);
      if (shape.named) {
        PlantNames(made->File(shape.namedFolder), names_, shape.named, Planted::kFile,
                   [](std::size_t) { return std::string("x"); });
      }
      if (shape.folder == "Kestrov/Pix/") {
        // Folders under the order's photo names in small letters: never a
        // photo, each found by its name in other letter case.
        PlantNames(made->File(shape.folder), photos.size(), [&](std::size_t i) { return Lower(photos[i]); },
                   Planted::kFolder);
      }
      fs::rename(made->File("Kestrov"), folder + "/Kestrov");
      std::ofstream(folder + "/planted") << order.size() << "\n";
    }
    // A workspace of its own, its order program's folder the planted one
    // while it lives.
    const std::unique_ptr<BenchWorkspace> planted = std::make_unique<BenchWorkspace>(DiskBase());
    fs::remove_all(planted->File("Kestrov"));
    const EnvelopeMovedIn moved(folder + "/Kestrov", planted->File(""));
    Step(*planted);

    const InterleavedTimes times =
        TimeInterleaved(repetitions, 1, Side{[&] { Step(*planted); }, {}}, Side{[&] { Step(*empty); }, {}});
    const double more = times.value.Median() - times.reference.Median();
    figures.push_back(Figure{"envelope step among " + shape.name, times.value.Median() * 1e3,
                             times.reference.Median() * 1e3, "ms", "<= +2 s", more <= kMostSecondsMore});
    notes.push_back("envelope step among " + shape.name + ": reference the same step in an empty workspace; " +
                    times.Spread(1e3, "ms"));

    const std::optional<PeakMemory> plantedPeak = MeasureInChild({"planted-step", planted->File("Kestrov")});
    const std::optional<PeakMemory> emptyPeak = MeasureInChild({"planted-step", empty->File("Kestrov")});
    if (plantedPeak && emptyPeak) {
      figures.push_back(Figure{"envelope step among " + shape.name + ", peak RSS", plantedPeak->peakMiB,
                               emptyPeak->peakMiB, "MiB", "< 200 MB", plantedPeak->peakMiB < kMostPeakMiB});
      notes.push_back("envelope step among " + shape.name +
                      ", peak RSS: whole child process, reference the empty workspace's step");
    } else {
      notes.push_back("envelope step among " + shape.name + ", peak RSS: a child process failed");
    }

    // The floor: what a step cannot do without, in the planted folder. A
    // step looks once at each planted name it must tell apart (records,
    // temporaries, pending folders), as the program looks, a batch at a
    // time on several threads; the picture folder it only lists.
    const std::string names = planted->File(shape.folder);
    const bool looked = shape.folder != "Kestrov/Pix/";
    const InterleavedTimes floor = TimeInterleaved(
        repetitions, 1, Side{[&] { looked ? LookAtEach(names) : List(names); }, {}}, Side{[&] { Step(*empty); }, {}});
    const std::string floorName = looked ? "one look at each name, as a step looks" : "one listing";
    figures.push_back(Figure{"  floor: " + floorName + " (information; reference the empty step)",
                             floor.value.Median() * 1e3, floor.reference.Median() * 1e3, "ms", "", std::nullopt});
    notes.push_back("floor of the step among " + shape.name + ": " + floorName + " of " + shape.folder + ", " +
                    floor.Spread(1e3, "ms"));
  }
  return figures;
}

int PlantedStepBench::RunChild(const std::vector<std::string>& args) {
  if (args.size() != 2 || args[0] != "planted-step") return 2;
  std::unique_ptr<BenchWorkspace> workspace;
  // The parent's order program's folder, planted names and envelope and
  // all, in place of the child's own. Declared after the workspace, so it
  // is moved back before the workspace's folder is removed.
  std::unique_ptr<EnvelopeMovedIn> moved;
  return ReportPeakOf(
      [&] {
        workspace = std::make_unique<BenchWorkspace>(DiskBase());
        fs::remove_all(workspace->File("Kestrov"));
        moved = std::make_unique<EnvelopeMovedIn>(args[1], workspace->File(""));
      },
      [&] { Step(*workspace); });
}

}  // namespace ombrel::bench
