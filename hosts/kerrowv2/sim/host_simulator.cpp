/*
 * Plays the hall around one plug-in. Load prepares the folder, skin, window and link, then logs in
 * and starts the game; Unload takes it all down again. The plug-in's traffic passes through m_Tap,
 * whose hook pushes m_BusyUntil forward for each handled packet, and Idle compares that with
 * virtual time. Clicks are posted as mouse input, with Advance moving time between press and
 * release. The thread that calls Load is the one woken later, so it must also be the one that
 * waits.
 */
#include "hosts/kerrowv2/sim/host_simulator.h"

#include <dlfcn.h>
#include <time.h>

#include <atomic>

#include "hosts/kerrowv2/dlg_game.h"
#include "hosts/kerrowv2/server/game_messages.h"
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

namespace {

// The game client's packet pump runs at least this often (every 100 ms until its engine is up,
// then every 40 ms), and one frame more lets what a packet started show.
constexpr uint64_t kPumpMs = 100;
constexpr uint64_t kFrameMs = 40;
// An animation counts its time in frames of 40 ms summed as floats, which may take one frame
// more than its length; and a task waits in steps of one frame.
constexpr uint64_t kAnimationSlackMs = 2 * kFrameMs;
// A result animation starts this long after the result (the win and lose tasks wait 1.5 s).
constexpr uint64_t kResultDelayMs = 1500;

// How long, after it was handled, a packet keeps the table at work (virtual ms).
uint64_t WorkOf(const std::vector<uint8_t>& packet, const SkinPlaces* skin) {
  // Any packet counts for 100 + 40 = 140 ms. A move whose animation takes 300 ms gives 140 + 300 +
  // 80 = 520 ms, and a result animation of 2000 ms gives 140 + 1500 + 2000 + 160 = 3800 ms.
  // Without a skin the animation length counts as 0.
  uint64_t work = kPumpMs + kFrameMs;
  server::GameLogic logic;
  if (server::HallPacketType(packet) != server::kGameLogic || !server::Decode(packet, logic)) return work;
  if (logic.subType == server::game::kMoveNotify) {
    work += (skin != nullptr ? static_cast<uint64_t>(skin->MoveMs()) : 0) + kAnimationSlackMs;
  } else if (logic.subType == server::game::kGameOver) {
    server::game::GameOver over;
    // A result outside this range, or a message that does not decode, keeps just the basic time.
    if (server::game::Decode(logic.payload, over) && over.result >= server::game::kResultRedWins &&
        over.result <= server::game::kResultDraw)
      work += kResultDelayMs + (skin != nullptr ? static_cast<uint64_t>(skin->ResultMs()) : 0) + 2 * kAnimationSlackMs;
  }
  return work;
}

// Counts only the time the calling thread spends running, so waiting does not show up in the
// measurement.
uint64_t ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000000000u + static_cast<uint64_t>(t.tv_nsec);
}

}  // namespace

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

