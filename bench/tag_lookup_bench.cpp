/*
 * Times the XML reader's tag lookup, value(tag), against pugixml walking to the same element along
 * a path worked out beforehand, in three kinds of tag: exact aliases, '#' patterns filled with the
 * numbers 1 to 9, and order tags that no alias fits. The constructor loads the order into both the
 * reader and a pugixml document, loads the demo alias file, and keeps a lookup only where both
 * ways give the same non-empty value. Register then adds two benchmarks per kind, and Figures
 * turns their median times into nanoseconds per lookup.
 */
#include "tag_lookup_bench.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bench_workspace.h"
#include "order_values.h"
#include "platform/components.h"
#include "platform/files/file_system_object.h"
#include "platform/posix/open_rules.h"

namespace ombrel::bench {

namespace {

std::string ReadText(const std::string& path) {
  // Binary mode keeps the file's line ends as they are.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The tags of the alias file's lines: exact ones as they are, '#' patterns
// with each of the nine comparables' numbers.
void AliasTags(const std::string& aliasText, std::vector<std::string>& exact,
               std::vector<std::string>& patterned) {
  std::istringstream lines(aliasText);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t equals = line.find('=');
    // Blank lines, lines starting with ';' and lines with no '=' name no tag and are skipped.
    if (line.empty() || line[0] == ';' || equals == std::string::npos) continue;
    std::string tag = line.substr(0, equals);
    // Trims spaces and tabs at both ends; a tag of only blanks gets npos from find_last_not_of,
    // npos + 1 wraps to 0, and the tag becomes empty.
    tag.erase(tag.find_last_not_of(" \t") + 1);
    tag.erase(0, tag.find_first_not_of(" \t"));
    if (tag.find('#') == std::string::npos) {
      exact.push_back(tag);
      continue;
    }
    for (int n = 1; n <= 9; ++n) {
      std::string filled = tag;
      // Every '#' in the tag takes the same digit, so a tag with two '#' gives "11", "22" and so
      // on up to "99" in those places.
      for (std::size_t at; (at = filled.find('#')) != std::string::npos;) filled.replace(at, 1, std::to_string(n));
      patterned.push_back(filled);
    }
  }
}

}  // namespace

TagLookupBench::TagLookupBench(const std::string& orderText, const std::vector<std::string>& orderTags) {
  dom_ = CreateRealComponents()->CreateXmlDom();
  dom_->LoadXml(orderText);
  // The reader gets the alias text through the platform's file system under the alias file's open
  // rules, while the tag lists below read the same file directly.
  dom_->LoadAliasText(CreateLocalFileSystem()->OpenTextFile(DemoAliasPath(), open_rules::kAliasFile)->ReadAll());
  if (!document_.load_buffer(orderText.data(), orderText.size())) {
    throw std::runtime_error("the order does not parse");
  }
  const std::string aliasText = ReadText(DemoAliasPath());
  std::vector<std::string> exact;
  std::vector<std::string> patterned;
  AliasTags(aliasText, exact, patterned);
  kinds_ = {{"exact alias", {}}, {"'#' pattern", {}}, {"default (tag as path)", {}}};
  for (const std::string& tag : exact) Add(kinds_[0], tag, aliasText);
  for (const std::string& tag : patterned) Add(kinds_[1], tag, aliasText);
  // An order tag joins the default kind only when no alias fits it, so an aliased tag is never
  // timed as a default one.
  for (const std::string& tag : orderTags) {
    if (!FitsAlias(tag, aliasText)) Add(kinds_[2], tag, aliasText);
  }
  // Every kind must keep at least one lookup, since Figures divides each kind's time by its lookup
  // count.
  for (const Kind& kind : kinds_) {
    if (kind.lookups.empty()) throw std::runtime_error("no tag found for the kind " + kind.name);
  }
}

void TagLookupBench::Add(Kind& kind, const std::string& tag, const std::string& aliasText) {
  // A tag with no placed path is dropped, since ByHand would have nothing to walk.
  const std::optional<std::vector<std::string>> placed = PlacedSteps(tag, aliasText);
  if (!placed) return;
  Lookup lookup{tag, {}};
  for (const std::string& step : *placed) {
    // A step such as "COMP(3)" splits into name "COMP" and index "3": open is 4, and substr(5, 7 -
    // 4 - 2) takes the one character before the last.
    const std::size_t open = step.find('(');
    if (open == std::string::npos) {
      lookup.steps.push_back({step, ""});
    } else {
      lookup.steps.push_back({step.substr(0, open), step.substr(open + 1, step.size() - open - 2)});
    }
  }
  // Only tags with a value, found alike both ways, so both do the same work.
  const std::string value = dom_->TagValue(tag, false);
  if (!value.empty() && value == ByHand(lookup)) kind.lookups.push_back(std::move(lookup));
}

std::string TagLookupBench::ByHand(const Lookup& lookup) const {
  // A step that misses yields a null pugixml node, later steps stay null and child_value gives "",
  // which Add then rejects.
  pugi::xml_node node = document_.document_element();
  for (const Step& step : lookup.steps) {
    node = step.index.empty() ? node.child(step.name.c_str())
                              : node.find_child_by_attribute(step.name.c_str(), "N", step.index.c_str());
  }
  return node.child_value();
}

void TagLookupBench::Register() {
  for (const Kind& kind : kinds_) {
    // The lambdas hold this and a reference into kinds_, so the object must outlive the benchmark
    // run and kinds_ must not change size after Register; the names must match those Figures
    // reads.
    benchmark::RegisterBenchmark(("value(tag), " + kind.name).c_str(), [this, &kind](benchmark::State& state) {
      for (auto _ : state) {
        for (const Lookup& lookup : kind.lookups) benchmark::DoNotOptimize(dom_->TagValue(lookup.tag, false));
      }
    })->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
    benchmark::RegisterBenchmark(("pugixml by hand, " + kind.name).c_str(), [this, &kind](benchmark::State& state) {
      for (auto _ : state) {
        for (const Lookup& lookup : kind.lookups) benchmark::DoNotOptimize(ByHand(lookup));
      }
    })->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();
  }
}

std::vector<Figure> TagLookupBench::Figures(const MedianReporter& times,
                                            std::vector<std::string>& notes) const {
  std::vector<Figure> figures;
  std::string note = "value(tag) with the demo global.ali; tags per kind:";
  for (const Kind& kind : kinds_) {
    // One iteration covers every lookup of the kind: 2e-6 s over 4 lookups gives 500 ns per
    // lookup.
    const std::optional<double> value = times.Seconds("value(tag), " + kind.name);
    const std::optional<double> reference = times.Seconds("pugixml by hand, " + kind.name);
    const double n = static_cast<double>(kind.lookups.size());
    note += " " + kind.name + " " + std::to_string(kind.lookups.size()) + ";";
    // A kind missing either time still appears in the note but gets no figure.
    if (!value || !reference) continue;
    figures.push_back(Figure{"value(tag), " + kind.name, *value * 1e9 / n, *reference * 1e9 / n, "ns", "", {}});
  }
  notes.push_back(note + " reference: pugixml reaching the same element by hand, path known");
  return figures;
}

}  // namespace ombrel::bench
