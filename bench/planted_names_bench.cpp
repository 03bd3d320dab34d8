/*
 * Measures, as root, what a window's clearing costs when another user has planted a great many
 * names in the folder it clears. For each Kind, two scratch folders are planted: one with names
 * shaped like records or temporaries and one with plain photo names. The peak memory of clearing
 * each folder is taken in a child process. The planted folder's clearing is then timed in
 * alternation against one look at each plain name, and against clearing the plain folder. For the
 * first kind alone, the looks are also timed against a bare listing. Each pair of folders is
 * removed before the next kind.
 */
#include "planted_names_bench.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <stdexcept>

#include "interleaved_timing.h"
#include "peak_memory.h"
#include "planted_names.h"
#include "platform/posix/folder_names.h"
#include "platform/record/record_clearing.h"
#include "platform/workspace/record_file_name.h"
#include "record_fixtures.h"

namespace ombrel::bench {

namespace fs = std::filesystem;

namespace {

// 10 MB expressed in MiB: 10,000,000 / 1,048,576 is about 9.54.
constexpr double kMemoryMarginMiB = 10e6 / (1 << 20);  // 10 MB

// One kind of planted name: the figure's name, the reference it is told against in the notes,
// which clearing runs, and how the i-th planted name is made.
struct Kind {
  std::string name;
  std::string reference;
  Clearing clearing;
  std::function<std::string(std::size_t)> planted;
};

// What one look at each name of folder costs by itself: the listing, and
// a look at each name listed, not followed.
void LookAtEach(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + folder);
  std::size_t looked = 0;
  VisitFolderNames(fd, [&](std::string_view name) {
    struct stat status {};
    // Only names that fstatat could look at are counted; AT_SYMLINK_NOFOLLOW looks at a link
    // itself, not at what it points to.
    if (::fstatat(fd, name.data(), &status, AT_SYMLINK_NOFOLLOW) == 0) ++looked;
  });
  ::close(fd);
  // A folder where nothing was looked at means nothing was timed, so it is an error rather than a
  // fast figure.
  if (looked == 0) throw std::runtime_error(folder + ": nothing looked at");
}

// What listing folder costs by itself, looking at no name.
void ListBare(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + folder);
  std::size_t listed = 0;
  VisitFolderNames(fd, [&](std::string_view) { ++listed; });
  ::close(fd);
  if (listed == 0) throw std::runtime_error(folder + ": nothing listed");
}

}  // namespace

PlantedNamesBench::PlantedNamesBench(const std::string& base) : scratch_(base) {}

std::vector<Figure> PlantedNamesBench::Figures(int repetitions, std::vector<std::string>& notes, std::size_t names) {
  std::vector<Figure> figures;
  // Without root no file can be given to another user, so no figures are made and the notes say
  // why.
  if (!CanActAsAnotherUser()) {
    notes.push_back("planted names: not measured, since only root can make another user's files");
    return figures;
  }
  const uid_t self = ::geteuid();
  const std::string count = Thousands(names);
  bool lookFloorMeasured = false;
  const std::vector<Kind> kinds = {
      {"take the lock among " + count + " record names of another user's claiming this user's uid",
       "the same in a workspace of " + count + " plain names",
       Clearing::kWorkspaceLock,
       [self](std::size_t i) { return RecordFileName(self, i + 1); }},
      {"clear stale temporaries among " + count + " of another user's",
       "the same in a folder of " + count + " plain names",
       Clearing::kStaleTemporaries,
       [](std::size_t i) { return ".ombrel-" + SixLetters(i); }},
  };
  for (const Kind& kind : kinds) {
    // Both folders are planted anew for each kind and removed at the end of the loop.
    const std::string hostile = scratch_.File("planted");
    const std::string plain = scratch_.File("plain");
    PlantNames(hostile, names, kind.planted);
    PlantNames(plain, names, [](std::size_t i) { return "photo" + std::to_string(i) + ".jpg"; });
    const char* how = HowWord(kind.clearing);

    // Memory comes first, each folder in a child of its own that is given the clearing's word and
    // the folder.
    const std::optional<PeakMemory> hostilePeak = MeasureInChild({"records", how, hostile});
    const std::optional<PeakMemory> plainPeak = MeasureInChild({"records", how, plain});
    // Each planted name costs its one look: the figure is held against a
    // listing of as many plain names that looks once at each.
    const InterleavedTimes times =
        TimeInterleaved(repetitions, 1, Side{[&] { ClearAsAWindow(kind.clearing, hostile); }, {}},
                        Side{[&] { LookAtEach(plain); }, {}});
    // Medians of per-call seconds; the figures show them as milliseconds.
    const double value = times.value.Median();
    const double reference = times.reference.Median();
    // Passes when the planted clearing's median is at most one and a half times the looks' median:
    // 3 ms against 2 ms passes, 3.1 ms does not.
    figures.push_back(Figure{kind.name, value * 1e3, reference * 1e3, "ms", "<= 1.5x", value <= 1.5 * reference});
    notes.push_back(kind.name + ": reference a listing of " + count + " plain names that looks once at each; " +
                    times.Spread(1e3, "ms"));
    // For the notes: the same against the clearing's bare listing of as
    // many plain names, which looks at none.
    const InterleavedTimes bare =
        TimeInterleaved(repetitions, 1, Side{[&] { ClearAsAWindow(kind.clearing, hostile); }, {}},
                        Side{[&] { ClearAsAWindow(kind.clearing, plain); }, {}});
    // Information only: no target and no verdict.
    figures.push_back(Figure{kind.name + ", against " + kind.reference + " (information)", bare.value.Median() * 1e3,
                             bare.reference.Median() * 1e3, "ms", "", std::nullopt});
    notes.push_back(kind.name + ", against " + kind.reference + ": " + bare.Spread(1e3, "ms"));
    // The floor depends only on the plain names, which are planted alike for every kind, so it is
    // measured with the first kind alone.
    if (!lookFloorMeasured) {
      // What the one look each costs by itself: no clearing that looks at
      // each name can come nearer a bare listing than this.
      const InterleavedTimes floor = TimeInterleaved(repetitions, 1, Side{[&] { LookAtEach(plain); }, {}},
                                                     Side{[&] { ListBare(plain); }, {}});
      figures.push_back(Figure{"one look at each of " + count + " plain names, against listing them (information)",
                               floor.value.Median() * 1e3, floor.reference.Median() * 1e3, "ms", "", std::nullopt});
      notes.push_back("one look at each of " + count + " plain names, against listing them: " +
                      floor.Spread(1e3, "ms"));
      lookFloorMeasured = true;
    }
    if (hostilePeak && plainPeak) {
      // Passes when the planted side's peak is at most about 9.54 MiB above the plain side's; a
      // lower planted peak passes too.
      figures.push_back(Figure{kind.name + ", peak RSS", hostilePeak->peakMiB, plainPeak->peakMiB, "MiB", "<= +10 MB",
                               hostilePeak->peakMiB - plainPeak->peakMiB <= kMemoryMarginMiB});
      notes.push_back(kind.name + ", peak RSS: whole child process, reference the plain names'");
    } else {
      // When either child fails there is no memory figure, only this note.
      notes.push_back(kind.name + ", peak RSS: a child process failed");
    }
    fs::remove_all(hostile);
    fs::remove_all(plain);
  }
  return figures;
}

}  // namespace ombrel::bench
