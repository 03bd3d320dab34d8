// ombrel-bench: the envelope step, the translation, the tag lookup and the
// clearing of what dead steps recorded, each beside a reference measured in
// the same run; the figures close the output, one line each. scripts/bench
// builds it in Release and runs it.
//
//   ombrel-bench [--photos=N] [--large-photos=N] [--step-repetitions=N] [--repetitions=N]
//                [--record-repetitions=N] [--record-entries=N] [--planted-names=N]
//                [--planted-folder=DIR] [--planted-shapes=KEY,...] [--only=records|planted|step|alias]
//                [benchmark flags]
//
// --large-photos=0 leaves out the larger envelope's memory figures; any
// other count must be more than --photos. --only=records runs the
// record-clearing and planted-names figures alone, --only=planted the
// planted-names figures alone, --only=step the envelope step's alone (for
// a comparison of two builds, run in turn), --only=alias the step with the
// worst alias files alone; --record-entries
// scales down the records it makes as large as a step's may be (for a
// quicker run: the figures that matter are at the cap), --planted-names
// the 1,000,000 names of each planted shape. --planted-folder keeps the
// planted shapes of the whole-step figures in DIR, and finds them there in
// a later run, instead of planting them afresh and removing them;
// --planted-shapes runs only the shapes of those keys (the names of their
// folders there: records-naming-files, temporaries, ...).
//
// Each figure's value and reference are timed in alternation in the same run
// (the tag lookups, timed by Google Benchmark, one after the other).
//
// The fixtures are made at run time under $TMPDIR (the envelopes: N photos of
// 4 MiB, and the larger one for the memory figure; the folders of the record
// figures, some 170 MB at most) and /dev/shm (orders and reports of the CPU
// figures), and removed at the end.
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <exception>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "alias_file_bench.h"
#include "bench_workspace.h"
#include "figure_table.h"
#include "median_reporter.h"
#include "record_clearing_bench.h"
#include "photo_envelope.h"
#include "planted_names_bench.h"
#include "planted_step_bench.h"
#include "scaling_bench.h"
#include "scratch_folder.h"
#include "step_bench.h"
#include "tag_lookup_bench.h"
#include "traced_order.h"
#include "translation_bench.h"

