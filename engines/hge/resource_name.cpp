/*
 * Turns a file name into its lookup key in one pass, then drops leading ./ parts.
 */
#include "engines/hge/resource_name.h"

#include "platform/text/gbk.h"

namespace hge {

// For example, .\Skin\\A.PNG becomes ./skin/a.png and then skin/a.png.
std::string ResourceKey(std::string_view gbkName) {
  std::string key;
  key.reserve(gbkName.size());
  for (size_t i = 0; i < gbkName.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(gbkName[i]);
    // The pair is copied whole, so a second byte of 0x5C is not taken for a separator. A lead byte
    // at the very end is handled as a single byte.
    if (platform::text::IsGbkLeadByte(c) && i + 1 < gbkName.size()) {
      key += gbkName[i];
      key += gbkName[++i];
      continue;
    }
    if (c == '\\') c = '/';
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    // Doubled separators name the same file.
    if (c == '/' && !key.empty() && key.back() == '/') continue;
    key += static_cast<char>(c);
  }
  while (key.size() > 2 && key[0] == '.' && key[1] == '/') key.erase(0, 2);
  return key;
}

}  // namespace hge
