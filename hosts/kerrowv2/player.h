// CPlayer: the host's network player, a thread and a peer. After the login (Connect) its
// network thread takes every packet from the link and calls the virtual ProcessPacket with
// a buffer on the heap, positioned at 0, that the override must free; the base ProcessPacket
// only updates the host's records (see player_records.cpp) and never frees.
//
// The records (users and tables, inserted on demand), the own ids, the game-flag bytes and
// whatever a subclass keeps under LockRecords() sit behind one mutex; readers get copies, so
// no reference into them outlives the lock. No lock is held while a handler runs, and the
// peer's SendPacket takes none of them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "hosts/kerrowv2/hall_link.h"
#include "hosts/kerrowv2/hall_records.h"
#include "hosts/kerrowv2/host_thread.h"
#include "hosts/kerrowv2/peer.h"
#include "hosts/kerrowv2/ser_buffer.h"

class CRoomManager;

// The game-flag bytes the plug-in uses (there are seven, reset together with their list).
enum : int { GAME_FLAG_START_REQUESTED = 0, GAME_FLAG_IN_GAME = 1, GAME_FLAG_COUNT = 7 };

class CPlayer : public leaf::CThread, public CPeer {
 public:
  CPlayer();
  ~CPlayer() override;

  // Host network thread; `buffer` is the override's to free.
  virtual void ProcessPacket(uint32_t type, CSerBuffer& buffer);

  // The host's own handling of the records the plug-in reads (recorded).
  void OnPacket(const ptChatMessageAck& record);
  void OnPacket(const ptRoomChatMessageAck& record);
  void OnPacket(const ptPrivateChatMessageAck& record);
  void OnPacket(const ptForceAlertNoEnoughMoneyNot& record);

  // Login on the calling thread (waits at most `timeoutMs` real ms for the answer), then
  // the network thread starts. False when the link fails or the server refuses.
  bool Connect(kerrowv2::IHallLink* link, const kerrowv2::HallLoginRequest& request,
               unsigned timeoutMs = 10000);
  // Closes the link and waits for the network thread to end.
  void Disconnect();
  // Work the network thread runs when it next takes a ptHostWake packet from the link (the
  // caller pushes one); the host's own errands on that thread.
  void PostToNetworkThread(std::function<void()> work);

  ptGServerInfo GetGSInfo() const;
  std::string GetUserName(int userId) const;
  std::string GetGameType() const;
  const char* GetMoneyTypeName() const { return m_MoneyTypeName.c_str(); }
  const char* GetMoneyUnitName() const { return m_MoneyUnitName.c_str(); }

  int GetOwnUserId() const;
  int GetOwnTable() const;
  int GetOwnChair() const;
  int GetTableParam() const;

  // Copies; a missing record is inserted with its defaults first.
  HallUserRecord GetUserRecord(int userId);
  HallTableRecord GetTableRecord(int table);
  void SetUserState(int userId, int state);
  void SetTableGameValue(int table, int value);

  bool GetGameFlag(int index) const;
  void SetGameFlag(int index, bool value);
  void ResetGameFlags();

  // The host (simulator) fills these directly as well.
  void SetServerInfo(const ptGServerInfo& info);
  void SetOwnSeat(int userId, int table, int chair);
  void SetUserRecord(const HallUserRecord& record);
  void SetTableRecord(int table, const HallTableRecord& record);
  void SetTableParam(int value);
  void SetGameType(const std::string& text);
  void SetMoneyNames(const std::string& typeName, const std::string& unitName);

  CRoomManager* m_pRoomManager = nullptr;

 protected:
  std::unique_lock<std::mutex> LockRecords() const { return std::unique_lock(m_RecordLock); }
  // Under LockRecords(): the record, inserted when missing.
  HallUserRecord& UserLocked(int userId);
  HallTableRecord& TableLocked(int table);

 private:
  void Run() override;
  void OnStopRequested() override;
  void ApplyRecordUpdate(uint32_t type, CSerBuffer& buffer);

  std::mutex m_WorkLock;
  std::deque<std::function<void()>> m_Work;
  mutable std::mutex m_RecordLock;
  ptGServerInfo m_ServerInfo;
  int m_OwnUserId = 0;
  int m_OwnTable = -1;
  int m_OwnChair = -1;
  int m_TableParam = 0;
  std::map<int, HallUserRecord> m_Users;
  std::map<int, HallTableRecord> m_Tables;
  bool m_GameFlags[GAME_FLAG_COUNT] = {};
  std::vector<int> m_GameFlagList;
  std::string m_GameType = "Dravo";
  std::string m_MoneyTypeName;
  std::string m_MoneyUnitName;
};

namespace kerrowv2 {
// The host's string form in its buffer: uint32 length, then the bytes when it is below 4096.
// A read keeps `text` when the length is 4096 or more or the bytes are not all there.
void WriteHostString(CSerBuffer& buffer, const std::string& text);
bool ReadHostString(CSerBuffer& buffer, std::string& text);
}  // namespace kerrowv2
