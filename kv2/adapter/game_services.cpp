// The game window's IGameServices slots that are not told elsewhere: identity of the user,
// table and seat, the skin, logging, sending, timers and cursor through the window host, and
// the host's own operations.
#include <cstdio>

#include "hosts/kerrowv2/client_skin.h"
#include "hosts/kerrowv2/log.h"
#include "hosts/kerrowv2/room_manager.h"
#include "kv2/adapter/base_directory.h"
#include "kv2/adapter/game_window.h"
#include "kv2/adapter/hall_packets.h"
#include "kv2/adapter/hall_senders.h"
#include "kv2/adapter/network_player.h"
#include "kv2/adapter/screenshot.h"
#include "kv2/client/client_entry.h"
#include "platform/clock/clock.h"
#include "platform/text/gbk.h"

const char* CMyDlgGame::GetInstallDir() { return GetHostProgramFolder(); }

// Starts from a zeroed GameInfo on each call, states its size before handing it over, and returns
// only the flags. If GetGameInfo leaves the record alone, the answer is 0.
uint32_t CMyDlgGame::GetGameFlags() {
  GameInfo info{};
  info.size = sizeof info;
  GetGameInfo(&info);
  return info.flags;
}

// The pointer looks into m_GameName itself, so it is good only while that string stays unchanged.
// GetServerName works the same way on m_ServerInfo.
const char* CMyDlgGame::GetGameName() { return m_GameName.c_str(); }
const char* CMyDlgGame::GetServerName() { return m_ServerInfo.serverName.c_str(); }
int CMyDlgGame::GetSeatCount() { return m_ServerInfo.seatCount; }
int CMyDlgGame::GetServerParam() { return m_ServerInfo.serverParam; }

// The text is kept in m_SkinParamText so that the pointer outlives the call. The next GetSkinParam
// overwrites it, so a caller that needs two values at once has to copy the first.
const char* CMyDlgGame::GetSkinParam(const char* name) {
  m_SkinParamText = m_pSkin != nullptr ? m_pSkin->GetParam(name) : "";
  return m_SkinParamText.c_str();
}

RECT* CMyDlgGame::GetSkinRect(const char* name) {
  return m_pSkin != nullptr ? m_pSkin->GetRect(name) : nullptr;  // may be null
}

int CMyDlgGame::GetUserId() { return m_pPlayer != nullptr ? m_pPlayer->GetOwnUserId() : 0; }
// Without a player, chair and table are -1 while the user id is 0. IsWatcher relies on a negative
// chair meaning that there is no seat.
int CMyDlgGame::GetChairId() { return m_pPlayer != nullptr ? m_pPlayer->GetOwnChair() : -1; }
int CMyDlgGame::GetTableId() { return m_pPlayer != nullptr ? m_pPlayer->GetOwnTable() : -1; }
int CMyDlgGame::GetServerId() { return m_pPlayer != nullptr ? m_pPlayer->GetGSInfo().serverId : 0; }
int CMyDlgGame::GetRoomParam() { return m_pRoomManager->m_nRoomParam; }

// While a game runs the values come from the window's own members, otherwise from the hall's
// record of the table. Either pointer may be null. The return value tells whether a game is
// running, not whether the values were found.
bool CMyDlgGame::GetTableParams(int* first, int* second) {
  const HallTableRecord table =
      m_pPlayer != nullptr ? m_pPlayer->GetTableRecord(GetTableId()) : HallTableRecord{};
  if (first != nullptr) {
    *first = m_GameRunning != 0 ? m_TableValueB : table.value1;
    // The table setting switches off the first value only. With value1 = 3, value2 = 4, no game
    // running and the setting off, the caller gets 0 and 4.
    if (!IsTableParamEnabled()) *first = 0;
  }
  if (second != nullptr) *second = m_GameRunning != 0 ? m_TableValueA : table.value2;
  return m_GameRunning != 0;
}

bool CMyDlgGame::IsWatcher() {
  if (m_pPlayer == nullptr) return true;
  const HallTableRecord table = m_pPlayer->GetTableRecord(GetTableId());
  const int chair = GetChairId();
  // Outside the seat list (no seat yet, or no such table) counts as watching.
  if (chair < 0 || static_cast<size_t>(chair) >= table.seats.size()) return true;
  // Having a chair number is not enough; the seat must hold the user's own id. With seats {1001,
  // 1002}, user 1001 plays on chair 0 but watches on chair 1.
  return table.seats[static_cast<size_t>(chair)] != GetUserId();
}

bool CMyDlgGame::IsGameRunning() { return m_GameRunning != 0; }

bool CMyDlgGame::IsTableParamEnabled() {
  return m_pPlayer != nullptr && m_pPlayer->GetTableParam() != 0;
}

void CMyDlgGame::GameStartReq() {
  if (m_pPlayer == nullptr || IsWatcher()) return;  // a watcher asks nothing of the host
  m_pPlayer->SetGameFlag(GAME_FLAG_START_REQUESTED, true);
  // The ready state is set only between games. A request made during a running game still raises
  // the flag and reaches the base class, but leaves the user's state alone.
  if (m_GameRunning == 0) m_pPlayer->SetUserState(GetUserId(), USER_STATE_READY);
  CDlgGame::GameStartReq();
}

