// The first few names of many, in the order of names, with the rest only
// counted: for names anyone who may write a folder may plant in any number,
// of which the log tells the first few. Memory for the few, however many
// are offered, and the same few whatever order the folder lists them in.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel {

class FirstNamesKept {
 public:
  explicit FirstNamesKept(std::size_t most) : most_(most) {}

  // Keeps name when it is among the first most offered so far, by order;
  // counts the one it displaces, or name itself. Each name offered once.
  // Raises std::bad_alloc.
  void Offer(std::string_view name);

  // The names kept, in order.
  const std::set<std::string, std::less<>>& kept() const { return kept_; }
  // How many were offered and not kept.
  std::size_t passed() const { return passed_; }

 private:
  std::size_t most_;
  std::set<std::string, std::less<>> kept_;
  std::size_t passed_ = 0;
};

}  // namespace ombrel
