/*
 * Times the envelope step on a photo envelope against a libzip reference that extracts it and
 * writes the same report, and measures both sides' peak memory in child processes. The constructor
 * builds the envelope in the workspace's XML folder, runs one step that must write a report
 * carrying every photo the order names, and keeps that report's XML so the reference writes the
 * same. Figures times the two sides in alternation, each after a sync, then adds memory figures
 * for the timed envelope and, when asked, a larger one built on disk. RunChild answers the child
 * arguments that ReferenceArgs lays out.
 */
#include "step_bench.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "envelope_moved_in.h"
#include "interleaved_timing.h"
#include "libzip_reference.h"
#include "peak_memory.h"
#include "photo_envelope.h"
#include "physical_limit_reference.h"
#include "support/report_reader.h"

namespace ombrel::bench {

namespace {

// The step passes when its median is at most 1.2 times the reference's.
constexpr double kTimeTarget = 1.2;
// Peak RSS target for the whole step child, compared with its peak, not its growth.
constexpr double kMemoryTargetMiB = 50;

// Example: Count(3, "photos") gives "3 photos".
std::string Count(std::size_t n, const char* what) { return std::to_string(n) + " " + what; }

}  // namespace

StepBench::StepBench(BenchWorkspace& workspace, FullOrders order, std::size_t photos,
                     std::size_t largePhotos)
    : order_(std::move(order)),
      photos_(photos),
      largePhotos_(largePhotos),
      carried_(std::min(photos, order_.main.photoTags.size())),
      workspace_(workspace) {
  // The larger envelope's report carries the timed one's photos: the order
  // names no more. With fewer photos it would lack some the order names.
  if (largePhotos_ != 0 && largePhotos_ <= photos_) {
    throw std::invalid_argument("the larger envelope's " + Count(largePhotos_, "photos") +
                                " are not more than the timed envelope's " + std::to_string(photos_));
  }
  // The envelope sits in the order program's XML folder, where the step
  // extracts it, as a user's would.
  envelope_ = workspace_.XmlFolder() + "BENCH.ENV";
  entries_ = WritePhotoEnvelope(envelope_, order_.main.text, PhotoNames(photos_), kPhotoSize,
                                workspace_.XmlFolder());
  referenceFolder_ = workspace_.File("reference/");
  std::filesystem::create_directories(referenceFolder_);

  // One step before any timing: it must write the report with every photo
  // the order names, and show or log nothing.
  if (!workspace_.RunEnvelopeStep(envelope_) || !workspace_.Complaints().empty()) {
    throw std::runtime_error("the envelope step did not write its report:\n" + workspace_.Complaints());
  }
  const std::optional<testing::WrittenReport> report = testing::ReadReport(workspace_.ReportPath());
  // This check makes the report's photo count match what ReferenceOnce and ReferenceArgs hand the
  // reference.
  if (!report || report->images.size() != carried_) {
    throw std::runtime_error("the step's report does not carry the " + std::to_string(carried_) +
                             " photos the order names");
  }
  reportXml_ = ReportXmlOf(workspace_.ReportPath());
  reportXmlPath_ = workspace_.File("REPORT.XML");
  // A file copy of the report XML for reference children, which take it by path as args[4].
  std::ofstream(reportXmlPath_, std::ios::binary) << reportXml_;
}

void StepBench::StepOnce() {
  if (!workspace_.RunEnvelopeStep(envelope_)) throw std::runtime_error("the step wrote no report");
}

void StepBench::ReferenceOnce() {
  // The first carried_ entry names, the photos the reference's report holds, as the step's report
  // holds them.
  const std::vector<std::string> carried(entries_.begin(), entries_.begin() + static_cast<long>(carried_));
  RunLibzipReference(envelope_, referenceFolder_, carried, workspace_.DataFolder() + "REFERENCE.ZIP", reportXml_);
}

std::vector<std::string> StepBench::ReferenceArgs(const std::string& envelope,
                                                  const std::vector<std::string>& entries) const {
  // The layout RunChild reads back: args[1] the envelope, [2] the reference folder, [3]
  // REFERENCE.ZIP's path, [4] the report XML's path, then the carried entry names from index 5.
  std::vector<std::string> args{"reference", envelope, referenceFolder_,
                                workspace_.DataFolder() + "REFERENCE.ZIP", reportXmlPath_};
  // The report carries the first carried_ photos of any envelope made here.
  if (entries.size() < carried_) {
    throw std::invalid_argument(envelope + " has " + Count(entries.size(), "photos") + ", fewer than the " +
                                std::to_string(carried_) + " its report carries");
  }
  args.insert(args.end(), entries.begin(), entries.begin() + static_cast<long>(carried_));
  return args;
}

std::vector<Figure> StepBench::Figures(int repetitions, std::vector<std::string>& notes) {
  std::vector<Figure> figures;
  // Each timed run, step or reference, starts after a sync, so neither pays for the other's
  // unwritten data.
  const auto sync = [] { ::sync(); };
  const InterleavedTimes times =
      TimeInterleaved(repetitions, 1, Side{[this] { StepOnce(); }, sync}, Side{[this] { ReferenceOnce(); }, sync});
  const double step = times.value.Median();
  const double reference = times.reference.Median();
  figures.push_back(Figure{"envelope step, " + Count(photos_, "photos x 4 MiB"), step * 1e3, reference * 1e3,
                           "ms", "<= 1.2x", step <= kTimeTarget * reference});
  notes.push_back("envelope step: " + Count(photos_, "incompressible 4 MiB photos") +
                  " (stored) + the full 1004 order; the report carries the " +
                  Count(carried_, "photos") + " the form has frames for, the other " +
                  std::to_string(photos_ - carried_) +
                  " are extracted, moved and deleted. Reference: libzip extracts every entry, "
                  "writes the same report (REPORT.XML deflated at level 1, those " + Count(carried_, "photos") +
                  " stored), flushes it and its folder to disk (fsync) as the step does, and the "
                  "extracted files are deleted. Medians; " + times.Spread(1e3, "ms") +
                  ", each after a sync.");

  AddMemoryFigures(photos_, figures, notes);
  // The larger envelope is measured only when one was asked for.
  if (largePhotos_ > 0) AddMemoryFigures(largePhotos_, figures, notes);
  return figures;
}

void StepBench::AddMemoryFigures(std::size_t photos, std::vector<Figure>& figures,
                                 std::vector<std::string>& notes) {
  std::string envelope = envelope_;
  std::vector<std::string> entries = entries_;
  std::unique_ptr<ScratchFolder> scratch;
  // Any other count builds its own envelope in a scratch folder on disk; ReferenceArgs then throws
  // if it holds fewer photos than carried_.
  if (photos != photos_) {
    scratch = std::make_unique<ScratchFolder>(DiskBase());
    envelope = scratch->File("LARGE.ENV");
    entries = WritePhotoEnvelope(envelope, order_.main.text, PhotoNames(photos), kPhotoSize,
                                 scratch->path() + "/");
  }
  const std::optional<PeakMemory> step = MeasureInChild({"step", envelope});
  const std::optional<PeakMemory> reference = MeasureInChild(ReferenceArgs(envelope, entries));
  // Either child failing gives a note and no figure.
  if (!step || !reference) {
    notes.push_back("peak memory with " + Count(photos, "photos") + ": a child process failed");
    return;
  }
  figures.push_back(Figure{"envelope step peak RSS, " + Count(photos, "photos"), step->peakMiB,
                           reference->peakMiB, "MiB", "< 50 MiB", step->peakMiB < kMemoryTargetMiB});
  notes.push_back("peak RSS with " + Count(photos, "photos") + ": whole child process, baseline " +
                  std::to_string(static_cast<int>(step->baselineMiB + 0.5)) +
                  " MiB before the step (" +
                  std::to_string(static_cast<int>(reference->baselineMiB + 0.5)) +
                  " MiB before the reference)");
}

int StepBench::RunChild(const std::vector<std::string>& args) {
  std::unique_ptr<BenchWorkspace> workspace;
  // The child's program is not the parent's: it steps on the envelope from
  // its own XML folder, as a user's step and the timed one are. Declared
  // after the workspace, so the envelope is moved back before the
  // workspace's folder is removed.
  std::unique_ptr<EnvelopeMovedIn> envelope;
  if (args.size() == 2 && args[0] == "step") {
    // The workspace and the moved-in envelope are made in the first callable; the step, which must
    // also log nothing, runs in the second.
    return ReportPeakOf(
        [&] {
          workspace = std::make_unique<BenchWorkspace>(DiskBase());
          envelope = std::make_unique<EnvelopeMovedIn>(args[1], workspace->XmlFolder());
        },
        [&] {
          if (!workspace->RunEnvelopeStep(envelope->path()) || !workspace->Complaints().empty()) {
            throw std::runtime_error("the step failed:\n" + workspace->Complaints());
          }
        });
  }
  if (args.size() >= 5 && args[0] == "reference") {
    // Every argument after the fifth is a carried entry name, as ReferenceArgs lays them out.
    const std::vector<std::string> carried(args.begin() + 5, args.end());
    std::string reportXml;
    return ReportPeakOf(
        [&] {
          // The report XML is read in the first callable, before the reference runs in the second.
          std::ifstream in(args[4], std::ios::binary);
          reportXml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        },
        [&] { RunLibzipReference(args[1], args[2], carried, args[3], reportXml); });
  }
  // 2 answers arguments that neither mode accepts.
  return 2;
}

}  // namespace ombrel::bench
