/*
 * Keeps on/off switches in one section of an ini file; reads and writes build the same path anew
 * on each call, and no value is cached here.
 */
#include "kv2/client/board_settings.h"

#include "kv2/client/client_paths.h"
#include "kv2/client/client_state.h"
#include "kv2/client/log_context.h"
#include "platform/files/profile_api.h"

namespace {
constexpr const char* kSection = "GAMESETUP";
}

std::string SetupIniPath() {
  // The base directory ends in a backslash; the doubled one is one separator to the files.
  return std::string(GetBaseDirectory()) + "\\skin\\" + kGameShortName + "\\Setup.ini";
}

bool ReadSetupSwitch(const char* key, int defaultValue) {
  // A missing file or key gives the default; a stored number other than 0, such as 2, counts as
  // on.
  return GetPrivateProfileIntA(kSection, key, defaultValue, SetupIniPath().c_str()) != 0;
}

bool WriteSetupSwitch(const char* key, bool on) {
  const std::string path = SetupIniPath();
  if (WritePrivateProfileStringA(kSection, key, on ? "1" : "0", path.c_str())) return true;
  LogContext("WriteSetupSwitch", __LINE__, 2).Log("%s not written to [%s]", key, path.c_str());
  return false;
}
