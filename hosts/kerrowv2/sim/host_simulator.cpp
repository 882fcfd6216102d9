#include "hosts/kerrowv2/sim/host_simulator.h"

#include <dlfcn.h>

#include <atomic>

#include "hosts/kerrowv2/server/hall_packets.h"
#include "hosts/kerrowv2/sim/board_points.h"
#include "hosts/kerrowv2/sim/run_folder.h"
#include "platform/clock/clock.h"
#include "platform/files/path_map.h"
#include "platform/testing/ui_driver.h"
#include "platform/win/input.h"
#include "platform/win/message_queue.h"
#include "platform/win/thread.h"
#include "platform/win/window.h"

namespace kerrowv2::sim {

namespace server = kerrowv2::server;

ptGServerInfo DefaultServerInfo() {
  ptGServerInfo info;
  info.gameName = "Dravo";
  info.serverName = "KerrowV2";
  info.seatCount = 2;
  info.serverId = 7;
  return info;
}

HostSimulator::HostSimulator(SimConfig config) : m_Config(std::move(config)) {}

HostSimulator::~HostSimulator() { Unload(); }

bool HostSimulator::Load() {
  if (m_Config.virtualTime) platform::clock::UseVirtualTime();
  m_RunFolder = MakeRunFolder({"/tmp", m_Config.skin, m_Config.hallVersion});
  if (m_RunFolder.empty()) {
    m_Error = "run folder not made";
    return false;
  }
  platform::files::SetBaseDirectory(m_RunFolder);
  platform::files::SetModulePath(m_RunFolder + "/Hall.exe");
  m_Hall = std::make_unique<HallWindow>();
  // A packet handled on the network thread wakes this thread at once when it waits for it.
  const DWORD gui = GetCurrentThreadId();
  m_Link.SetHandledHook([gui] { PostThreadMessageA(gui, WM_NULL, 0, 0); });
  for (const auto& [name, value] : m_Config.skinParams) CRoomManager::HostSkin()->SetParam(name, value);
  CRoomManager::HostSkin()->SetRect("ChatHallTextColor", RECT{0, 0x20, 0x40, 0x60});
  m_Library = dlopen(m_Config.plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (m_Library == nullptr) {
    m_Error = dlerror();
    return false;
  }
  auto load = reinterpret_cast<LoadGameFunction>(dlsym(m_Library, kLoadGameSymbol));
  m_UnLoadGame = reinterpret_cast<UnLoadGameFunction>(dlsym(m_Library, kUnLoadGameSymbol));
  if (load == nullptr || m_UnLoadGame == nullptr) {
    m_Error = "the plug-in lacks LoadGame or UnLoadGame";
    return false;
  }
  m_Manager = load(m_Hall->Handle(), "", "", "");
  if (m_Manager == nullptr || m_Manager->m_pPlayer == nullptr) {
    m_Error = "LoadGame answered no room manager";
    return false;
  }
  const ptGServerInfo info = m_Config.serverInfo;
  m_Link.SetResponder([this, info](const std::vector<uint8_t>& packet) {
    server::LoginReq request;
    if (!server::Decode(packet, request)) return;
    server::LoginAck ack;
    ack.gameName = info.gameName;
    ack.serverName = info.serverName;
    ack.text1 = info.text1;
    ack.text2 = info.text2;
    ack.text3 = info.text3;
    ack.valueList = info.valueList;
    ack.seatCount = info.seatCount;
    ack.serverParam = info.serverParam;
    ack.serverId = info.serverId;
    ack.userId = request.userId;
    ack.table = request.table;
    ack.chair = request.chair;
    m_Link.Push(server::Encode(ack));
  });
  if (!m_Manager->m_pPlayer->Connect(&m_Link, m_Config.login)) {
    m_Error = "login failed";
    return false;
  }
  m_Link.SetResponder(nullptr);
  m_Link.ClearSent();
  if (!m_Manager->StartGame()) {
    m_Error = "StartGame failed";
    return false;
  }
  return true;
}

void HostSimulator::Unload() {
  if (m_Manager != nullptr) {
    m_Manager->StopGame();
    m_UnLoadGame(m_Manager);
    m_Manager = nullptr;
  }
  if (m_Library != nullptr) {
    dlclose(m_Library);
    m_Library = nullptr;
  }
  m_Hall.reset();
  if (!m_Config.keepRunFolder) RemoveRunFolder(m_RunFolder);
  m_RunFolder.clear();
}

HWND HostSimulator::GameWindow() const {
  if (m_Manager == nullptr || m_Manager->m_pGameWnd == nullptr) return nullptr;
  HWND hwnd = m_Manager->m_pGameWnd->GetSafeHwnd();
  return IsWindow(hwnd) ? hwnd : nullptr;
}

HWND HostSimulator::EngineWindow() const {
  HWND game = GameWindow();
  return game != nullptr ? GetWindow(game, GW_CHILD) : nullptr;
}

void* HostSimulator::Symbol(const char* name) const {
  return m_Library != nullptr ? dlsym(m_Library, name) : nullptr;
}

LRESULT HostSimulator::RequestSetupGame() {
  return m_Manager != nullptr ? m_Manager->RequestSetupGame() : 0;
}

LRESULT HostSimulator::RequestSetupGameFromNetworkThread(DWORD* askedOn) {
  if (m_Manager == nullptr || Player() == nullptr) return 0;
  std::atomic<bool> done{false};
  LRESULT result = 0;
  DWORD thread = 0;
  Player()->PostToNetworkThread([&] {
    thread = GetCurrentThreadId();
    result = m_Manager->RequestSetupGame();
    done = true;
  });
  m_Link.Push(server::EncodeBare(ptHostWake));
  platform::win::RunModalLoop([&] { return done.load() || m_Link.IsClosed(); }, 1);
  if (askedOn != nullptr) *askedOn = thread;
  return result;
}

void HostSimulator::Inject(const std::vector<uint8_t>& packet) {
  const uint64_t number = m_Link.Push(packet);
  platform::win::RunModalLoop([&] { return m_Link.Handled() >= number || m_Link.IsClosed(); }, 1);
}

void HostSimulator::InjectOnGui(const std::vector<uint8_t>& packet) {
  if (Player() == nullptr || packet.size() < 8 || packet.size() > CSerBuffer::kCapacity) return;
  auto* buffer = new CSerBuffer;  // the plug-in's ProcessPacket frees it
  buffer->Write(packet.data(), static_cast<uint32_t>(packet.size()));
  buffer->SetPos(0);
  Player()->ProcessPacket(server::HallPacketType(packet), *buffer);
}

void HostSimulator::Advance(uint64_t ms) { platform::clock::Advance(ms); }

void HostSimulator::Pump() { platform::win::PumpPending(); }

std::vector<std::vector<uint8_t>> HostSimulator::SentOfType(uint32_t type) const {
  std::vector<std::vector<uint8_t>> out;
  for (auto& packet : m_Link.Sent())
    if (server::HallPacketType(packet) == type) out.push_back(packet);
  return out;
}

std::vector<std::string> HostSimulator::HallMessages() const {
  return m_Hall ? m_Hall->Messages() : std::vector<std::string>{};
}

bool HostSimulator::ClickAt(int x, int y) {
  HWND target = EngineWindow() != nullptr ? EngineWindow() : GameWindow();
  if (target == nullptr) return false;
  POINT point{x, y};
  ClientToScreen(target, &point);
  platform::win::PostMouseInput(WM_MOUSEMOVE, point, 0);
  platform::win::PostMouseInput(WM_LBUTTONDOWN, point, MK_LBUTTON);
  platform::win::PostMouseInput(WM_LBUTTONUP, point, 0);
  Pump();
  return true;
}

bool HostSimulator::ClickBoardPoint(int row, int column, int ownSide) {
  BoardGrid grid;
  if (!ReadBoardGrid(m_RunFolder, grid)) return false;
  const POINT point = BoardPoint(grid, row, column, ownSide);
  return ClickAt(point.x, point.y);
}

bool HostSimulator::SaveGameWindowPng(const std::string& linuxPath) {
  HWND game = GameWindow();
  return game != nullptr && platform::testing::RenderWindowToPng(game, linuxPath);
}

}  // namespace kerrowv2::sim
