// Commands about the game window and the pages beside the game: shop, help, minimise,
// maximise, restore, close.
#include <cstring>
#include <string>
#include <strings.h>

#include "engines/hge/hge.h"
#include "kv2/client/client_state.h"
#include "kv2/client/command_handlers.h"
#include "kv2/client/game_services.h"
#include "kv2/client/log_context.h"
#include "platform/shell/process_api.h"
#include "platform/text/gbk.h"
#include "platform/win/window.h"

namespace {

constexpr int kShopPage = 7204;
constexpr int kHelpPage = 7202;

void ShowEngineWindows(int show) {
  HGE* hge = GetHge();
  if (hge == nullptr) return;
  ShowWindow(hge->System_GetState(HGE_HWNDPARENT), show);
  ShowWindow(hge->System_GetState(HGE_HWND), show);
}

void CloseGame() {
  if (IGameServices* services = GetGameServices()) services->CloseGame();
}

// Only web pages are opened: the address comes from the hall's settings, and anything else
// (a program, a document, another scheme) would run on the user's machine.
bool IsWebAddress(const char* url) {
  return strncasecmp(url, "http://", 7) == 0 || strncasecmp(url, "https://", 8) == 0;
}

}  // namespace

void CGameShopCommand::Invoke(CSkinWindow*) {
  if (IGameServices* services = GetGameServices()) {
    services->OpenURL(kShopPage, "OpenURL@Parent/", GBK_TEXT("商场\n960\n646").c_str());
  }
}

void CMinimizeWindowCommand::Invoke(CSkinWindow*) {
  IGameServices* services = GetGameServices();
  if (services == nullptr) return;
  HWND window = services->GetGameWindow();
  if (!IsIconic(window)) ShowWindow(window, SW_MINIMIZE);
}

void CMaximizeCommand::Invoke(CSkinWindow*) { ShowEngineWindows(SW_SHOWMAXIMIZED); }
void CRestoreCommand::Invoke(CSkinWindow*) { ShowEngineWindows(SW_RESTORE); }
void CCloseWindowCommand::Invoke(CSkinWindow*) { CloseGame(); }
void COKCommand::Invoke(CSkinWindow*) { CloseGame(); }

void CHelpCommand::Invoke(CSkinWindow*) {
  IGameServices* services = GetGameServices();
  if (services == nullptr) return;
  const char* answer = services->GetURL(kHelpPage);
  const std::string url = answer != nullptr ? answer : "";
  if (!IsWebAddress(url.c_str())) {
    LogContext("CHelpCommand::Invoke", __LINE__, 2)
        .Log("help address refused (not http or https): [%s]", url.c_str());
    return;
  }
  ShellExecuteA(nullptr, "Open", url.c_str(), nullptr, nullptr, SW_HIDE);
}
