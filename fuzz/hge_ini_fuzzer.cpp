// Arbitrary bytes as a skin's ini file: every value it holds, and the whole input as one
// value, read as Ini_GetInt, Ini_GetFloat and Ini_GetString do. A float is always finite; a
// text is at most 255 bytes, a prefix of the value, and never ends inside a GBK character.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engines/hge/hge_ini.h"
#include "platform/files/profile_text.h"
#include "platform/text/gbk.h"

namespace {

void Read(std::string_view value) {
  hge::IniStore::ToInt(value);
  if (!std::isfinite(hge::IniStore::ToFloat(value))) std::abort();
  const std::string text = hge::IniStore::ToText(value);
  if (text.size() > 255 || value.substr(0, text.size()) != text) std::abort();
  if (value.size() <= 255 && text.size() != value.size()) std::abort();
  size_t i = 0;
  while (i < text.size()) {
    i += platform::text::IsGbkLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  if (i != text.size() && value.size() > 255) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Read(bytes);
  const platform::files::ProfileText ini(bytes);
  for (const auto& section : ini.SectionNames()) {
    for (const auto& key : ini.KeyNames(section)) {
      if (auto value = ini.Find(section, key)) Read(*value);
    }
  }
  return 0;
}
