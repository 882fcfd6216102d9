/*
 * Keeps the name-to-factory map that engines fill during static initialisation and RunCli reads
 * later.
 */
#include "tools/xq/engine.h"

#include <map>

namespace xq {
namespace {
std::map<std::string, EngineFactory, std::less<>>& Registry() {
  // Built on first use, so registration works whatever order the source files are initialised in.
  static std::map<std::string, EngineFactory, std::less<>> registry;
  return registry;
}
}  // namespace

bool RegisterEngine(const std::string& name, EngineFactory factory) {
  // A duplicate name keeps the first factory and returns false.
  return Registry().emplace(name, std::move(factory)).second;
}

std::unique_ptr<Engine> CreateEngine(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second();
}

std::vector<std::string> EngineNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Registry()) names.push_back(name);
  return names;
}

}  // namespace xq
