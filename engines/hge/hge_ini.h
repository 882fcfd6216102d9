// The engine's ini calls on the file chosen as HGE_INIFILE. A missing key or an empty value
// gives the default; otherwise Ini_GetInt and Ini_GetFloat convert like atoi and atof, so a
// text that is not a number reads 0 (for Ini_GetFloat also nan, inf and what a float cannot
// hold).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engines/hge/app_directory.h"

namespace hge {

class IniStore {
 public:
  // Names resolve under the application directory (as every engine file does).
  explicit IniStore(const AppDirectory& appDir) : m_AppDir(appDir) {}

  // System_SetState(HGE_INIFILE, name); an empty name reads nothing.
  void SetIniFile(std::string_view gbkName) { m_Name = gbkName; }
  const std::string& IniFile() const { return m_Name; }

  int Ini_GetInt(const char* section, const char* name, int def);
  float Ini_GetFloat(const char* section, const char* name, float def);
  // The text lives in a buffer of at most 255 bytes that the next Ini call overwrites.
  const char* Ini_GetString(const char* section, const char* name, const char* def);

  // The conversions, for tests and callers that already hold a value.
  static int ToInt(std::string_view text);
  static float ToFloat(std::string_view text);
  // The text as Ini_GetString gives it: at most 255 bytes, cut between characters.
  static std::string ToText(std::string_view text);

 private:
  std::optional<std::string> Value(const char* section, const char* name) const;

  const AppDirectory& m_AppDir;
  std::string m_Name;
  std::string m_Buffer;
};

}  // namespace hge
