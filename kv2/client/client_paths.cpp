/*
 * Builds bounded printf strings and the engine's log path, whose file name comes from a game name
 * that is filtered first.
 */
#include "kv2/client/client_paths.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

std::string FormatString(size_t size, const char* format, ...) {
  if (format == nullptr || size == 0) return {};
  std::vector<char> buffer(size);
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buffer.data(), size, format, args);
  va_end(args);
  return n < 0 ? std::string() : std::string(buffer.data());
}

std::string SafeGameName(const char* gameName) {
  std::string safe;
  // At most 63 characters are kept, and dropped ones don't count: "..\..\evil" becomes "evil".
  for (const char* p = gameName != nullptr ? gameName : ""; *p != 0 && safe.size() < 63; ++p) {
    const char c = *p;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
        c == '-') {
      safe += c;
    }
  }
  return safe.empty() ? kGameShortName : safe;
}

std::string EngineLogPath(const char* baseDirectory, const char* gameName) {
  std::string path = std::string(baseDirectory != nullptr ? baseDirectory : "") + "Log\\HGE_" +
                     SafeGameName(gameName) + ".log";
  // The limit of 260 includes the terminating zero, so the longest path returned has 259
  // characters.
  return path.size() < 260 ? path : std::string();
}
