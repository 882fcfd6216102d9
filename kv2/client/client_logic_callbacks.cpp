// The board scene's three callbacks: a move, a result report and a chat text, each sent to
// the server through the current client's services.
#include <string>

#include "kv2/client/board_scene.h"
#include "kv2/client/client_logic.h"
#include "kv2/client/client_state.h"
#include "kv2/client/game_msg_buffer.h"
#include "platform/clock/clock.h"
#include "platform/text/gbk.h"
#include "platform/text/gbk_cut.h"

namespace {

// Sends the player's moves, result reports and chat to the server, holding back reports and chat
// that come too soon. The functions are static and find the scene and services through the
// globals, so they also work when either is absent. The limits rest on GetTickCount times kept in
// variables that all clients in the process share.
constexpr DWORD kResultReportMs = 5000;
constexpr DWORD kChatIntervalMs = 1500;
constexpr size_t kChatLongest = 100;  // a longer text is cut...
constexpr size_t kChatCut = 99;       // ...to at most this many bytes

DWORD g_LastResultReport = 0;
DWORD g_LastChatSend = 0;
DWORD g_LastChatNotice = 0;

}  // namespace

void CClientLogic::ResetSendTimes() {
  g_LastResultReport = 0;
  g_LastChatSend = 0;
  g_LastChatNotice = 0;
}

void CClientLogic::SendMove(const BoardCell* from, const BoardCell* to) {
  // The lock is set before the null tests, so input is locked even when nothing can be sent.
  if (CBoardScene* scene = GetBoardScene()) scene->SetFlag(SCENE_INPUT_LOCKED);
  IGameServices* services = GetGameServices();
  if (services == nullptr || from == nullptr || to == nullptr) return;
  CGameMsgBuffer buffer;
  buffer.WriteCell(*from).WriteCell(*to);
  services->SendGameLogic(MSG_MOVE, buffer.Data(), buffer.Size());
}

void CClientLogic::SendResultReached(const CBoardModel* board) {
  if (CBoardScene* scene = GetBoardScene()) scene->SetFlag(SCENE_INPUT_LOCKED);
  const DWORD now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is 512
  // ms.
  if (board == nullptr || now - g_LastResultReport <= kResultReportMs || board->m_Result[0] == 0) {
    return;
  }
  g_LastResultReport = now;
  if (IGameServices* services = GetGameServices()) {
    services->SendGameLogic(MSG_RESULT_REACHED, nullptr, 0);
  }
}

void CClientLogic::SendChat(const std::string* text) {
  IGameServices* services = GetGameServices();
  if (services != nullptr && services->IsWatcher()) return;  // no chat at the table
  const DWORD now = GetTickCount();
  // After a send at 10000, a text at 11000 is refused and one at 11500 goes out. A last time above
  // now, as after a wrap, lets the text through.
  if (g_LastChatSend < now && now - g_LastChatSend < kChatIntervalMs) {
    if (now - g_LastChatNotice > kChatIntervalMs) {
      if (CBoardScene* scene = GetBoardScene()) {
        scene->AddSystemText(GBK_TEXT("发送消息速度过快，请稍候再试！").c_str(), true);
      }
      g_LastChatNotice = now;
    }
    return;
  }
  g_LastChatSend = now;
  // Zeroing the notice time lets the next refusal show its notice without waiting out the previous
  // one.
  g_LastChatNotice = 0;
  if (text == nullptr) return;
  std::string line = *text;
  if (line.size() > kChatLongest) line = std::string(platform::text::CutGbk(line, kChatCut));
  if (!line.empty() && services != nullptr) services->SendChat(-1, line.c_str());
}
