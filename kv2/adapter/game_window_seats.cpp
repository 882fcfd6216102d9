// The game window's seats: the seat refresh of the game client, the seat snapshot taken when a
// game starts, and the seat-user service that fills SeatUserInfo.
#include <algorithm>
#include <cstring>

#include "hosts/kerrowv2/client_skin.h"
#include "kv2/adapter/game_window.h"
#include "kv2/adapter/network_player.h"

int CMyDlgGame::SeatUser(const HallTableRecord& table, int chair) const {
  return chair >= 0 && static_cast<size_t>(chair) < table.seats.size()
             ? table.seats[static_cast<size_t>(chair)]
             : 0;
}

void CMyDlgGame::RefreshTable() {
  if (m_pClient == nullptr) return;
  if ((m_DescriptorFlags & kFlagRefreshIdleOnly) == 0) {
    m_pClient->RefreshSeats();
    return;
  }
  // Both sources must say idle: this window's own state and the table record's gameValue. If
  // either shows a game, the client's seats are left as they are.
  if (m_GameRunning == 0 && m_pPlayer != nullptr &&
      m_pPlayer->GetTableRecord(GetTableId()).gameValue == 0)
    m_pClient->RefreshSeats();
}

// Hands a seated user's cached properties to the client. Needs the descriptor's flag, a client
// version of at least 20110901 and a user who is not watching.
void CMyDlgGame::RefreshSeat(int chair) {
  if ((m_DescriptorFlags & kFlagSeatProperties) == 0 || m_pClient == nullptr ||
      m_pPlayer == nullptr || m_pClient->GetVersion() < 20110901 || IsWatcher())
    return;
  if (chair < 0 || chair >= GetSeatCount()) return;
  // Sent before the seat is looked up, so an empty seat gets this call too and then no properties.
  m_pClient->SetSeatProperty(chair, nullptr, 0);
  const int user = SeatUser(m_pPlayer->GetTableRecord(GetTableId()), chair);
  if (user <= 0) return;
  for (const auto& [name, value] : m_pPlayer->GetUserCache(user))
    m_pClient->SetSeatProperty(chair, name.c_str(), value);
}

void CMyDlgGame::ResetSeats() {
  m_SeatSnapshot.assign(static_cast<size_t>(std::max(GetSeatCount(), 0)), SeatUserInfo{});
  for (size_t chair = 0; chair < m_SeatSnapshot.size(); ++chair) {
    SeatUserInfo& entry = m_SeatSnapshot[chair];
    // GetSeatUser reads size as the room it may fill and gives up when it is too small, so it must
    // be set before the call. A userId of -1 marks a seat that was empty at the start.
    entry.size = kSeatUserInfoSize;
    entry.userId = -1;
    GetSeatUser(static_cast<int>(chair), &entry);
  }
}

LRESULT CMyDlgGame::OnSeatRefresh(WPARAM, LPARAM) {
  if (m_pPlayer == nullptr) return 1;
  const HallUserRecord self = m_pPlayer->GetSelf();
  if (self.table == GetTableId() && self.state != USER_STATE_WATCHING && !IsWatcher())
    RefreshSeat(self.chair);
  return 1;
}

namespace {

// NUL-padded, not terminated when the text fills the field (the field is zero already).
void CopyText(char (&field)[33], const std::string& text) {
  std::memcpy(field, text.data(), std::min(text.size(), sizeof field));
}

}  // namespace

// Fills info for one seat and, during a game, keeps the snapshot up to date. A null info is
// allowed and still updates the snapshot.
bool CMyDlgGame::GetSeatUser(int seat, SeatUserInfo* info) {
  // Never more than 132 bytes, nor more than the caller's size, are written.
  uint32_t size = 0;
  if (info != nullptr) {
    size = std::min(info->size, kSeatUserInfoSize);
    if (size < offsetof(SeatUserInfo, name)) {
      info->size = size;
      return false;
    }
    std::memset(info, 0, size);
    info->size = size;
    info->userId = -1;
  }
  if (seat < 0 || seat >= GetSeatCount() || m_pPlayer == nullptr) return false;
  const int user = SeatUser(m_pPlayer->GetTableRecord(GetTableId()), seat);
  const auto index = static_cast<size_t>(seat);
  // In a running game an empty seat is answered from the snapshot, marked vacated if someone sat
  // there. The result is still false, so a caller can get the former player's data along with
  // false.
  if (user <= 0) {
    if (m_GameRunning != 0 && index < m_SeatSnapshot.size()) {
      SeatUserInfo& entry = m_SeatSnapshot[index];
      if (entry.userId > 0) {
        entry.vacated = 1;
        entry.state6 = 1;
      }
      // ResetSeats passes the snapshot entry itself as info; copying it onto itself is skipped.
      if (info != nullptr && info != &entry) {
        std::memcpy(info, &entry, size);
        info->size = size;
      }
    }
    return false;
  }
  const HallUserRecord record = m_pPlayer->GetUser(user);
  SeatUserInfo filled{};
  filled.size = kSeatUserInfoSize;
  filled.userId = record.userId;
  CopyText(filled.name, record.name);
  filled.levelValue = record.level;
  filled.score = record.score;
  if (m_pSkin != nullptr) {
    CopyText(filled.levelTitle, m_pSkin->GetUserLevel(record.level, GetGameName(), 1));
    CopyText(filled.scoreTitle, m_pSkin->GetUserLevel(record.score, GetGameName(), 0));
  }
  filled.maleVoice = record.voice != 0 ? 1 : 0;
  filled.face = record.face;
  const int state = record.state;
  // In a game, any state from USER_STATE_READY upwards counts as ready, except watching. Before a
  // game, the state must be exactly USER_STATE_READY.
  if (m_GameRunning != 0 || m_TableFlag != 0)
    filled.ready = (state >= USER_STATE_READY && state != USER_STATE_WATCHING) ? 1 : 0;
  else
    filled.ready = state == USER_STATE_READY ? 1 : 0;
  filled.vacated = 0;
  filled.state6 = state == USER_STATE_OFFLINE ? 1 : 0;
  filled.seat = seat;
  filled.extraFlag = record.extraFlag == 1 ? 1 : 0;
  filled.extraValue = record.extraValue;
  if (info != nullptr) {
    std::memcpy(info, &filled, size);
    // The copy brought the full structure size along, so the number of bytes really written is put
    // back.
    info->size = size;
  }
  // Saved on each successful query, so a seat that empties later is described by its latest data,
  // not by that from the start of the game.
  if (m_GameRunning != 0 && index < m_SeatSnapshot.size()) m_SeatSnapshot[index] = filled;
  return true;
}
