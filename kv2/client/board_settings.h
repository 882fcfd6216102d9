// The game client's settings file, "<base>\skin\Dravo\Setup.ini", section GAMESETUP: the
// switches ENABLESOUND, ENABLEMUSIC and ENABLE3DBOARD ("1" or "0").
#pragma once

#include <string>

std::string SetupIniPath();
// GetPrivateProfileIntA of the key: nonzero is on.
bool ReadSetupSwitch(const char* key, int defaultValue);
// Writes "1" or "0"; a failed write is logged (and answered false).
bool WriteSetupSwitch(const char* key, bool on);
