// The adapter's base directory: the host program's folder with a trailing backslash (a
// Windows name, GBK), fixed when the room manager is made, which also makes it the process's
// current directory. The settings, URL, icon, emotion-picker and screenshot paths start here.
#pragma once

#include <string>

// Takes the host program's folder and makes it the current directory.
void InitHostProgramFolder();
const char* GetHostProgramFolder();

// The server's game name as a file name part: itself when it is 1 to 63 of A-Z, a-z, 0-9,
// '_' and '-', else "Dravo" (logged), so outside text never steers a path.
std::string SafeGameName(const std::string& serverGameName);
