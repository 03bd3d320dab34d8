// What names another user plants in a folder a step lists cost that step:
// run as root, 1,000,000 names of records claiming this user's uid, files of
// the other user's, in the workspace whose lock the window takes; 1,000,000
// of the other user's temporaries in a folder whose stale temporaries are
// cleared. Each planted name costs one look (an fstatat, not followed), so
// each is timed against a listing of as many plain names that looks once
// at each, in alternation, and each side's peak resident memory is measured
// in a child process of its own. For information, each is also timed
// against the clearing of a folder of as many plain names, which looks at
// none, and the one look each is timed against the bare listing: the
// nearest any clearing that looks at each name can come to it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "figure_table.h"
#include "scratch_folder.h"

namespace ombrel::bench {

class PlantedNamesBench {
 public:
  // The folders are made under base, one pair at a time.
  explicit PlantedNamesBench(const std::string& base);

  // Per kind of name, the time and the peak memory figures, for names of
  // each kind.
  std::vector<Figure> Figures(int repetitions, std::vector<std::string>& notes, std::size_t names = 1000000);

 private:
  ScratchFolder scratch_;
};

}  // namespace ombrel::bench
