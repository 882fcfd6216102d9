// Sources are listed by name in the CMake files (never globbed): a .cpp that no CMake file of
// its folder or a folder above it names is built by nothing, and a test or a self-registering
// part in it would be lost without a word. A name with ${…} in a list stands for any text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace floors {

// The .cpp files under `root` (outside build trees, docs and scripts) that no CMakeLists.txt
// or *.cmake of their folder or of a folder above them names.
std::vector<std::string> UnlistedSources(const std::filesystem::path& root);

}  // namespace floors
