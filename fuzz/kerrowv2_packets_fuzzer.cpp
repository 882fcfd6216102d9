// One hall packet of arbitrary bytes, three ways: every reader of the adapter and of the
// server side; the network player's handling of it on the GUI thread, with a game window and
// its dispatch to a recording game client; and as a game packet of any type in the window's
// queue. Nothing may crash, read out of bounds, or lose the window's ability to go on.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/log.h"
#include "hosts/kerrowv2/queue_link.h"
#include "hosts/kerrowv2/server/game_messages.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "kv2/adapter/game_window.h"
#include "kv2/adapter/hall_packets.h"
#include "kv2/adapter/network_player.h"
#include "kv2/adapter/room_manager.h"
#include "kv2/adapter/window_messages.h"
#include "kv2/adapter/testing/fake_client_logic.h"
#include "platform/clock/clock.h"
#include "platform/diag/diag.h"
#include "platform/files/path_map.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

namespace server = kerrowv2::server;
namespace game = kerrowv2::server::game;

struct Table {
  Table() {
    platform::clock::UseVirtualTime();
    platform::diag::Configure("all:off");
    char pattern[] = "/tmp/kerrowv2_fuzz_XXXXXX";
    if (mkdtemp(pattern) != nullptr) folder = pattern;
    platform::files::SetBaseDirectory(folder);
    platform::files::SetModulePath(folder + "/Hall.exe");
    manager = std::make_unique<CMyRoomManager>(nullptr, "", "", "");
    player = static_cast<CMyPlayer*>(manager->m_pPlayer);
    player->SetLink(&link);
    ptGServerInfo info;
    info.gameName = "Dravo";
    info.seatCount = 2;
    player->SetServerInfo(info);
    manager->StartGame();
  }
  ~Table() {
    manager.reset();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
  // Seats the own user at table 5 again and makes sure a game window is up.
  void Reset() {
    player->SetOwnSeat(1001, 5, 0);
    HallTableRecord table;
    table.seats = {1001, 1002};
    player->SetTableRecord(5, table);
    player->SetUserState(1001, USER_STATE_PLAYING);
    if (manager->m_pGameWnd == nullptr || !IsWindow(manager->m_pGameWnd->GetSafeHwnd()))
      manager->SetupGame();
  }
  CMyDlgGame* Window() { return static_cast<CMyDlgGame*>(manager->m_pGameWnd); }

  std::string folder = "/tmp";
  kerrowv2::PacketQueueLink link;
  std::unique_ptr<CMyRoomManager> manager;
  CMyPlayer* player = nullptr;
};

template <class Record> void ReadAs(const CSerBuffer& source) {
  CSerBuffer copy(source);
  copy.SetPos(0);
  Record record;
  copy >> record;
}

void AdapterReaders(const CSerBuffer& b) {
  ReadAs<ptSeatUserNot>(b);
  ReadAs<ptChatMessageAck>(b);
  ReadAs<ptRoomChatMessageAck>(b);
  ReadAs<ptTwoValueNot>(b);
  ReadAs<ptTableFlagNot>(b);
  ReadAs<ptUserTableInfoNot>(b);
  ReadAs<ptPrivateChatMessageAck>(b);
  ReadAs<ptUserStateNot>(b);
  ReadAs<ptForceAlertNoEnoughMoneyNot>(b);
  ReadAs<ptGameStartNot>(b);
  ReadAs<ptGameTableNot>(b);
  ReadAs<ptGameLogic>(b);
  ReadAs<ptGameSysMessage>(b);
  ReadAs<ptGameSeatContinueNot>(b);
  ReadAs<ptUserListNot>(b);
  ReadAs<ptUserInfoNot>(b);
  ReadAs<ptTableUserListNot>(b);
  ReadAs<ptSeatChangedNot>(b);
}

template <class Record> void DecodeAs(server::ByteView bytes) {
  Record record;
  server::Decode(bytes, record);
}

void ServerReaders(server::ByteView bytes) {
  DecodeAs<server::LoginReq>(bytes);
  DecodeAs<server::ChatMessageReq>(bytes);
  DecodeAs<server::EnableWatchReq>(bytes);
  DecodeAs<server::GameEnterReq>(bytes);
  DecodeAs<server::GameTextReq>(bytes);
  DecodeAs<server::ClientLogReq>(bytes);
  DecodeAs<server::UserListNot>(bytes);
  DecodeAs<server::TableUserListNot>(bytes);
  DecodeAs<server::ChatMessageAck>(bytes);
  server::GameLogic logic;
  if (!server::Decode(bytes, logic)) return;
  game::Move move;
  game::Answer answer;
  game::GameType type;
  game::GameState state;
  game::Decode(logic.payload, move);
  game::Decode(logic.payload, type);
  game::Decode(logic.payload, state);
  game::DecodeRepentAnswer(logic.payload, answer);
  game::DecodeDrawAnswer(logic.payload, answer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Table table;
  if (size > CSerBuffer::kCapacity) return 0;
  CSerBuffer buffer;
  buffer.Write(data, static_cast<uint32_t>(size));
  buffer.SetPos(0);
  AdapterReaders(buffer);
  ServerReaders(server::ByteView(data, size));

  table.Reset();
  const uint32_t type = server::HallPacketType(server::ByteView(data, size));
  auto* handed = new CSerBuffer(buffer);  // as the network thread hands it over; freed there
  table.player->ProcessPacket(type, *handed);
  // The same bytes as a queued game packet of the type their first byte picks.
  static const uint32_t kGameTypes[] = {267, 302, 303, 304, 305, 306, 307, 308, 309, 521, 999};
  if (CMyDlgGame* window = table.Window(); window != nullptr && size > 0) {
    CSerBuffer queued(buffer);
    window->SendMessage(WM_GAME_PACKET, kGameTypes[data[0] % std::size(kGameTypes)],
                        reinterpret_cast<LPARAM>(&queued));
  }
  for (int i = 0; i < 4 && table.Window() != nullptr && table.Window()->ProcessGameMessage(); ++i) {
  }
  platform::win::PumpPending();
  table.link.ClearSent();
  kerrowv2::HostCalls::Clear();
  glog.Clear();
  kv2::testing::ClearFakeJournal();
  return 0;
}
