// The emotion picker "Glintface.exe": started from the host program's folder (never through the
// current directory, which a file dialog moves) with its five EMOTION_* variables in its own
// environment (the process's environment is left alone), tested and ended by its handle. A
// handle the window did not start, or has stopped already, answers false.
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "kv2/adapter/base_directory.h"
#include "kv2/adapter/game_window.h"
#include "platform/shell/environment.h"
#include "platform/shell/process_api.h"
#include "platform/text/gbk.h"
#include "platform/win/kernel.h"

namespace {

// Handles of pickers started and not stopped; shared by every game window of the process.
std::set<HANDLE>& LiveHandles() {
  static std::set<HANDLE> handles;
  return handles;
}
std::mutex& HandlesLock() {
  static std::mutex m;
  return m;
}

// The process's environment with `extra` set (GBK "NAME=value" entries), as a block.
std::string EnvironmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> entries;
  for (const std::string& utf8 : platform::shell::EnvironmentBlock())
    entries.push_back(platform::text::Utf8ToGbk(utf8));
  for (const std::string& entry : extra) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(entries, [&name](const std::string& e) { return e.rfind(name, 0) == 0; });
    entries.push_back(entry);
  }
  std::string block;
  for (const std::string& entry : entries) block += entry + '\0';
  block += '\0';
  return block;
}

}  // namespace

HANDLE CMyDlgGame::StartGlintface(const char* file, RECT* rect, HWND owner, const char* caption,
                                  int, bool opaque) {
  const RECT r = rect != nullptr ? *rect : RECT{};
  char rectText[64];
  std::snprintf(rectText, sizeof rectText, "%d, %d, %d, %d", static_cast<int>(r.left),
                static_cast<int>(r.top), static_cast<int>(r.right - r.left),
                static_cast<int>(r.bottom - r.top));
  const std::string base = GetHostProgramFolder();
  const std::string block = EnvironmentWith({
      "EMOTION_FILE=" + base + "\\" + (file != nullptr ? file : ""),
      std::string("EMOTION_RECT=") + rectText,
      "EMOTION_HWND=" + (owner != nullptr ? std::to_string(reinterpret_cast<uintptr_t>(owner))
                                           : std::string()),
      std::string("EMOTION_CAPTION=") + (caption != nullptr ? caption : ""),
      std::string("EMOTION_OPAQUE=") + (opaque ? "1" : "0"),
  });
  const std::string program = base + "Glintface.exe";
  STARTUPINFOA startup{};
  startup.cb = 68;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0,
                      const_cast<char*>(block.data()), nullptr, &startup, &info))
    return nullptr;
  CloseHandle(info.hThread);
  std::lock_guard lock(HandlesLock());
  LiveHandles().insert(info.hProcess);
  return info.hProcess;
}

bool CMyDlgGame::IsGlintfaceRunning(HANDLE process) {
  {
    std::lock_guard lock(HandlesLock());
    if (LiveHandles().count(process) == 0) return false;
  }
  return WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
}

bool CMyDlgGame::StopGlintface(HANDLE process) {
  {
    std::lock_guard lock(HandlesLock());
    if (LiveHandles().erase(process) == 0) return false;
  }
  const bool ended = TerminateProcess(process, static_cast<UINT>(-1)) != FALSE;
  CloseHandle(process);
  return ended;
}
