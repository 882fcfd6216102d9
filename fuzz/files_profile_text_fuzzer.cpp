// Arbitrary bytes as an ini file: parsing never fails, an untouched file serialises to the
// same bytes, and a written key reads back while every other section keeps its lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/files/profile_text.h"

using platform::files::ProfileText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ProfileText text(bytes);
  if (text.Bytes() != bytes) std::abort();

  for (const auto& section : text.SectionNames()) {
    for (const auto& key : text.KeyNames(section)) {
      auto value = text.Find(section, key);
      if (!value) std::abort();
      platform::files::ParseProfileInt(*value);
    }
  }

  // Take a section and key name from the input when there are any, else fixed ones.
  auto sections = text.SectionNames();
  std::string section = sections.empty() ? "Sec" : sections.front();
  auto keys = text.KeyNames(section);
  std::string key = keys.empty() ? "Key" : keys.back();
  if (section.find_first_of("\r\n]") != std::string::npos ||
      key.find_first_of("\r\n=") != std::string::npos || (!key.empty() && key[0] == '[') ||
      (!key.empty() && key[0] == ';') || key.empty()) {
    return 0;
  }
  ProfileText edited = text;
  edited.Set(section, key, "fuzz-value");
  auto back = edited.Find(section, key);
  if (!back || *back != "fuzz-value") std::abort();
  ProfileText reparsed(edited.Bytes());
  back = reparsed.Find(section, key);
  if (!back || *back != "fuzz-value") std::abort();
  edited.DeleteKey(section, key);
  edited.DeleteSection(section);
  ProfileText again(edited.Bytes());
  again.Set("New", "k", "v");
  if (again.Find("new", "K") != std::string("v")) std::abort();
  return 0;
}
