/*
 * Keeps the host program's folder in one buffer for path building, and reduces a server's game
 * name to a plain file name part.
 */
#include "kv2/adapter/base_directory.h"

#include <cstring>

#include "hosts/kerrowv2/log.h"
#include "platform/files/file_api.h"
#include "platform/files/path_text.h"

namespace {
// Empty until InitHostProgramFolder has run.
char g_BaseDirectory[260] = {};
}  // namespace

void InitHostProgramFolder() {
  char path[260] = {};
  GetModuleFileNameA(GetModuleHandleA(nullptr), path, sizeof path);
  PathRemoveFileSpecA(path);
  PathAddBackslashA(path);
  std::memcpy(g_BaseDirectory, path, sizeof g_BaseDirectory);
  SetCurrentDirectoryA(g_BaseDirectory);
}

const char* GetHostProgramFolder() { return g_BaseDirectory; }

std::string SafeGameName(const std::string& serverGameName) {
  bool plain = !serverGameName.empty() && serverGameName.size() <= 63;
  for (char c : serverGameName) {
    // One character outside the set clears the flag for good: "a.b" fails at the dot and becomes
    // "Dravo".
    plain = plain && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-');
  }
  if (plain) return serverGameName;
  glog.log("CMyDlgGame::GetGameName", "game name \"%s\" is not a plain name; \"Dravo\" used",
           serverGameName.c_str());
  return "Dravo";
}