// A failed step returns at once and leaves what was already built in place; Unload or the
// destructor releases it.
bool HostSimulator::Load() {
  // Switched before anything else, so the plug-in is loaded and started with the virtual clock
  // already in force.
  if (m_Config.virtualTime) platform::clock::UseVirtualTime();
  m_RunFolder = MakeRunFolder({"/tmp", m_Config.skin, m_Config.hallVersion});
  if (m_RunFolder.empty()) {
    m_Error = "run folder not made";
    return false;
  }
  // The base folder and module path are set before the plug-in is loaded, so its code finds them
  // in place from its first call.
  platform::files::SetBaseDirectory(m_RunFolder);
  platform::files::SetModulePath(m_RunFolder + "/Hall.exe");
  if (!m_Config.skin.empty()) {
    m_Skin = std::make_unique<SkinPlaces>();
    std::string why;
    if (!m_Skin->Load(m_RunFolder, &why)) {
      m_Error = "the skin: " + why;
      return false;
    }
  }
  m_Hall = std::make_unique<HallWindow>();
  // A packet handled on the network thread wakes this thread at once when it waits for it.
  const DWORD gui = GetCurrentThreadId();
  m_Link.SetHandledHook([gui] { PostThreadMessageA(gui, WM_NULL, 0, 0); });
  // Either link ends up behind the tap, so counting and recording work the same with a server's
  // link and with the simulator's own queue.
  m_Tap = std::make_unique<LinkTap>(m_Config.link != nullptr ? *m_Config.link : static_cast<IHallLink&>(m_Link));
  m_BusyUntil = std::make_shared<std::atomic<uint64_t>>(0);
  // The hook shares ownership of the busy time but holds the skin as a plain pointer, so the skin
  // must outlive the tap.
  m_Tap->SetHandledHook([gui, busy = m_BusyUntil, skin = m_Skin.get()](const std::vector<uint8_t>& packet) {
    const uint64_t until = platform::clock::NowMs() + WorkOf(packet, skin);
    uint64_t seen = busy->load();
    // Raises the stored time and never lowers it. With 900 stored, a packet ending at 700 changes
    // nothing and one ending at 1200 replaces it. A failed exchange reloads seen, so a later end
    // set by another thread is kept.
    while (seen < until && !busy->compare_exchange_weak(seen, until)) {
    }
    PostThreadMessageA(gui, WM_NULL, 0, 0);
  });
  // The parameters are in place before LoadGame runs, so the plug-in can read them while it
  // starts.
  for (const auto& [name, value] : m_Config.skinParams) CRoomManager::HostSkin()->SetParam(name, value);
  CRoomManager::HostSkin()->SetRect("ChatHallTextColor", RECT{0, 0x20, 0x40, 0x60});
  // RTLD_NOW makes an unresolved function fail here instead of at its first call. RTLD_LOCAL keeps
  // the plug-in's symbols out of global lookup, so they are reached through this handle.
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
  // Stands in for the server on the simulator's own queue. Packets that do not decode as a login
  // are ignored, and the answer repeats the user, table and chair of the request, so the player
  // gets the seat it asked for.
  if (m_Config.link == nullptr) m_Link.SetResponder([this, info](const std::vector<uint8_t>& packet) {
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
  if (!m_Manager->m_pPlayer->Connect(m_Tap.get(), m_Config.login, m_Config.loginTimeoutMs)) {
    m_Error = "login failed";
    return false;
  }
  // The responder is needed for the login alone. Both sent lists are emptied before StartGame, so
  // the login is left out and anything the game sends while starting is kept.
  m_Link.SetResponder(nullptr);
  m_Link.ClearSent();
  m_Tap->ClearSent();
  if (!m_Manager->StartGame()) {
    m_Error = "StartGame failed";
    return false;
  }
  return true;
}

// The order matters: the manager is stopped and freed by code inside the library, so dlclose has
// to wait until that is done. The hall window and the tap stay until the plug-in is gone, and the
// tap goes before the skin its hook points to. Cleared pointers make a second call harmless, as
// when the destructor follows an explicit Unload.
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
  m_Tap.reset();
  m_Skin.reset();
  if (!m_Config.keepRunFolder) RemoveRunFolder(m_RunFolder);
  m_RunFolder.clear();
}

HWND HostSimulator::GameWindow() const {
  if (m_Manager == nullptr || m_Manager->m_pGameWnd == nullptr) return nullptr;
  HWND hwnd = m_Manager->m_pGameWnd->GetSafeHwnd();
  // The window object can still hold a handle after its window was destroyed, so the handle is
  // checked before it is given out.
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

// The task writes to locals of this call by reference and sets done last, so result and thread are
// complete once done reads true.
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
  // The posted task alone may leave the network thread waiting on its link; this packet gives it
  // something to receive.
  m_Link.Push(server::EncodeBare(ptHostWake));
  // Messages must be served while waiting, because the setup request may send to this thread and
  // would otherwise block. A closed link also ends the wait.
  platform::win::RunModalLoop([&] { return done.load() || m_Link.IsClosed(); }, 1);
  if (askedOn != nullptr) *askedOn = thread;
  return result;
}

bool HostSimulator::RequestStart() {
  if (GameWindow() == nullptr) return false;
  m_Manager->m_pGameWnd->GameStartReq();
  return true;
}

// Push gives the packet's number in the queue, and the wait lasts until the handled count reaches
// it: packet 5 is done once five have been handled, so earlier ones are finished too.
void HostSimulator::Inject(const std::vector<uint8_t>& packet) {
  const uint64_t number = m_Link.Push(packet);
  platform::win::RunModalLoop([&] { return m_Link.Handled() >= number || m_Link.IsClosed(); }, 1);
}

void HostSimulator::InjectOnGui(const std::vector<uint8_t>& packet) {
  // A packet shorter than 8 bytes or larger than the buffer is dropped without a word.
  if (Player() == nullptr || packet.size() < 8 || packet.size() > CSerBuffer::kCapacity) return;
  auto* buffer = new CSerBuffer;  // the plug-in's ProcessPacket frees it
  buffer->Write(packet.data(), static_cast<uint32_t>(packet.size()));
  // Writing moved the position to the end; the reader has to start at the front.
  buffer->SetPos(0);
  // This path goes round the tap, so neither the packet counts nor the busy time change. Idle
  // knows nothing of an animation started this way, and the caller has to advance time for it.
  Player()->ProcessPacket(server::HallPacketType(packet), *buffer);
}

bool HostSimulator::WaitUntilAtTable(std::chrono::milliseconds limit) {
  CPlayer* player = Player();
  if (player == nullptr) return false;
  return ServeUntil(
      [player] {
        const HallUserRecord own = player->GetUserRecord(player->GetOwnUserId());
        // The first test rules out a user without a table, where both numbers could be -1 and
        // would match.
        return own.table >= 0 && own.table == player->GetOwnTable() && own.state >= USER_STATE_SEATED;
      },
      limit);
}

// Without an observer the clock just advances and no CPU time is read.
void HostSimulator::Advance(uint64_t ms) {
  if (!m_OnAdvance) return platform::clock::Advance(ms);
  const uint64_t start = ThreadCpuNs();
  platform::clock::Advance(ms);
  m_OnAdvance(ThreadCpuNs() - start);
}

void HostSimulator::Pump() { platform::win::PumpPending(); }

bool HostSimulator::ServeUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool met = false;
  platform::win::RunModalLoop(
      [&] {
        // The condition is asked before the deadline is looked at, so one that comes true on the
        // last round still counts as met.
        met = done();
        return met || std::chrono::steady_clock::now() >= deadline;
      },
      // Every packet the network thread handles wakes this thread (a send, or the posted
      // WM_NULL of the link's hook), so the poll is only the fallback.
      20);
  return met;
}

