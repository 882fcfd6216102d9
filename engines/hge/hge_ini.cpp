/*
 * Reads single settings from an ini file by section and key. Each Ini call goes through Value,
 * which resolves the file name and looks the key up anew, and then through the matching static
 * converter. The store keeps no values between calls, only the file name and the last text handed
 * out.
 */
#include "engines/hge/hge_ini.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>

#include "platform/files/path_map.h"
#include "platform/files/profile_api.h"
#include "platform/text/gbk.h"

namespace hge {

// Turns a missing file name, null argument, unresolved file, absent key or empty text into one
// nullopt, so callers need a single test to fall back on their default.
std::optional<std::string> IniStore::Value(const char* section, const char* name) const {
  if (m_Name.empty() || section == nullptr || name == nullptr) return std::nullopt;
  auto path = m_AppDir.Find(m_Name);
  if (!path) return std::nullopt;
  auto value = platform::files::ReadProfileValue(platform::files::ToWindowsName(path->string()),
                                                 section, name);
  if (!value || value->empty()) return std::nullopt;
  return value;
}

int IniStore::ToInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (text[i] - '0');
    // Holds v at 2147483648, so a long digit run cannot overflow it. That is one more than
    // INT_MAX, to keep INT_MIN reachable after the sign; a positive 99999999999 drops to
    // 2147483647 below.
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  return static_cast<int>(v);
}

float IniStore::ToFloat(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // from_chars accepts a minus sign but no plus, so a plus is skipped here.
  if (i < text.size() && text[i] == '+') ++i;
  double v = 0;
  auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
  (void)end;
  // nan, inf and what a float cannot hold are no number a skin means: they read 0 too.
  if (ec != std::errc() || !(std::fabs(v) <= FLT_MAX)) return 0.0f;
  return static_cast<float>(v);
}

int IniStore::Ini_GetInt(const char* section, const char* name, int def) {
  auto value = Value(section, name);
  return value ? ToInt(*value) : def;
}

float IniStore::Ini_GetFloat(const char* section, const char* name, float def) {
  auto value = Value(section, name);
  return value ? ToFloat(*value) : def;
}

std::string IniStore::ToText(std::string_view text) {
  if (text.size() <= 255) return std::string(text);
  // Cut at a character boundary: never half of a two-byte GBK character.
  size_t cut = 0;
  for (size_t i = 0; i < 255;) {
    size_t step = platform::text::IsGbkLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + step > 255) break;
    i += step;
    cut = i;
  }
  return std::string(text.substr(0, cut));
}

const char* IniStore::Ini_GetString(const char* section, const char* name, const char* def) {
  auto value = Value(section, name);
  // ToText builds a separate string before m_Buffer is assigned, so def may point at the text of
  // an earlier call.
  m_Buffer = ToText(value ? *value : (def != nullptr ? def : ""));
  return m_Buffer.c_str();
}

}  // namespace hge
