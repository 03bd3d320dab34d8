/*
 * Checks that ParseWorkspacePath and IsWorkspacePlace agree on which relative spellings name a
 * workspace place. It also checks that a parsed place rebuilds to exactly the text given, and that
 * the folder length reported matches that rebuilt folder prefix.
 */
#include "platform/record/record_place.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ombrel {
namespace {

// One place, one spelling: a record can name only what lies inside the
// workspace, by plain names, at most kMaxWorkspaceDepth folders down.
TEST(RecordPlaceTest, APlaceHasOneSpellingInsideTheWorkspace) {
  // kMaxWorkspaceDepth copies of "d/", so deepest + "a" sits exactly at the depth limit and
  // deepest + "d/a" lies one folder past it.
  const std::string deepest = [] {
    std::string path;
    for (std::size_t i = 0; i < kMaxWorkspaceDepth; ++i) path += "d/";
    return path;
  }();
  struct Case {
    std::string relative;
    bool place;
  };
  // The last case is built with an explicit length of 7 so that its embedded NUL is kept; a plain
  // literal would end at it.
  for (const Case& c : std::vector<Case>{
           {"XML/order.xml", true},     {"order.xml", true},        {"Pix/line\nbreak.jpg", true},
           {deepest + "a", true},       {deepest + "d/a", false},   {"", false},
           {"/etc/passwd", false},      {"../outside", false},      {"XML/../order.xml", false},
           {"XML/./order.xml", false},  {"./XML/order.xml", false}, {"XML//order.xml", false},
           {"XML/", false},             {"XML\\order.xml", false},  {std::string("XML/a\0b", 7), false},
       }) {
    SCOPED_TRACE(c.relative);
    const std::optional<WorkspacePath> place = ParseWorkspacePath(c.relative);
    ASSERT_EQ(place.has_value(), c.place);
    std::size_t folderLength = 0;
    ASSERT_EQ(IsWorkspacePlace(c.relative, &folderLength), c.place);
    if (place) {
      std::string folder;
      // For "XML/order.xml", folders is {"XML"}, so folder becomes "XML/" and folderLength must be
      // 4.
      for (const std::string& part : place->folders) folder += part + "/";
      EXPECT_EQ(folder + place->name, c.relative);
      EXPECT_EQ(folderLength, folder.size());
    }
  }
}

}  // namespace
}  // namespace ombrel
