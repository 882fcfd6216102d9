// Skin resource readers over arbitrary bytes. The first byte picks the reader:
// even: a zip resource pack (password "pw"), every entry read; odd: a resource script whose
// includes all name the same input again (so nesting and its limit are exercised).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engines/hge/resource_pack.h"
#include "engines/hge/resource_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool pack = (data[0] & 1) == 0;
  ++data;
  --size;
  std::string error;
  if (pack) {
    auto opened = hge::ResourcePack::Open(std::vector<uint8_t>(data, data + size), "pw", error);
    if (!opened) {
      if (error.empty()) std::abort();
      return 0;
    }
    for (const std::string& name : opened->EntryNames()) {
      std::vector<uint8_t> out;
      auto result = opened->Read(name, out, error);
      if (result == hge::ResourcePack::ReadResult::NotFound) std::abort();
      if (out.size() > hge::ResourcePack::kMaxEntryBytes) std::abort();
    }
    return 0;
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  hge::ScriptReader reader = [&text](const std::string&, std::string& out, std::string&) {
    out = text;
    return true;
  };
  hge::ResourceScript script;
  if (!hge::ParseResourceScript(text, "fuzz", reader, script, error) && error.empty()) std::abort();
  for (const auto& s : script.sprites) {
    if (s.w < 0 || s.h < 0) std::abort();
  }
  for (const auto& a : script.animations) {
    if (a.frames < 1 || !(a.fps > 0)) std::abort();
  }
  return 0;
}
