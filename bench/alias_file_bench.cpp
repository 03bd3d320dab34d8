#include "alias_file_bench.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "bench_workspace.h"
#include "interleaved_timing.h"
#include "peak_memory.h"
#include "photo_envelope.h"
#include "platform/posix/open_rules.h"
#include "platform/xml/alias_table.h"
#include "scratch_folder.h"
#include "text_file.h"
#include "traced_order.h"

namespace ombrel::bench {

namespace fs = std::filesystem;

namespace {

constexpr double kMostSecondsMore = 2.0;
constexpr double kMostMiBMore = 200e6 / (1 << 20);  // 200 MB
constexpr const char* kEnvelopeName = "ALIAS.ENV";
// A real alias file's size: a few hundred lines.
constexpr std::size_t kRealLines = 400;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// tag with each run of digits as one '#'.
std::string ShapeOf(const std::string& tag) {
  std::string shape;
  for (std::size_t i = 0; i < tag.size();) {
    if (!IsDigit(tag[i])) {
      shape += tag[i++];
      continue;
    }
    while (i < tag.size() && IsDigit(tag[i])) ++i;
    shape += '#';
  }
  return shape;
}

// The shapes of the order's tags that hold digits, once each, in the
// order's order.
std::vector<std::string> DigitShapes(const TracedOrder& order) {
  std::vector<std::string> shapes;
  for (const auto& [tag, value] : order.values.values()) {
    if (std::none_of(tag.begin(), tag.end(), IsDigit)) continue;
    const std::string shape = ShapeOf(tag);
    if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end()) shapes.push_back(shape);
  }
  return shapes;
}

// The order's tags that hold digits.
std::vector<std::string> DigitTags(const TracedOrder& order) {
  std::vector<std::string> tags;
  for (const auto& [tag, value] : order.values.values()) {
    if (std::any_of(tag.begin(), tag.end(), IsDigit)) tags.push_back(tag);
  }
  return tags;
}

// A name of its own for the i-th line: letters only.
std::string Letters(std::size_t i) {
  std::string name;
  do {
    name += static_cast<char>('A' + i % 26);
    i /= 26;
  } while (i != 0);
  return name;
}

// lines alias lines made by line(i), each padded by line(i, pad) to an even
// share of the bytes the alias file may hold.
std::string Fill(std::size_t lines, const std::function<std::string(std::size_t, std::size_t)>& line) {
  const std::size_t share = static_cast<std::size_t>(open_rules::kMaxAliasFileBytes) / lines;
  std::string text;
  text.reserve(static_cast<std::size_t>(open_rules::kMaxAliasFileBytes));
  for (std::size_t i = 0; i < lines; ++i) {
    const std::string bare = line(i, 0);
    text += bare.size() + 1 < share ? line(i, share - bare.size() - 1) : bare;
    text += '\n';
  }
  return text;
}

// An alias file of a real one's size: the demo's lines, then the order's
// own tags, those with digits by their shapes, mapped to the paths the tags
// read as anyway.
std::string RealSizeAliasFile(const TracedOrder& order) {
  std::string text = ReadText(DemoAliasPath());
  std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  std::vector<std::string> shapes = DigitShapes(order);
  for (const auto& [tag, value] : order.values.values()) {
    if (std::none_of(tag.begin(), tag.end(), IsDigit)) shapes.push_back(tag);
  }
  for (const std::string& shape : shapes) {
    if (lines++ == kRealLines) break;
    std::string path;
    for (std::size_t i = 0; i < shape.size(); ++i) {
      path += shape[i];
      if (shape[i] == ')' && i + 1 < shape.size() && shape[i + 1] != '\\') path += '\\';
    }
    text += shape + " = " + path + "\n";
  }
  return text;
}

struct AliasFile {
  std::string name;
  std::string text;
};

// The worst alias files the program reads.
std::vector<AliasFile> WorstAliasFiles(const TracedOrder& order) {
  const std::size_t lines = AliasTable::kMaxLines;
  const auto indexes = static_cast<std::size_t>(AliasTable::kMaxIndexes);
  const std::string hashes(indexes, '#');
  std::vector<AliasFile> files;
  files.push_back({"every line a pattern of 16 indexes, of a shape of its own",
                   Fill(lines, [&](std::size_t i, std::size_t pad) {
                     return Letters(i) + hashes + " = P" + hashes + std::string(pad, 'X');
                   })});
  // Each line's run starts with the tag's first digit, so it is one the
  // tag's lookup tries, and holds more digits than the tag can feed.
  const std::vector<std::string> tags = DigitTags(order);
  files.push_back({"every line a pattern of an asked tag that does not fit it",
                   Fill(lines, [&](std::size_t i, std::size_t pad) {
                     const std::string& tag = tags[i % tags.size()];
                     const std::size_t run = static_cast<std::size_t>(
                         std::find_if(tag.begin(), tag.end(), IsDigit) - tag.begin());
                     std::size_t end = run;
                     while (end < tag.size() && IsDigit(tag[end])) ++end;
                     const std::string pattern =
                         tag.substr(0, run) + tag[run] + "#" + std::to_string(i) + "#" + tag.substr(end);
                     const auto patternHashes = static_cast<std::size_t>(
                         std::count(pattern.begin(), pattern.end(), '#'));
                     return pattern + " = V" + std::string(patternHashes, '#') + std::string(pad, 'X');
                   })});
  // One line a shape the order is asked for, its path as long as an even
  // share of the bytes: each lookup of the shape builds it.
  const std::vector<std::string> shapes = DigitShapes(order);
  files.push_back({"every line a pattern of an asked shape with a path of " +
                       std::to_string(open_rules::kMaxAliasFileBytes / shapes.size()) + " bytes",
                   Fill(shapes.size(), [&](std::size_t i, std::size_t pad) {
                     const std::string& shape = shapes[i];
                     const auto shapeHashes = static_cast<std::size_t>(std::count(shape.begin(), shape.end(), '#'));
                     std::string path = "V" + std::string(shapeHashes, '#');
                     std::string tail;
                     while (tail.size() + 2 <= pad) tail += "\\Z";
                     return shape + " = " + path + tail;
                   })});
  for (const AliasFile& file : files) {
    if (file.text.size() > open_rules::kMaxAliasFileBytes || !AliasTable::Refusal(file.text).empty()) {
      throw std::logic_error("the alias file is beyond the bound: " + file.name);
    }
  }
  return files;
}

// A workspace whose XML folder holds the envelope of order and whose alias
// file holds alias.
std::unique_ptr<BenchWorkspace> WorkspaceWith(const std::string& order, const std::string& alias) {
  auto workspace = std::make_unique<BenchWorkspace>(DiskBase());
  WritePhotoEnvelope(workspace->XmlFolder() + kEnvelopeName, order, {}, 0, workspace->XmlFolder());
  WriteText(workspace->File("Kestrov/Alias/global.ali"), alias);
  return workspace;
}

// One step; it must reach the report, and show no box.
void Step(BenchWorkspace& workspace) {
  const std::size_t boxes = workspace.ui().boxes.size();
  if (!workspace.RunEnvelopeStep(workspace.XmlFolder() + kEnvelopeName) || workspace.ui().boxes.size() != boxes) {
    throw std::runtime_error("the step wrote no report:\n" + workspace.Complaints());
  }
}

}  // namespace

