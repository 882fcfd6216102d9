// floors [ROOT [DOC]]: holds the source tree at ROOT (default: the current folder) to the
// floor table of DOC (default: ROOT/docs/ARCHITECTURE.md) and its CMake lists; prints each
// violation and each .cpp no CMake file names, and exits 1 when there is one.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/floors/include_check.h"
#include "tools/floors/source_lists.h"

int main(int argc, char** argv) {
  std::filesystem::path root = argc > 1 ? argv[1] : ".";
  std::filesystem::path doc = argc > 2 ? argv[2] : root / "docs" / "ARCHITECTURE.md";
  std::ifstream in(doc);
  std::stringstream text;
  text << in.rdbuf();
  auto block = floors::FloorTable::BlockOf(text.str());
  floors::FloorTable table;
  std::string error;
  if (!block || !table.Parse(*block, error)) {
    std::fprintf(stderr, "floors: no floor table in %s %s\n", doc.c_str(), error.c_str());
    return 2;
  }
  auto violations = floors::CheckTree(table, root);
  for (const auto& v : violations) {
    if (v.include.target.empty()) {
      std::printf("%s: %s\n", v.include.from.c_str(), v.reason.c_str());
    } else {
      std::printf("%s:%d: includes \"%s\": %s\n", v.include.from.c_str(), v.include.line,
                  v.include.target.c_str(), v.reason.c_str());
    }
  }
  auto unlisted = floors::UnlistedSources(root);
  for (const auto& source : unlisted) {
    std::printf("%s: no CMake list names it\n", source.c_str());
  }
  return violations.empty() && unlisted.empty() ? 0 : 1;
}
