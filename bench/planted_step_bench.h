// What names another user plants in the folders a step lists cost a whole
// envelope step, as a window waits for it: run as root, the step of a small
// envelope (the full 1004 order naming its photos, which the envelope does
// not carry) in a workspace holding 1,000,000 planted names of one shape,
// beside the same step in a workspace holding none, timed in alternation;
// and each side's peak resident memory, in a child process of its own. The
// shapes: record names claiming this user's uid and record names of another
// user's, beside the lock file; that user's temporaries, and that user's
// pending folders, in the envelope's folder; and, in the picture folder,
// plain names among which folders stand under the order's photo names in
// other capitals, so that each photo name is looked for in other letter
// case. A step looks at each planted name it must tell apart once, and no
// step can do with less: for information, that one look at each, made as
// the program makes it, is timed beside the empty workspace's step too, and
// for the picture folder, whose names are not looked at, one listing.
// Planting a million names takes a while, and removing a million folders
// longer still on a disk that discards each freed block: given a folder to
// keep them in, each shape is planted there once and found there by later
// runs (of this build or another's, for a comparison).
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "figure_table.h"

namespace ombrel::bench {

class PlantedStepBench {
 public:
  // names: of each shape. kept: the folder the planted shapes are kept in
  // from run to run; "" to plant them afresh and remove them at the end.
  // only: the keys of the shapes to measure (their folders' names in kept);
  // empty for all. std::invalid_argument for a key no shape has.
  explicit PlantedStepBench(std::size_t names = 1000000, std::string kept = "", std::vector<std::string> only = {})
      : names_(names), kept_(std::move(kept)), only_(std::move(only)) {}

  // Per shape, the time figure and the memory figure. Learns the order
  // first: no BenchWorkspace may be alive when this is called.
  std::vector<Figure> Figures(int repetitions, std::vector<std::string>& notes);

  // The child side of the memory figures: "planted-step" and the order
  // program's folder of a workspace made by Figures, moved into the child's
  // own workspace for its step and back after.
  static int RunChild(const std::vector<std::string>& args);

 private:
  std::size_t names_;
  std::string kept_;
  std::vector<std::string> only_;
};

}  // namespace ombrel::bench
