// Arbitrary bytes as a Windows file name from outside text (a skin, a message): resolved
// against a small base directory with the stay-inside flag, the answer is a refusal or a path
// inside the base directory; resolved without it, the call still answers.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/diag/diag.h"
#include "platform/files/path_map.h"

namespace {

const std::string& Base() {
  static const std::string base = [] {
    auto dir = std::filesystem::temp_directory_path() / "dravo-path-fuzz" / "base";
    std::filesystem::create_directories(dir / "Skin" / "Dravo");
    std::ofstream(dir / "Skin" / "Dravo" / "Setup.ini") << "[GAMESETUP]\n";
    platform::files::SetBaseDirectory(dir.string());
    platform::diag::Configure("files:off");  // every refusal would be a line
    return platform::files::BaseDirectory();
  }();
  return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& base = Base();
  std::string name(reinterpret_cast<const char*>(data), size);
  if (name.find('\0') != std::string::npos) return 0;  // names arrive as C strings
  for (auto anchor :
       {platform::files::Anchor::kCurrentDirectory, platform::files::Anchor::kBaseDirectory}) {
    platform::files::ResolveOptions options;
    options.anchor = anchor;
    options.insideBase = true;
    auto inside = platform::files::ResolvePath(name, options);
    if (inside) {
      const std::string& p = inside->linuxPath;
      bool ok = p == base || (p.size() > base.size() && p.compare(0, base.size(), base) == 0 &&
                              p[base.size()] == '/');
      if (!ok || p.find("/../") != std::string::npos) std::abort();
    }
    options.insideBase = false;
    platform::files::ResolvePath(name, options);
  }
  return 0;
}
