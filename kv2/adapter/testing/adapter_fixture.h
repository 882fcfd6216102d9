// The hall adapter in its host, in this process, with the recording game client: a base
// directory of its own, the room manager made as LoadGame makes it, the network player's
// records set directly and its sends kept by an in-process link. Packets reach the player's
// ProcessPacket on the test's (GUI) thread; time is virtual.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hosts/kerrowv2/queue_link.h"
#include "kv2/adapter/game_window.h"
#include "kv2/adapter/network_player.h"
#include "kv2/adapter/room_manager.h"
#include "kv2/adapter/testing/fake_client_logic.h"
#include "kv2/adapter/testing/packet_builder.h"

namespace kv2::testing {

class AdapterFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Users 1001 (own, chair 0) and 1002 (chair 1) at table 5, both in `state`; table game value.
  void SeatTable(int state = USER_STATE_SEATED, int gameValue = 0);
  // StartGame and SetupGame; the game window (null when the set-up failed).
  CMyDlgGame* SetupWindow();
  void Deliver(const PacketBuilder& packet);
  // One tick of the client's timer (40 ms).
  void Tick();
  IGameServices* Services() { return m_Window; }
  std::vector<std::vector<uint8_t>> SentOfType(uint32_t type);
  std::vector<std::string> Journal() { return FakeJournal(); }
  // Journal lines that start with `prefix`.
  std::vector<std::string> JournalOf(const std::string& prefix);
  std::string BaseWindowsName() const;

  std::string m_Dir;
  std::unique_ptr<CMyRoomManager> m_Manager;
  CMyPlayer* m_Player = nullptr;
  CMyDlgGame* m_Window = nullptr;
  kerrowv2::PacketQueueLink m_Link;
  HWND m_Hall = nullptr;
};

}  // namespace kv2::testing
