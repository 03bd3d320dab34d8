// What another user's alias file costs a whole envelope step, as a window
// waits for it: the step of the full 1004 order with the worst alias files
// the program still reads (as many lines as it takes, or as many bytes),
// beside the same step with an alias file of a real one's size, timed in
// alternation; and each side's peak resident memory, in a child process of
// its own. The worst files: every line a pattern of the most indexes, each
// of a shape and form of its own; every line a pattern of a tag the order
// is asked for, none of which fits it, so that each lookup tries them all;
// and every line a pattern of such a tag whose path is as long as the bytes
// allow, so that each lookup builds a long path.
#pragma once

#include <string>
#include <vector>

#include "figure_table.h"

namespace ombrel::bench {

class AliasFileBench {
 public:
  // Per alias file, the time figure and the memory figure. Learns the
  // order first: no BenchWorkspace may be alive when this is called.
  std::vector<Figure> Figures(int repetitions, std::vector<std::string>& notes);

  // The child side of the memory figures: "alias-step", the order's
  // document and the alias file to step with.
  static int RunChild(const std::vector<std::string>& args);
};

}  // namespace ombrel::bench
