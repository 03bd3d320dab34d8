#include "platform/workspace/first_names_kept.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ombrel {
namespace {

// The first few by order are kept whatever order they come in, and every
// other one offered is counted.
TEST(FirstNamesKeptTest, KeepsTheFirstFewByOrderAndCountsTheRest) {
  struct Case {
    std::size_t most;
    std::vector<std::string> offered;
    std::set<std::string, std::less<>> kept;
    std::size_t passed;
  };
  const std::vector<Case> cases = {
      {3, {"e", "d", "c", "b", "a"}, {"a", "b", "c"}, 2},
      {3, {"a", "b", "c", "d", "e"}, {"a", "b", "c"}, 2},
      {3, {"c", "e", "a", "d", "b"}, {"a", "b", "c"}, 2},
      {3, {"b", "a"}, {"a", "b"}, 0},
      {0, {"a", "b"}, {}, 2},
  };
  for (const Case& c : cases) {
    FirstNamesKept names(c.most);
    for (const std::string& name : c.offered) names.Offer(name);
    EXPECT_EQ(names.kept(), c.kept);
    EXPECT_EQ(names.passed(), c.passed);
  }
}

}  // namespace
}  // namespace ombrel
