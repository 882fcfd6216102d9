/*
 * Builds the Windows paths of a skin copy's two ini files and reads or writes single keys in them.
 * Reads and writes of one file share the same path function, so a test reads back the file it
 * changed.
 */
#include "kv2/client/testing/skin_edit.h"

#include <cmath>
#include <cstdlib>

#include "platform/files/profile_api.h"

namespace kv2::testing {

std::string SkinIniPath(const SkinCopy& skin) { return skin.InstallDir() + "Skin\\Dravo\\Dravo.ini"; }

std::string SetupFilePath(const SkinCopy& skin) { return skin.InstallDir() + "skin\\Dravo\\Setup.ini"; }

bool SetSkinKey(const SkinCopy& skin, const char* section, const char* key, const char* value) {
  return WritePrivateProfileStringA(section, key, value, SkinIniPath(skin).c_str()) != 0;
}

std::optional<std::string> SkinKey(const SkinCopy& skin, const char* section, const char* key) {
  return platform::files::ReadProfileValue(SkinIniPath(skin), section, key);
}

float SkinFloat(const SkinCopy& skin, const char* section, const char* key) {
  const auto text = SkinKey(skin, section, key);
  // Text without a leading number reads as 0, which keeps it apart from the NaN of a missing key.
  return text ? std::strtof(text->c_str(), nullptr) : std::nanf("");
}

std::optional<std::string> SetupKey(const SkinCopy& skin, const char* key) {
  return platform::files::ReadProfileValue(SetupFilePath(skin), "GAMESETUP", key);
}

bool SetSetupKey(const SkinCopy& skin, const char* key, const char* value) {
  return WritePrivateProfileStringA("GAMESETUP", key, value, SetupFilePath(skin).c_str()) != 0;
}

}  // namespace kv2::testing
