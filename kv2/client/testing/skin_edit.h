// Reading and changing a skin copy's ini files for tests: the layout ini (Skin\Dravo\Dravo.ini)
// and the settings file (skin\Dravo\Setup.ini), through the Windows profile calls.
#pragma once

#include <optional>
#include <string>

#include "kv2/client/testing/skin_copy.h"

namespace kv2::testing {

std::string SkinIniPath(const SkinCopy& skin);
std::string SetupFilePath(const SkinCopy& skin);
// Null deletes the key.
bool SetSkinKey(const SkinCopy& skin, const char* section, const char* key, const char* value);
std::optional<std::string> SkinKey(const SkinCopy& skin, const char* section, const char* key);
// The key read as a number; NaN when it is missing.
float SkinFloat(const SkinCopy& skin, const char* section, const char* key);
std::optional<std::string> SetupKey(const SkinCopy& skin, const char* key);
bool SetSetupKey(const SkinCopy& skin, const char* key, const char* value);

}  // namespace kv2::testing
