/*
 * Measures what a window's clearing of records costs in hostile shapes, each held against a
 * genuine record of like size. For each Shape, a hostile and a genuine RecordFixture are built in
 * scratch folders, and each one's peak memory is taken in a child process. Their clearings are
 * then timed in alternation, each fixture remade before every sample, and the medians become
 * pass-or-fail figures with notes. Shapes of the user's own come first; shapes planted by another
 * user are added only when running as root, sized by the entry cap. A last figure, for
 * information, reads a record at the byte cap. RunChild is the child side: it clears one folder
 * and reports its peak.
 */
#include "record_clearing_bench.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "ignored_entries_fixture.h"
#include "interleaved_timing.h"
#include "peak_memory.h"
#include "platform/record/record_clearing.h"
#include "platform/record/record_entry.h"
#include "platform/workspace/record_file_name.h"
#include "record_fixtures.h"

namespace ombrel::bench {

namespace fs = std::filesystem;

namespace {

// Entries in the spelled record and files in its genuine reference.
constexpr std::size_t kSpellings = 20000;
constexpr std::size_t kBigFileEntries = 2000;
// 128 << 20 = 134,217,728 bytes, 128 MiB.
constexpr uint64_t kBigFileBytes = uint64_t{128} << 20;
constexpr std::size_t kPendingClaims = 2000;
// 16 << 30 bytes, 16 GiB.
constexpr uint64_t kSparseRecordBytes = uint64_t{16} << 30;
// 10 MB expressed in MiB, about 9.54.
constexpr double kMemoryMarginMiB = 10e6 / (1 << 20);  // 10 MB
constexpr std::size_t kSparseFiles = 1000;
constexpr uint64_t kSparseFileBytes = uint64_t{1} << 30;
// 16 << 40 bytes, 16 TiB: the largest size LargestSparseFile is asked for.
constexpr uint64_t kHugeFileBytes = uint64_t{16} << 40;
constexpr std::size_t kTemporaries = 100000;
constexpr std::size_t kRefusedNames = 100000;
constexpr std::size_t kIgnoredEntryRecords = 64;
// Folders made one by one, and removed again, at about a millisecond each
// on a disk that discards what is freed: fewer than a step's record holds.
constexpr std::size_t kMadeDeepEntries = 20000;
// The size of each genuine document where a shape names them, 2 KiB.
constexpr std::size_t kDocumentBytes = 2048;

// The fixture is captured by value, so the Side does not depend on the caller's copy. remake
// becomes the preparation, so each timed clearing meets a rebuilt folder outside the timed span.
Side Clears(const RecordFixture& fixture) {
  return Side{[fixture] { ClearAsAWindow(fixture.clearing, fixture.folder); }, fixture.remake};
}

// Its peak memory, clearing a fixture made just before, in a child process.
std::optional<PeakMemory> PeakOf(const RecordFixture& fixture) {
  // Remade first, since an earlier clearing may have removed what the child must clear.
  fixture.remake();
  return MeasureInChild({"records", HowWord(fixture.clearing), fixture.folder});
}

std::string Format(const char* format, double a, double b) {
  char text[160];
  // format must take exactly two doubles; text beyond 159 characters is cut off by snprintf.
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// One hostile shape and its genuine reference, each a function that builds its fixture in the
// folder given.
struct Shape {
  std::string name;       // "clear a record of ..."
  std::string reference;  // what the genuine side clears, for the notes
  std::function<RecordFixture(const std::string&)> hostile;
  std::function<RecordFixture(const std::string&)> genuine;
};

// "1,000"
std::string Thousands(uint64_t count) {
  // Steps back three digits at a time while more than three remain to the left: 1000 gives 1,000.
  std::string digits = std::to_string(count);
  for (std::size_t at = digits.size(); at > 3;) digits.insert(at -= 3, ",");
  return digits;
}

// "16 TiB", "16 TiB less 4 KiB" (the most a file system of 4 KiB blocks
// keeps), "8 GiB", or the bytes.
std::string Bytes(uint64_t bytes) {
  // Units are tried from the largest down. 16 << 40 is a whole 16 TiB; 4096 bytes less than that
  // becomes whole once 4096 is added, so it gives "16 TiB less 4 KiB". 8 << 30 is neither, in TiB,
  // so it falls to GiB: "8 GiB".
  for (const auto& [shift, unit] : {std::pair{40, " TiB"}, std::pair{30, " GiB"}, std::pair{20, " MiB"}}) {
    const uint64_t one = uint64_t{1} << shift;
    if (bytes >= one && bytes % one == 0) return Thousands(bytes >> shift) + unit;
    if (bytes + 4096 >= one && (bytes + 4096) % one == 0) return Thousands((bytes + 4096) >> shift) + unit + " less 4 KiB";
  }
  // A count that fits no unit: 5000 gives "5,000 bytes".
  return Thousands(bytes) + " bytes";
}

// Another user's records of each shape that user can plant, each beside
// that user's genuine record of as many entries.
std::vector<Shape> AnotherUsersShapes(const std::string& probeFolder, std::size_t capEntries) {
  // The size of the one huge sparse file, found in the probe folder's file system, with 16 TiB the
  // most asked for; it appears in that shape's name and note.
  const uint64_t huge = LargestSparseFile(probeFolder, kHugeFileBytes);
  // The entry cap with commas, for the shapes' names.
  const std::string cap = Thousands(capEntries);
  // As many entries as there are refused names, in the one record the
  // names are planted beside.
  const std::size_t beside = std::min(capEntries, kRefusedNames);
  // Files of 2 KiB each would cost a million removals of what the disk
  // holds; an empty document is the cheapest a genuine step leaves to
  // clear, so the reference is the strictest.
  const std::string genuineEmpty =
      "another user's genuine record of " + cap + " entries naming empty documents of theirs in XML/, each by a GUID, " +
      (capEntries > kMostLookedAtOfAnotherUser
           ? "the first " + Thousands(kMostLookedAtOfAnotherUser) + " removed (a window acts on no more of another "
                                                                   "user's entries)"
           : std::string("all removed"));
  // Each hostile shape is paired with a genuine record of as many entries, so the ratio compares
  // like amounts of work. Where the genuine side holds more entries than
  // kMostLookedAtOfAnotherUser, its note says only that many are removed.
  return {
      {"clear another user's record, " + Thousands(kSparseFiles) + " sparse files of 1 GiB, wrong CRC-32s",
       "another user's genuine record of " + Thousands(kSparseFiles) +
           " entries naming documents of 2 KiB, all removed; each sparse file is all holes, with its true size",
       [](const std::string& folder) { return AnotherUsersSparseFiles(folder, kSparseFiles, kSparseFileBytes); },
       [](const std::string& folder) { return AnotherUsersGenuineRecord(folder, kSparseFiles, kDocumentBytes); }},
      {"clear another user's record, one sparse file of " + Bytes(huge) + ", a wrong CRC-32",
       "another user's genuine record of 1 entry naming a document of 2 KiB, removed; " + Bytes(huge) +
           " is the largest file the file system allows up to 16 TiB",
       [huge](const std::string& folder) { return AnotherUsersHugeFile(folder, huge); },
       [](const std::string& folder) { return AnotherUsersGenuineRecord(folder, 1, kDocumentBytes); }},
      {"clear another user's record, " + cap + " entries each in a folder of its own 8 deep", genuineEmpty,
       [capEntries](const std::string& folder) { return AnotherUsersDeepEntries(folder, capEntries); },
       [capEntries](const std::string& folder) { return AnotherUsersGenuineRecord(folder, capEntries, 0); }},
      {"clear another user's record, " + Thousands(kMadeDeepEntries) +
           " entries each in a folder of its own 8 deep that holds its file",
       "another user's genuine record of " + Thousands(kMadeDeepEntries) +
           " entries naming empty documents of theirs in XML/, each by a GUID, all removed; each named file is "
           "empty, of the other user's, recorded with a CRC-32 it does not have",
       [](const std::string& folder) { return AnotherUsersDeepEntries(folder, kMadeDeepEntries, true); },
       [](const std::string& folder) { return AnotherUsersGenuineRecord(folder, kMadeDeepEntries, 0); }},
      {"clear another user's record, " + cap + " shortest entries", genuineEmpty,
       [capEntries](const std::string& folder) { return AnotherUsersShortestEntries(folder, capEntries); },
       [capEntries](const std::string& folder) { return AnotherUsersGenuineRecord(folder, capEntries, 0); }},
      {"clear another user's record, " + cap + " entries behind their dangling link", genuineEmpty,
       [capEntries](const std::string& folder) { return AnotherUsersDanglingLink(folder, capEntries); },
       [capEntries](const std::string& folder) { return AnotherUsersGenuineRecord(folder, capEntries, 0); }},
      {"clear another user's record among " + Thousands(kRefusedNames) + " refused record names",
       "the same genuine record of " + Thousands(beside) +
           " entries naming empty documents of theirs in XML/, each by a GUID, alone, " +
           (beside > kMostLookedAtOfAnotherUser ? "the first " + Thousands(kMostLookedAtOfAnotherUser) + " removed"
                                                : std::string("all removed")) +
           "; each refused name is a file of that user's named for another user",
       [beside](const std::string& folder) {
         // kRefusedNames refused names beside one record of beside entries: a cap of 1,000,000
         // gives beside = 100,000, and a cap of 50,000 gives 50,000.
         return AnotherUsersRecordAmongRefused(folder, kRefusedNames, beside, 0);
       },
       [beside](const std::string& folder) { return AnotherUsersGenuineRecord(folder, beside, 0); }},
      {"clear another user's " + Thousands(kIgnoredEntryRecords) + " records, each " + cap +
           " entries naming no place and one real one",
       "another user's genuine record of " + Thousands(kMostLookedAtOfAnotherUser) +
           " entries naming empty documents of theirs in XML/, each by a GUID, all removed: what spends the "
           "allowance as a step of theirs would; every entry read counts against it, so the first planted record "
           "spends it and no other is read",
       [capEntries](const std::string& folder) {
         // kIgnoredEntryRecords records of capEntries ignorable entries each. The reference is
         // sized to the allowance, since reading the first record spends it.
         return AnotherUsersIgnoredEntries(folder, kIgnoredEntryRecords, capEntries);
       },
       [](const std::string& folder) { return AnotherUsersGenuineRecord(folder, kMostLookedAtOfAnotherUser, 0); }},
      {"clear stale temporaries, " + Thousands(kTemporaries) + " of another user's",
       "a genuine stale pending folder of this user's whose record claims " + Thousands(kTemporaries) +
           " empty documents, all removed with it",
       [](const std::string& folder) { return AnotherUsersTemporaries(folder, kTemporaries); },
       [](const std::string& folder) { return GenuinePendingFolder(folder, kTemporaries, 0); }},
  };
}

}  // namespace

// The fixtures' folders and the size probe are all made under base.
RecordClearingBench::RecordClearingBench(const std::string& base) : scratch_(base) {}

std::vector<Figure> RecordClearingBench::Figures(int repetitions, std::size_t capEntries,
                                                 std::vector<std::string>& notes) {
  // Shapes of the user's own records, made without root; each genuine side removes as many files
  // as its hostile side names.
  std::vector<Shape> shapes = {
      {"clear a record, 20,000 spellings of one folder's files",
       "a genuine record of 20,000 entries naming 20,000 files of 2 KiB, all removed",
       [](const std::string& folder) { return SpelledWorkspaceRecord(folder, kSpellings); },
       [](const std::string& folder) { return GenuineWorkspaceRecord(folder, kSpellings); }},
      {"clear a record, 2,000 entries on one 128 MiB file",
       "a genuine record of 2,000 entries naming 2,000 files of 2 KiB, all removed; the 128 MiB file has the "
       "recorded size and another CRC-32, and stays in the page cache between repetitions",
       [](const std::string& folder) { return OneFileManyEntries(folder, kBigFileEntries, kBigFileBytes); },
       [](const std::string& folder) { return GenuineWorkspaceRecord(folder, kBigFileEntries); }},
      {"clear a pending folder, sparse 16 GiB record",
       "a genuine stale pending folder whose record claims 2,000 files of 2 KiB, all removed with it",
       [](const std::string& folder) { return SparsePendingRecord(folder, kSparseRecordBytes); },
       [](const std::string& folder) { return GenuinePendingFolder(folder, kPendingClaims); }},
  };
  if (CanActAsAnotherUser()) {
    // A cap of 0 stands for kMaxRecordEntries; the probe folder only sizes the huge sparse file.
    for (Shape& shape : AnotherUsersShapes(scratch_.File("probe"), capEntries == 0 ? kMaxRecordEntries : capEntries)) {
      shapes.push_back(std::move(shape));
    }
  } else {
    notes.push_back("another user's records: not measured, since only root can make another user's files");
  }

  std::vector<Figure> figures;
  for (const Shape& shape : shapes) {
    // The same two paths serve every shape and are removed at the end of each pass, so no shape
    // sees another's files.
    const std::string hostileFolder = scratch_.File("hostile");
    const std::string genuineFolder = scratch_.File("genuine");
    const RecordFixture hostile = shape.hostile(hostileFolder);
    const RecordFixture genuine = shape.genuine(genuineFolder);

    // Memory first: the timing's first remaking then checks what the
    // children cleared.
    const std::optional<PeakMemory> hostilePeak = PeakOf(hostile);
    const std::optional<PeakMemory> genuinePeak = PeakOf(genuine);
    // Batch 1: each sample is one clearing, since a clearing uses up its fixture and must be
    // remade before the next.
    const InterleavedTimes times = TimeInterleaved(repetitions, 1, Clears(hostile), Clears(genuine));
    // And the last clearings are checked too.
    hostile.remake();
    genuine.remake();

    const double value = times.value.Median();
    const double reference = times.reference.Median();
    // Passes when the hostile median is at most 1.5 times the genuine one: 12 ms against 8 ms
    // passes, 12.1 ms does not.
    figures.push_back(Figure{shape.name, value * 1e3, reference * 1e3, "ms", "<= 1.5x", value <= 1.5 * reference});
    notes.push_back(shape.name + ": reference " + shape.reference + "; " + times.Spread(1e3, "ms"));
    if (hostilePeak && genuinePeak) {
      // grown may be negative; the figure passes when it is at most about 9.54 MiB.
      const double grown = hostilePeak->peakMiB - genuinePeak->peakMiB;
      figures.push_back(Figure{shape.name + ", peak RSS", hostilePeak->peakMiB, genuinePeak->peakMiB, "MiB",
                               "<= +10 MB", grown <= kMemoryMarginMiB});
      // The baselines, each child's memory before it clears, show how much of each peak the
      // clearing itself added.
      notes.push_back(shape.name + ", peak RSS: whole child process, reference the genuine one's; " +
                      Format("baselines %.1f and %.1f MiB before the clearing", hostilePeak->baselineMiB,
                             genuinePeak->baselineMiB));
    } else {
      notes.push_back(shape.name + ", peak RSS: a child process failed");
    }
    fs::remove_all(hostileFolder);
    fs::remove_all(genuineFolder);
  }

  // A record within the cap is read whole: what the cap lets a record of
  // the user's own cost.
  {
    // The record at the cap, measured for memory only, with no target and no verdict.
    const std::string name = "clear a pending folder, sparse record at the cap, peak RSS (information)";
    // kMaxRecordBytes widened to the byte count SparsePendingRecord takes.
    const RecordFixture atCap = SparsePendingRecord(scratch_.File("cap"), static_cast<uint64_t>(kMaxRecordBytes));
    const RecordFixture genuine = GenuinePendingFolder(scratch_.File("genuine"), kPendingClaims);
    const std::optional<PeakMemory> capPeak = PeakOf(atCap);
    const std::optional<PeakMemory> genuinePeak = PeakOf(genuine);
    // Remade after the children, as for the shapes above, before both folders are removed.
    atCap.remake();
    genuine.remake();
    if (capPeak && genuinePeak) {
      figures.push_back(Figure{name, capPeak->peakMiB, genuinePeak->peakMiB, "MiB", "", std::nullopt});
      notes.push_back(name + ": a record of " + std::to_string(kMaxRecordBytes) +
                      " bytes, the most a record holds, is read; reference " +
                      "the genuine pending folder of 2,000 claims");
    } else {
      // With either child failed there is no figure for the cap, only this note.
      notes.push_back(name + ": a child process failed");
    }
    fs::remove_all(scratch_.File("cap"));
    fs::remove_all(scratch_.File("genuine"));
  }
  return figures;
}

int RecordClearingBench::RunChild(const std::vector<std::string>& args) {
  // Exactly "records", a clearing's word and a folder; anything else returns 2.
  if (args.size() != 3 || args[0] != "records") return 2;
  // Any word other than the workspace lock's selects the stale temporaries.
  const Clearing clearing = args[1] == HowWord(Clearing::kWorkspaceLock) ? Clearing::kWorkspaceLock
                                                                         : Clearing::kStaleTemporaries;
  const std::string folder = args[2];
  // The set-up step is empty: the parent has already made the folder, so the child only clears it.
  return ReportPeakOf([] {}, [&] { ClearAsAWindow(clearing, folder); });
}

}  // namespace ombrel::bench
