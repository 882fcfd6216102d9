/*
 * Builds a fresh hall around the recording client for each test and takes it down again. SetUp
 * resets the clock, base directory, host calls, log and fake journal before it makes the room
 * manager, because that state outlives a test. SeatTable and SetupWindow then bring the player to
 * a table and open the game window. Deliver hands packets straight to the player, while SentOfType
 * and JournalOf pick out what the link and the fake client recorded.
 */
#include "kv2/adapter/testing/adapter_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "hosts/kerrowv2/client_skin.h"
#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/log.h"
#include "platform/clock/clock.h"
#include "platform/files/path_map.h"
#include "platform/testing/reset.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace kv2::testing {

void AdapterFixture::SetUp() {
  platform::testing::ResetThisThread();
  platform::clock::UseVirtualTime();
  // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
  char pattern[] = "/tmp/kv2_adapter_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  m_Dir = pattern;
  std::ofstream(m_Dir + "/Hall.exe") << "hall";
  platform::files::SetBaseDirectory(m_Dir);
  platform::files::SetModulePath(m_Dir + "/Hall.exe");
  kerrowv2::HostCalls::Clear();
  glog.Clear();
  ClearFakeJournal();
  FakeControl() = FakeClientControl{};
  CClientSkin* skin = CRoomManager::HostSkin();
  skin->SetHxResponder(nullptr);
  skin->SetHallBoxesOpen(0);
  skin->SetParam("APPCLIENT_NO_CHAT", "0");
  skin->SetParam("MainIcon", "Skin\\Dravo\\Dravo.ico");
  m_Hall = CreateWindowExA(0, platform::ui::DefaultWndClassName(), "hall", WS_POPUP, 0, 0, 10, 10,
                           nullptr, nullptr, nullptr, nullptr);
  m_Manager = std::make_unique<CMyRoomManager>(m_Hall, "", "", "");
  m_Player = static_cast<CMyPlayer*>(m_Manager->m_pPlayer);
  ptGServerInfo info;
  info.gameName = "Dravo";
  info.serverName = "room";
  info.seatCount = 2;
  info.serverId = 7;
  m_Player->SetServerInfo(info);
  m_Player->SetOwnSeat(1001, 5, 0);
  m_Player->SetLink(&m_Link);
}

void AdapterFixture::TearDown() {
  // The manager was given the hall window's handle, so it goes before that window is destroyed.
  // m_Window came from the manager and is cleared with it.
  m_Manager.reset();
  m_Window = nullptr;
  if (m_Hall != nullptr) DestroyWindow(m_Hall);
  std::filesystem::remove_all(m_Dir);
}

void AdapterFixture::SeatTable(int state, int gameValue) {
  HallTableRecord table;
  table.seats = {1001, 1002};
  table.gameValue = gameValue;
  m_Player->SetTableRecord(5, table);
  HallUserRecord self;
  self.userId = 1001;
  self.name = "me";
  self.state = state;
  self.table = 5;
  self.chair = 0;
  m_Player->SetUserRecord(self);
  HallUserRecord rival;
  rival.userId = 1002;
  rival.name = "rival";
  rival.state = state;
  rival.table = 5;
  rival.chair = 1;
  rival.score = 1500;
  rival.face = 4;
  rival.voice = 1;
  m_Player->SetUserRecord(rival);
}

CMyDlgGame* AdapterFixture::SetupWindow() {
  m_Manager->StartGame();
  m_Manager->SetupGame();
  m_Window = static_cast<CMyDlgGame*>(m_Manager->m_pGameWnd);
  // Drops what the set-up itself sent, so a test sees only the packets that follow.
  m_Link.ClearSent();
  return m_Window;
}

void AdapterFixture::Deliver(const PacketBuilder& packet) {
  CSerBuffer* buffer = packet.NewBuffer();
  uint32_t first = 0, type = 0;
  *buffer >> first >> type;
  // Reading the type moved the position past the first two words; ProcessPacket gets the buffer
  // from its start.
  buffer->SetPos(0);
  m_Player->ProcessPacket(type, *buffer);
}

void AdapterFixture::Tick() { platform::clock::Advance(40); }

std::vector<std::vector<uint8_t>> AdapterFixture::SentOfType(uint32_t type) {
  std::vector<std::vector<uint8_t>> out;
  for (auto& packet : m_Link.Sent()) {
    // The type is the second 32-bit word, low byte first: bytes 4 to 7 of 2, 1, 0, 0 make 258.
    // Shorter packets are passed over.
    if (packet.size() >= 8 && (packet[4] | packet[5] << 8 | packet[6] << 16 | packet[7] << 24) ==
                                  static_cast<int>(type))
      out.push_back(packet);
  }
  return out;
}

std::vector<std::string> AdapterFixture::JournalOf(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& line : FakeJournal())
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

std::string AdapterFixture::BaseWindowsName() const {
  return platform::files::ToWindowsName(m_Dir) + "\\";
}

}  // namespace kv2::testing