std::vector<Figure> AliasFileBench::Figures(int repetitions, std::vector<std::string>& notes) {
  const TracedOrder order = LearnFullOrders("1004", {}, {}, 2).main;
  const std::string real = RealSizeAliasFile(order);
  const ScratchFolder files(DiskBase());
  const std::string orderFile = files.File("order.xml");
  const std::string realFile = files.File("real.ali");
  WriteText(orderFile, order.text);
  WriteText(realFile, real);
  const std::unique_ptr<BenchWorkspace> reference = WorkspaceWith(order.text, real);
  const std::string realSize = std::to_string(std::count(real.begin(), real.end(), '\n')) + " lines";
  std::vector<Figure> figures;
  std::size_t n = 0;
  for (const AliasFile& worst : WorstAliasFiles(order)) {
    const std::string worstFile = files.File("worst" + std::to_string(n++) + ".ali");
    WriteText(worstFile, worst.text);
    const std::unique_ptr<BenchWorkspace> workspace = WorkspaceWith(order.text, worst.text);
    const std::string name = "envelope step, alias file of " +
                             std::to_string(std::count(worst.text.begin(), worst.text.end(), '\n')) + " lines, " +
                             std::to_string(worst.text.size()) + " bytes: " + worst.name;
    const InterleavedTimes times = TimeInterleaved(repetitions, 1, Side{[&] { Step(*workspace); }, {}},
                                                   Side{[&] { Step(*reference); }, {}});
    const double more = times.value.Median() - times.reference.Median();
    figures.push_back(Figure{name, times.value.Median() * 1e3, times.reference.Median() * 1e3, "ms", "<= +2 s",
                             more <= kMostSecondsMore});
    notes.push_back(name + ": reference the same step with an alias file of " + realSize + "; " +
                    times.Spread(1e3, "ms"));

    const std::optional<PeakMemory> worstPeak = MeasureInChild({"alias-step", orderFile, worstFile});
    const std::optional<PeakMemory> realPeak = MeasureInChild({"alias-step", orderFile, realFile});
    if (worstPeak && realPeak) {
      figures.push_back(Figure{name + ", peak RSS", worstPeak->peakMiB, realPeak->peakMiB, "MiB", "<= +200 MB",
                               worstPeak->peakMiB - realPeak->peakMiB <= kMostMiBMore});
      notes.push_back(name + ", peak RSS: whole child process, reference the step with the real-size alias file");
    } else {
      notes.push_back(name + ", peak RSS: a child process failed");
    }
  }
  return figures;
}

int AliasFileBench::RunChild(const std::vector<std::string>& args) {
  if (args.size() != 3 || args[0] != "alias-step") return 2;
  std::unique_ptr<BenchWorkspace> workspace;
  return ReportPeakOf([&] { workspace = WorkspaceWith(ReadText(args[1]), ReadText(args[2])); },
                      [&] { Step(*workspace); });
}

}  // namespace ombrel::bench
