// IGameServices::OpenURL: a page of the hall (help, card purchase, shop) handed to the host as
// the command "word[+parent window]\naddress\nextra". Only http and https addresses reach the
// host: the address comes from settings and the server, and the host opens what it is given.
#include <string>

#include "hosts/kerrowv2/log.h"
#include "hosts/kerrowv2/room_manager.h"
#include "kv2/adapter/game_window.h"
#include "platform/text/gbk.h"
#include "platform/win/window.h"

namespace {

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// expanded again: "a" to "aa" turns "aba" into "aabaa". The pattern must not be empty, or the loop
// would not end.
void ReplaceEvery(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

bool IsWebAddress(const std::string& address) {
  auto startsWith = [&address](const char* scheme) {
    const std::string prefix = scheme;
    // The scheme alone is refused; at least one character has to follow it.
    if (address.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      const char c = address[i];
      if ((c >= 'A' && c <= 'Z' ? c + 32 : c) != prefix[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

}  // namespace

void CMyDlgGame::OpenURL(int urlId, const char* command, const char* extra) {
  constexpr const char* kWhere = "CMyDlgGame::OpenURL";
  std::string address = GetURL(urlId);
  if (address.empty()) {
    glog.log(kWhere, GBK_TEXT("获取URLID[%d]地址为空！").c_str(), urlId);
    return;
  }
  std::string message = command != nullptr ? command : "";
  // A null command has become empty text and is refused here as well.
  if (message.find("OpenURL") == std::string::npos) {
    glog.log(kWhere, GBK_TEXT("使用了非法命令：%s").c_str(), message.c_str());
    return;
  }
  // Only this exact command gets the window handle, appended in decimal, or 0 when there is no
  // live game window.
  if (message == "OpenURL@Parent/") {
    CDlgGame* window = m_pRoomManager->m_pGameWnd;
    const HWND hwnd = window != nullptr ? window->GetSafeHwnd() : nullptr;
    message += std::to_string(hwnd != nullptr && IsWindow(hwnd) ? reinterpret_cast<uintptr_t>(hwnd) : 0);
  }
  message += "\n";
  ReplaceEvery(address, "%SITE%", m_pRoomManager->GetSiteName());
  ReplaceEvery(address, "%GAMEENAME%", m_pRoomManager->m_strGameName.Str());
  ReplaceEvery(address, "%SERVERID%", std::to_string(GetServerId()));
  ReplaceEvery(address, "%DESKID%", std::to_string(GetTableId()));
  ReplaceEvery(address, "%CHAIRID%", std::to_string(GetChairId()));
  // The check comes after the placeholders are filled in, so it judges the address the host will
  // get. "%SITE%/help" passes only if the site name brings the scheme with it.
  if (!IsWebAddress(address)) {
    glog.log(kWhere, "address of URL id %d is not a web address: \"%s\"", urlId, address.c_str());
    return;
  }
  // Without an extra text the message still ends in a newline, which keeps its three parts.
  message += address + "\n" + (extra != nullptr ? extra : "");
  glog.debug(kWhere, "%s", message.c_str());
  m_pRoomManager->Execute(message.c_str());
}
