/*
 * Times the engine's translation of a learned order and its supplements against a physical-limit
 * reference working on the same files, and against parsing the order texts with pugixml, the two
 * sides of each comparison run in alternating batches. The constructor writes the main order and
 * the supplements under the memory base, lists the supplements as envelope files, translates once
 * and reads the report back before building the reference. Figures returns the ratio figure, held
 * to the 3x target, and an information-only parse figure, and adds notes on sizes, tag coverage
 * and spread.
 */
#include "translation_bench.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <pugixml.hpp>

#include "interleaved_timing.h"
#include "support/report_reader.h"
#include "text_file.h"
#include "translate_call.h"

namespace ombrel::bench {

namespace {

// A translation on any machine of this kind stays within this many times
// its physical limit; it measures 2.3x to 2.7x.
constexpr double kTarget = 3.0;
// Calls per timed sample on each side.
constexpr int kBatch = 20;

}  // namespace

TranslationBench::TranslationBench(std::string name, FullOrders orders, BenchWorkspace& workspace)
    : name_(std::move(name)), orders_(std::move(orders)), workspace_(workspace), folder_(MemoryBase()) {
  mainPath_ = folder_.File("order.xml");
  WriteText(mainPath_, orders_.main.text);
  texts_.push_back(orders_.main.text);
  // The main order comes first in paths, ahead of the supplements, in the order they were written.
  std::vector<std::string> paths{mainPath_};
  for (std::size_t i = 0; i < orders_.supplements.size(); ++i) {
    FileRecord record;
    record.Classification = FileRecord::kSupplementalOrder;
    record.Name = folder_.File("supplement-" + std::to_string(i + 1) + ".xml");
    record.Description = "OADI-SUP/XML";
    WriteText(record.Name, orders_.supplements[i].text);
    supplements_.push_back(record);
    texts_.push_back(orders_.supplements[i].text);
    paths.push_back(record.Name);
  }
  report_ = folder_.File("BENCH.RPT");
  // One translation before any timing checks the order set works and leaves a report at report_,
  // whose path the reference is given.
  if (!TranslateOnce()) throw std::runtime_error(name_ + ": Translate wrote no report");
  if (!testing::ReadReport(report_)) throw std::runtime_error(name_ + ": the report cannot be read back");
  // The reference writes into its own folder, so it never overwrites the report the translation
  // wrote.
  std::filesystem::create_directories(folder_.File("reference"));
  reference_ = std::make_unique<PhysicalLimitReference>(paths, report_, folder_.File("reference/BENCH.RPT"));
}

bool TranslationBench::TranslateOnce() const { return TranslateOrder(workspace_, mainPath_, report_, supplements_); }

std::vector<Figure> TranslationBench::Figures(int repetitions, std::vector<std::string>& notes) const {
  const Side translate{[this] {
                         // A failed translation throws instead of being timed as a quick call.
                         if (!TranslateOnce()) throw std::runtime_error(name_ + ": Translate wrote no report");
                       },
                       {}};
  const InterleavedTimes limit =
      TimeInterleaved(repetitions, kBatch, translate, Side{[this] { reference_->Run(); }, {}});
  const InterleavedTimes parse = TimeInterleaved(repetitions, kBatch, translate, Side{[this] {
                                                   // Parses every order text, main and supplements
                                                   // alike, and keeps nothing.
                                                   for (const std::string& text : texts_) {
                                                     pugi::xml_document document;
                                                     if (!document.load_buffer(text.data(), text.size())) {
                                                       throw std::runtime_error("the order does not parse");
                                                     }
                                                   }
                                                 },
                                                                                 {}});

  std::size_t bytes = 0;
  std::size_t values = 0;
  for (const std::string& text : texts_) bytes += text.size();
  // Counts the tag values stored across all documents, not the values the translation used.
  values += orders_.main.values.values().size();
  std::string forms = orders_.main.formNumber;
  for (const TracedOrder& supplement : orders_.supplements) {
    values += supplement.values.values().size();
    forms += " + " + supplement.formNumber;
  }
  std::string note = name_ + ": forms " + forms + "; orders and report under " + MemoryBase() + "; " +
                     std::to_string(texts_.size()) + " order text(s), " + std::to_string(bytes / 1024) +
                     " KiB, " + std::to_string(values) + " tag values; REPORT.XML " +
                     std::to_string(reference_->ReportXmlSize() / 1024) + " KiB; a translation asks " +
                     std::to_string(orders_.coverage.asked) + " distinct tags, " +
                     std::to_string(orders_.coverage.empty.size()) + " of them without value, " +
                     std::to_string(orders_.coverage.emptyPhotoTags) + " photo tags left out";
  // At most the first 8 empty tags are named: with 10 empty tags, 8 are listed and the list ends
  // ", ...)".
  for (std::size_t i = 0; i < orders_.coverage.empty.size() && i < 8; ++i) {
    note += (i == 0 ? " (" : ", ") + orders_.coverage.empty[i];
  }
  if (!orders_.coverage.empty.empty()) note += orders_.coverage.empty.size() > 8 ? ", ...)" : ")";
  notes.push_back(note);
  notes.push_back(name_ + " vs its physical limit: " + limit.Spread(1e6, "us") + ", " + std::to_string(kBatch) +
                  " calls each");

  const double value = limit.value.Median();
  const double reference = limit.reference.Median();
  // Medians are shown in microseconds; the target holds when the translation's median is at most 3
  // times the reference's, so 240 us against 100 us passes and 310 us fails.
  return {Figure{name_ + " / physical limit", value * 1e6, reference * 1e6, "us", "<= 3x",
                 value <= kTarget * reference},
          Figure{name_ + " / bare parse (information)", parse.value.Median() * 1e6,
                 parse.reference.Median() * 1e6, "us", "", std::nullopt}};
}

}  // namespace ombrel::bench