bool HostSimulator::Idle() const {
  if (!m_Tap) return false;
  // Both halves are needed: the counts show that nothing is waiting, the time that started
  // animations have ended. With 12 of 12 handled and busy until 1520, the table is not idle at
  // 1500 but is at 1540.
  return m_Tap->HandledCount() == m_Tap->ReceivedCount() && platform::clock::NowMs() >= m_BusyUntil->load();
}

std::vector<std::vector<uint8_t>> HostSimulator::Received(size_t first) const {
  return m_Tap ? m_Tap->Received(first) : std::vector<std::vector<uint8_t>>{};
}

std::vector<std::vector<uint8_t>> HostSimulator::Sent() const {
  return m_Tap ? m_Tap->Sent() : std::vector<std::vector<uint8_t>>{};
}

void HostSimulator::ClearSent() {
  // The tap and the queue behind it each keep a list of their own.
  if (m_Tap) m_Tap->ClearSent();
  m_Link.ClearSent();
}

std::vector<std::vector<uint8_t>> HostSimulator::SentOfType(uint32_t type) const {
  std::vector<std::vector<uint8_t>> out;
  for (auto& packet : Sent())
    if (server::HallPacketType(packet) == type) out.push_back(packet);
  return out;
}

std::vector<std::string> HostSimulator::HallMessages() const {
  return m_Hall ? m_Hall->Messages() : std::vector<std::string>{};
}

// The point is converted from client to screen coordinates, as the posted input expects. The
// pointer is moved there before the press, and with a frame time of 40 a full click moves virtual
// time by 80 ms.
bool HostSimulator::ClickAt(int x, int y, uint64_t frameMs) {
  HWND target = EngineWindow() != nullptr ? EngineWindow() : GameWindow();
  if (target == nullptr) return false;
  POINT point{x, y};
  ClientToScreen(target, &point);
  platform::win::PostMouseInput(WM_MOUSEMOVE, point, 0);
  platform::win::PostMouseInput(WM_LBUTTONDOWN, point, MK_LBUTTON);
  if (frameMs > 0) Advance(frameMs);
  platform::win::PostMouseInput(WM_LBUTTONUP, point, 0);
  if (frameMs > 0) Advance(frameMs);
  Pump();
  return true;
}

bool HostSimulator::ClickBoardPoint(int row, int column, int ownSide, bool board3D) {
  if (board3D) {
    const POINT point = BoardPoint3D(row, column, ownSide);
    // A cell off the 3D board comes back with x 0 and is not clicked.
    return point.x != 0 && ClickAt(point.x, point.y, kFrameMs);
  }
  BoardGrid grid;
  // The layout is read again for each click from the run folder's copy of the skin.
  if (!ReadBoardGrid(m_RunFolder, grid)) return false;
  const POINT point = BoardPoint(grid, row, column, ownSide);
  return ClickAt(point.x, point.y, kFrameMs);
}

bool HostSimulator::ClickButton(const std::string& window, const std::string& control) {
  const auto rect = m_Skin ? m_Skin->Button(window, control) : std::nullopt;
  // Without a skin or without the button nothing is clicked. The centre uses whole pixels: edges
  // 100 and 141 give 120.
  return rect && ClickAt((rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2, kFrameMs);
}

bool HostSimulator::SaveGameWindowPng(const std::string& linuxPath) {
  HWND game = GameWindow();
  // False covers both a missing window and a picture that could not be made.
  return game != nullptr && platform::testing::RenderWindowToPng(game, linuxPath);
}

}  // namespace kerrowv2::sim
