// Folders that give a file made in them more than its maker asked for: a
// set-group-ID folder its own group, a default access list its entries
// (the file's bits then setting only its list's mask). Each is laid out for
// nobody, the other user of the tests, so a test can show that a file made
// there for a private source stays closed to that user.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace ombrel::testing {

struct WideningFolder {
  const char* what;
  // Lays out the folder at the path given; false where its file system
  // cannot (one that keeps no access lists).
  std::function<bool(const std::string& folder)> lay;
};

// A set-group-ID folder of nobody's group; a folder with a default access
// list naming nobody; nobody's own folder with that list.
const std::vector<WideningFolder>& FoldersGivingNobodyNewFiles();

// Why files in folder cannot be given a mode (FAT through FUSE); "" when
// they can.
std::string WhyNoModesIn(const std::string& folder);

// Checks that the file name in folder, made for root's source of mode
// source (0640 or 0600) and group root, carries no access list, has
// source's bits (less its group's where its group is not root), and that
// nobody cannot read it though they read a file there that the folder's
// bits let them read.
void ExpectClosedToNobody(const std::string& folder, const std::string& name, mode_t source = 0640);

}  // namespace ombrel::testing