namespace ombrel::bench {

namespace {

struct Options {
  std::size_t photos = 50;
  std::size_t largePhotos = 200;
  int stepRepetitions = 5;
  int repetitions = 9;  // of the CPU figures
  int recordRepetitions = 5;
  std::size_t recordEntries = 0;  // 0: as many as a step's record may hold
  std::size_t plantedNames = 1000000;
  std::string plantedFolder;  // "" to plant afresh each run
  std::vector<std::string> plantedShapes;  // empty for every shape
  std::string only;  // "" for every figure, "records", "planted", "step" or "alias" for those alone
};

// A count: digits only, so a typo or a negative number is told rather than
// read as 0 or as a huge count.
std::size_t CountOf(const std::string& flag, const char* text, std::size_t least) {
  const std::string digits = text;
  unsigned long long count = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      count > std::numeric_limits<int>::max()) {
    throw std::invalid_argument(flag + " takes a count, not \"" + digits + "\"");
  }
  if (count < least) throw std::invalid_argument(flag + " takes a count of at least " + std::to_string(least));
  return static_cast<std::size_t>(count);
}

// Takes this bench's own flags out of argv, leaving Google Benchmark's.
// std::invalid_argument for a value that makes no sense, before any fixture
// is made.
Options TakeOptions(int& argc, char** argv) {
  Options options;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&](const std::string& flag) -> const char* {
      return arg.rfind(flag + "=", 0) == 0 ? argv[i] + flag.size() + 1 : nullptr;
    };
    if (const char* v = value("--photos")) {
      options.photos = CountOf("--photos", v, 0);
    } else if (const char* v = value("--large-photos")) {
      options.largePhotos = CountOf("--large-photos", v, 0);
    } else if (const char* v = value("--step-repetitions")) {
      options.stepRepetitions = static_cast<int>(CountOf("--step-repetitions", v, 1));
    } else if (const char* v = value("--repetitions")) {
      options.repetitions = static_cast<int>(CountOf("--repetitions", v, 1));
    } else if (const char* v = value("--record-repetitions")) {
      options.recordRepetitions = static_cast<int>(CountOf("--record-repetitions", v, 1));
    } else if (const char* v = value("--record-entries")) {
      options.recordEntries = CountOf("--record-entries", v, 0);
    } else if (const char* v = value("--planted-names")) {
      options.plantedNames = CountOf("--planted-names", v, 1);
    } else if (const char* v = value("--planted-folder")) {
      options.plantedFolder = v;
    } else if (const char* v = value("--planted-shapes")) {
      for (std::string_view keys = v; !keys.empty();) {
        const std::size_t comma = keys.find(',');
        options.plantedShapes.emplace_back(keys.substr(0, comma));
        keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
      }
    } else if (const char* v = value("--only")) {
      options.only = v;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  // The larger envelope's report carries the timed one's photos, as many as
  // the order names; one with no more photos than the timed one measures
  // nothing more, and one with fewer lacks photos the order names.
  if (options.largePhotos != 0 && options.largePhotos <= options.photos) {
    throw std::invalid_argument("--large-photos (" + std::to_string(options.largePhotos) +
                     ") must be more than --photos (" + std::to_string(options.photos) +
                     "), or 0 for no larger envelope");
  }
  if (!options.only.empty() && options.only != "records" && options.only != "planted" && options.only != "step" &&
      options.only != "alias") {
    throw std::invalid_argument("--only takes \"records\", \"planted\", \"step\" or \"alias\"");
  }
  return options;
}

double FreeGiB(const std::string& folder) {
  struct statvfs status {};
  if (::statvfs(folder.c_str(), &status) != 0) return 0;
  return static_cast<double>(status.f_bavail) * static_cast<double>(status.f_frsize) / (1 << 30);
}

// The large envelope needs room for itself and its extracted photos at once,
// beside the timed envelope and its extraction, the report and a margin.
std::size_t LargePhotosThatFit(const Options& options, std::vector<std::string>& notes) {
  const double photoGiB = static_cast<double>(StepBench::kPhotoSize) / (1 << 30);
  const double free = FreeGiB(DiskBase());
  const double fixed = 3 * static_cast<double>(options.photos) * photoGiB + 1.0;
  std::size_t fit = options.largePhotos;
  while (fit > 0 && fixed + 2.2 * static_cast<double>(fit) * photoGiB > free) fit -= std::min<std::size_t>(fit, 10);
  if (fit != options.largePhotos) {
    notes.push_back("only " + std::to_string(static_cast<int>(free)) + " GiB free under " + DiskBase() +
                    ": the larger envelope has " + std::to_string(fit) + " photos instead of " +
                    std::to_string(options.largePhotos));
  }
  if (fit != options.largePhotos && fit <= options.photos) {
    notes.push_back("no larger envelope: the room left would hold no more photos than the timed one's");
  }
  return fit > options.photos ? fit : 0;
}

std::vector<std::string> Tags(const TracedOrder& order) {
  std::vector<std::string> tags;
  for (const auto& [tag, value] : order.values.values()) tags.push_back(tag);
  return tags;
}

// The step, the translations and the tag lookups.
std::vector<Figure> ProgramFigures(const Options& options, std::vector<std::string>& notes) {
  const std::size_t largePhotos = LargePhotosThatFit(options, notes);

  // The orders, learnt from the translators before the timed program starts.
  const std::string mainForm = "1004";
  const std::vector<std::string> supplements = SupplementalFormNumbers();
  FullOrders stepOrder = LearnFullOrders(mainForm, {}, PhotoNames(options.photos), 2);
  FullOrders alone = LearnFullOrders(mainForm, {}, {}, 2);
  FullOrders withSupplements = LearnFullOrders(mainForm, supplements, {}, 2);

  BenchWorkspace workspace(DiskBase());
  const std::string photoOrderText = stepOrder.main.text;
  StepBench step(workspace, std::move(stepOrder), options.photos, largePhotos);
  const std::string aloneText = alone.main.text;
  const std::vector<std::string> aloneTags = Tags(alone.main);
  TranslationBench translation("Translate 1004, 9 comparables", std::move(alone), workspace);
  TranslationBench supplemented("Translate 1004 + supplemental forms", std::move(withSupplements), workspace);
  ScalingBench scaling(workspace, aloneText, photoOrderText, options.photos);
  TagLookupBench tags(aloneText, aloneTags);

  tags.Register();
  MedianReporter reporter(::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                  : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::vector<Figure> figures;
  for (auto part : {step.Figures(options.stepRepetitions, notes), translation.Figures(options.repetitions, notes),
                    supplemented.Figures(options.repetitions, notes), scaling.Figures(options.repetitions, notes),
                    tags.Figures(reporter, notes)}) {
    figures.insert(figures.end(), part.begin(), part.end());
  }
  return figures;
}

// The envelope step's figures alone.
std::vector<Figure> StepFigures(const Options& options, std::vector<std::string>& notes) {
  const std::size_t largePhotos = LargePhotosThatFit(options, notes);
  FullOrders stepOrder = LearnFullOrders("1004", {}, PhotoNames(options.photos), 2);
  BenchWorkspace workspace(DiskBase());
  StepBench step(workspace, std::move(stepOrder), options.photos, largePhotos);
  return step.Figures(options.stepRepetitions, notes);
}

int Run(int argc, char** argv) {
  Options options;
  try {
    options = TakeOptions(argc, argv);
  } catch (const std::invalid_argument& error) {
    std::cerr << "ombrel-bench: " << error.what() << "\n";
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  std::vector<std::string> notes;
  std::vector<Figure> figures;
  if (options.only == "step") {
    figures = StepFigures(options, notes);
    PrintFigures(figures, notes, std::cout);
    return 0;
  }
  if (options.only == "alias") {
    figures = AliasFileBench().Figures(options.stepRepetitions, notes);
    PrintFigures(figures, notes, std::cout);
    return 0;
  }
  if (options.only.empty()) {
    figures = ProgramFigures(options, notes);
    const std::vector<Figure> aliases = AliasFileBench().Figures(options.stepRepetitions, notes);
    figures.insert(figures.end(), aliases.begin(), aliases.end());
  }
  if (options.only != "planted") {
    RecordClearingBench records(DiskBase());
    const std::vector<Figure> cleared = records.Figures(options.recordRepetitions, options.recordEntries, notes);
    figures.insert(figures.end(), cleared.begin(), cleared.end());
    const std::vector<Figure> planted =
        PlantedNamesBench(DiskBase()).Figures(options.recordRepetitions, notes, options.plantedNames);
    figures.insert(figures.end(), planted.begin(), planted.end());
  }
  const std::vector<Figure> steps =
      PlantedStepBench(options.plantedNames, options.plantedFolder, options.plantedShapes)
          .Figures(options.recordRepetitions, notes);
  figures.insert(figures.end(), steps.begin(), steps.end());
  PrintFigures(figures, notes, std::cout);
  benchmark::Shutdown();
  return 0;
}

}  // namespace

}  // namespace ombrel::bench

int main(int argc, char** argv) {
  try {
    if (argc >= 3 && std::string(argv[1]) == "--peak-child") {
      const std::vector<std::string> args(argv + 2, argv + argc);
      if (args[0] == "step" || args[0] == "reference") return ombrel::bench::StepBench::RunChild(args);
      if (args[0] == "records") return ombrel::bench::RecordClearingBench::RunChild(args);
      if (args[0] == "planted-step") return ombrel::bench::PlantedStepBench::RunChild(args);
      if (args[0] == "alias-step") return ombrel::bench::AliasFileBench::RunChild(args);
      return ombrel::bench::ScalingBench::RunChild(args);
    }
    return ombrel::bench::Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "ombrel-bench: " << error.what() << "\n";
    return 1;
  }
}
