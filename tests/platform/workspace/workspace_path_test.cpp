/*
 * Checks that a path under a workspace root yields the folders between them, and that a path
 * outside, or a folder spelt without its closing slash, yields nothing.
 */
#include "platform/workspace/workspace_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ombrel {
namespace {

TEST(WorkspacePathTest, TheWindowsSpellingIsInsideOrNot) {
  EXPECT_EQ(PlaceInWorkspace("/w/", "/w/XML/a.xml")->folders, std::vector<std::string>{"XML"});
  EXPECT_FALSE(PlaceInWorkspace("/w/", "/elsewhere/a.xml"));
  // Going up twice from XML lands above /w/, so ".." cannot bring an outside path in.
  EXPECT_FALSE(PlaceInWorkspace("/w/", "/w/XML/../../a.xml"));
  EXPECT_FALSE(PlaceInWorkspace("", "/w/a.xml"));
  EXPECT_EQ(FolderInWorkspace("/w/", "/w/XML/"), std::vector<std::string>{"XML"});
  // The root itself counts as inside, with no folders: an empty list, not nothing.
  EXPECT_EQ(FolderInWorkspace("/w/", "/w/"), std::vector<std::string>{});
  EXPECT_FALSE(FolderInWorkspace("/w/", "/w/XML"));
  EXPECT_FALSE(FolderInWorkspace("/w/", "/x/XML/"));
}

}  // namespace
}  // namespace ombrel
