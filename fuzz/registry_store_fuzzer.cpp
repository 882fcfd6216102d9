// Arbitrary bytes as a registry store file: parsing answers a store or an error, never
// crashes, and a parsed store formats and parses back to the same keys and values.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/registry/registry_store.h"

using platform::registry::FormatStore;
using platform::registry::ParseStore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto keys = ParseStore(bytes, &error);
  if (!keys) return 0;
  std::string formatted = FormatStore(*keys);
  auto again = ParseStore(formatted, &error);
  if (!again || again->size() != keys->size()) std::abort();
  for (size_t i = 0; i < keys->size(); ++i) {
    const auto& a = (*keys)[i];
    const auto& b = (*again)[i];
    if (a.path != b.path || a.values.size() != b.values.size()) std::abort();
    for (size_t j = 0; j < a.values.size(); ++j) {
      if (a.values[j].name != b.values[j].name || a.values[j].data != b.values[j].data) {
        std::abort();
      }
    }
  }
  if (FormatStore(*again) != formatted) std::abort();
  return 0;
}
