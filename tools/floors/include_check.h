// Holds a source tree to its floor table: reads every #include "…" of every source file and
// names each arrow that runs up a floor or sideways between units, into a host folder that is
// not the deliverable's seam, or out of a file the table does not place.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/floors/floor_table.h"

namespace floors {

struct Include {
  std::string from;    // path from the root, '/'-separated
  int line = 0;
  std::string target;  // the included file, from the root
};

struct Violation {
  Include include;     // for an unplaced file: `from` only
  std::string reason;  // "upward: floor 4 kv2 -> floor 5 testsupport"
};

// Every #include "…" of the sources (.h, .cpp) under `root`, except the folders that hold no
// sources of ours (build trees, docs, scripts). Targets are resolved from the root, then from
// the including file's folder; an include that names no file of the tree is left out.
std::vector<Include> ReadIncludes(const std::filesystem::path& root,
                                  std::vector<std::string>* sources = nullptr);

// The verdict on one include; empty when it is allowed.
std::string Judge(const FloorTable& table, const Include& include);

// Every violation of the tree: unplaced source files and arrows the table does not allow.
std::vector<Violation> CheckTree(const FloorTable& table, const std::filesystem::path& root);

}  // namespace floors
