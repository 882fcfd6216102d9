// Names and paths of the game client: the game's short name and skin files, and the engine
// log named after the server's game name, which only keeps characters safe in a file name.
#pragma once

#include <string>

constexpr const char* kGameShortName = "Dravo";
constexpr const char* kSkinIni = "Skin\\Dravo\\Dravo.ini";
constexpr const char* kResourceScript = "Skin\\Dravo\\Dravo.dat";
constexpr unsigned kGameId = 12020101;

// printf into a string of at most `size` - 1 bytes.
std::string FormatString(size_t size, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The game name as a file-name part: only A-Z, a-z, 0-9, '_' and '-' are kept; "Dravo" when
// nothing is left.
std::string SafeGameName(const char* gameName);
// "<base>Log\HGE_<game>.log", or "" when it would not fit in 260 bytes.
std::string EngineLogPath(const char* baseDirectory, const char* gameName);