void CMyDlgGame::WriteLog(const char* where, int level, const char* text) {
  if (text == nullptr || level <= 0) return;
  if (where == nullptr) where = "UNKNOWN";
  // Indexed directly by level. Level 0 has already returned above, so its entry just keeps the
  // others in position; 5 and higher have no entry and are logged with an empty name.
  static const char* const kLevelNames[] = {"DEBUG", "TRACE", "WARN ", "ERROR", "FATAL"};
  const char* levelName = level < 5 ? kLevelNames[level] : "";
  const std::string& role = IsWatcher() ? GBK_TEXT("旁观") : GBK_TEXT("玩家");
  // The local line puts the chair before the table, the heading for the server puts the table
  // first. Seat 0 at table 5 reads [0][5] here and [5][0] there.
  glog.log(where, GBK_TEXT("[%s] 桌[%d][%d]%s[%d] %s").c_str(), levelName, GetChairId(),
           GetTableId(), role.c_str(), GetUserId(), text);
  // Levels 1 and 2 stay local; from 3 up a copy goes to the server. A long `where` is cut to fit
  // the 260 byte heading, but the message text travels as a separate string and is not shortened
  // by it.
  if (level <= 2) return;
  char heading[260];
  std::snprintf(heading, sizeof heading, GBK_TEXT("[%s] [%s] 桌[%d][%d]%s[%d]").c_str(), levelName,
                where, GetTableId(), GetChairId(), role.c_str(), GetUserId());
  SendTextPacket(m_pPlayer, HP_CLIENT_LOG_REQ, heading, text);
}

int CMyDlgGame::PlayEffect(int a, int b, int c, const char* name, float value) {
  return CDlgGame::PlayEffect(a, b, c, name != nullptr ? name : "", value);
}

HWND CMyDlgGame::GetGameWindow() {
  return m_pWindowHost != nullptr ? m_pWindowHost->GetHwnd() : nullptr;
}

void CMyDlgGame::SetCursor(HCURSOR cursor) {
  if (m_pWindowHost != nullptr) m_pWindowHost->SetCursor(cursor);
}

void CMyDlgGame::SetView(IClientView* view) {
  if (m_pWindowHost != nullptr) m_pWindowHost->SetView(view);
}

// False means either that there is no window host or that the host did not set the timer; the
// caller cannot tell the two apart.
bool CMyDlgGame::SetTimer(unsigned id, unsigned ms) {
  return m_pWindowHost != nullptr && m_pWindowHost->SetTimer(id, ms);
}

bool CMyDlgGame::KillTimer(unsigned id) {
  return m_pWindowHost != nullptr && m_pWindowHost->KillTimer(id);
}

void CMyDlgGame::Active() { CDlgGame::Active(); }

// The leading :: is needed to reach the free function, because the plain name would find this
// member. The table id is read anew for each send, so a change of table takes effect at once.
void CMyDlgGame::SendGameLogic(uint32_t subType, const void* data, int length) {
  ::SendGameLogic(m_pPlayer, static_cast<uint32_t>(GetTableId()), subType, data, length);
}

void CMyDlgGame::SendChat(int toUserId, const char* text) {
  if (text == nullptr || *text == '\0') return;
  // Only a positive id with a player present is turned into a user name; 0, negative ids and a
  // missing player all address "ALL".
  const std::string target =
      toUserId > 0 && m_pPlayer != nullptr ? m_pPlayer->GetUserName(toUserId) : "ALL";
  SendTextPacket(m_pPlayer, HP_CHAT_MESSAGE_REQ, target, text);
}

const char* CMyDlgGame::SaveScreenShot() {
  m_ScreenshotPath = gfunc_SaveScreenShot(m_GameName);
  return m_ScreenshotPath.c_str();
}

void CMyDlgGame::DisableWindowSkin(HWND window) { CDlgGame::DisableWindowSkin(window); }
void CMyDlgGame::ShowPlayerMenu(int seat) { CDlgGame::ShowPlayerMenu(seat); }
void CMyDlgGame::KickOutPlayer(int seat) { CDlgGame::KickOutPlayer(seat); }

void CMyDlgGame::PresentGift(int seat, const char* text) {
  if (text != nullptr) CDlgGame::PresentGift(seat, text);
}

int CMyDlgGame::GetVersion() { return 20110901; }

// Adds the ticks since the last call to m_Elapsed, so the total keeps growing when the 32-bit tick
// counter starts again from 0. A `now` below m_LastTick means that it did, and the stretches
// before and after that point are added together. Two calls within one tick return the same total.
// The gap between calls must stay below one full counter cycle, about 49.7 days.
double CMyDlgGame::GetElapsedSeconds() {
  const uint32_t now = GetTickCount();
  if (now != m_LastTick) {
    const uint32_t delta = now > m_LastTick ? now - m_LastTick : (4294967295u - m_LastTick) + now;
    m_Elapsed += delta * 0.001f;
    m_LastTick = now;
  }
  return m_Elapsed;
}

const char* CMyDlgGame::GetMoneyTypeName() {
  return m_pPlayer != nullptr ? m_pPlayer->GetMoneyTypeName() : "";
}

const char* CMyDlgGame::GetMoneyUnitName() {
  return m_pPlayer != nullptr ? m_pPlayer->GetMoneyUnitName() : "";
}

void CMyDlgGame::AlertNoEnoughMoney() { m_pRoomManager->AlertNoEnoughMoney(); }

// Refuses null text and watchers before anything is sent; a null `extra` goes out as an empty
// string. `value` is narrowed to one char, so 300 would arrive as 44. True means that the text was
// handed to SendGameText.
bool CMyDlgGame::SendUserData(const char* text, int value, const char* extra) {
  if (text == nullptr || IsWatcher()) return false;
  SendGameText(m_pPlayer, static_cast<char>(value), text, extra != nullptr ? extra : "");
  return true;
}
