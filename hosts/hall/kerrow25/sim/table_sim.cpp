/*
 * Takes a table from a loaded plug-in up to its resources and back down, and feeds it messages,
 * input and frames in between. A making step asks m_Life first and records itself only after its
 * work has succeeded, so a failure leaves the table at the step before. The callbacks set on the
 * frame and the module fill m_Notices and m_Sent under m_Mutex, and the getters copy them out
 * under the same lock.
 */
#include "hosts/hall/kerrow25/sim/table_sim.h"

#include <algorithm>

#include "engines/vantor/cv_wnd.h"
#include "platform/clock/clock.h"
#include "platform/gfx/image_codec.h"
#include "platform/live/live_window.h"
#include "platform/win/mouse_target.h"
#include "platform/text/gbk.h"
#include "platform/ui/window_capture.h"
#include "platform/win/input.h"
#include "platform/win/message_queue.h"

namespace kerrow25::sim {

namespace {
constexpr int kGameWndId = 1001;
}

TableSim::TableSim(TableOptions options) : m_Options(std::move(options)) {}

TableSim::~TableSim() = default;

bool TableSim::Load() {
  if (!m_Life.MayMake(Step::Plugin, m_Log)) return false;
  std::string error;
  if (!m_Library.Open(m_Options.plugin, error) || !FindExports(m_Library, error)) {
    Note("refused: " + error);
    // Covers a library that opened but lacks an export; after a failed Open there is no handle and
    // this does nothing.
    m_Library.Close();
    return false;
  }
  m_Version = CallGetVer();
  if (m_Version != ExpectedVersion()) {
    Note("refused: " + m_Options.plugin + " is version " + std::to_string(m_Version) +
         ", this host takes " + std::to_string(ExpectedVersion()));
    m_Library.Close();
    return false;
  }
  m_Life.Made(Step::Plugin);
  return true;
}

bool TableSim::CreateCreator() {
  if (!m_Life.MayMake(Step::Creator, m_Log)) return false;
  // The hall window and the screen are made only when absent, so a creator made again after a
  // failure or a release reuses them.
  if (!m_hHall) {
    CWnd hall;
    // The hall's (or framework's) main window: hidden, the first host window.
    if (hall.CreateEx(0, nullptr, "Hall", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)) {
      // Detach lets the window outlive the local CWnd; from here Close has to destroy it.
      m_hHall = hall.Detach();
    }
  }
  if (!m_Graph.GetScreen()) m_Graph.Create(nullptr, m_Options.width, m_Options.height);
  if (!DoCreateCreator()) {
    Note("CreateGameCreator made no creator");
    return false;
  }
  m_Life.Made(Step::Creator);
  return true;
}

bool TableSim::CreateFrame() {
  if (!m_Life.MayMake(Step::Frame, m_Log)) return false;
  m_pFrame = DoCreateFrame();
  if (!m_pFrame) {
    Note("the table frame could not be made");
    return false;
  }
  m_pFrame->SetObserver([this](const Sendra2::NotifyFrame::Passed& p) {
    // The frame lives longer than the client at both ends, so m_pClient can be null here. The
    // client is asked before m_Mutex is taken, which keeps the lock to the push alone.
    const bool waiting = m_pClient && m_pClient->NetworkBusy();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Notices.push_back({p.code, p.lParam, p.delivered, waiting});
  });
  m_Life.Made(Step::Frame);
  return true;
}

bool TableSim::CreateServerClient() {
  if (!m_Life.MayMake(Step::ServerClient, m_Log)) return false;
  m_pClient = DoCreateServerClient(m_pFrame->m_hWnd);
  if (!m_pClient) {
    Note("CreateGameServerClient made no server client");
    return false;
  }
  m_Life.Made(Step::ServerClient);
  return true;
}

bool TableSim::CreateGameModule() {
  if (!m_Life.MayMake(Step::GameModule, m_Log)) return false;
  // The user table and room record handed over are this object's own members, the same ones
  // Users() and Room() return.
  Sendra2::GSC_GameModule* module =
      m_pClient->CreateGameModule(m_pFrame->m_hWnd, NotifyMsg(), nullptr, &m_Users, &m_Room);
  if (!module) {
    Note("CreateGameModule made no game module");
    return false;
  }
  // Kept on the client because Module() and SeatUser look for it there.
  m_pClient->m_pGameModule = module;
  module->SetMySeat(m_Options.seat);
  module->SetSendSink([this](const uint8_t* data, uint32_t size) {
    // The bytes are copied under the lock, so Sent() can be called from another thread while the
    // module sends.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Sent.emplace_back(data, data + size);
  });
  // Started only after the seat and the sink are set, so no message on the network thread meets a
  // module without them.
  if (m_Options.threaded) m_pClient->StartNetwork();
  m_Life.Made(Step::GameModule);
  return true;
}

bool TableSim::CreateWindow() {
  if (!m_Life.MayMake(Step::Window, m_Log)) return false;
  m_pWindow = DoCreateWindow();
  if (!m_pWindow) {
    Note("CreateWndGame made no window");
    return false;
  }
  if (!m_pWindow->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, m_Options.width,
                           m_Options.height, m_pFrame->m_hWnd,
                           reinterpret_cast<HMENU>(static_cast<uintptr_t>(kGameWndId)))) {
    Note("the game window refused to be created");
    // DoCreateWindow has already made the object, and since the step is not recorded ReleaseWindow
    // would be refused, so the object is given back here.
    DoReleaseWindow();
    m_pWindow = nullptr;
    return false;
  }
  m_Graph.SetWindow(m_pWindow->m_hWnd);
  m_pFrame->SetGameWnd(m_pWindow->m_hWnd);
  m_Life.Made(Step::Window);
  return true;
}

bool TableSim::LoadRes() {
  if (!m_Life.MayMake(Step::Resources, m_Log)) return false;
  if (!DoLoadRes()) {
    Note("LoadRes failed");
    return false;
  }
  m_Life.Made(Step::Resources);
  return true;
}

bool TableSim::Open() {
  // Stops at the first step that fails and leaves the earlier ones made; Close releases them.
  return Load() && CreateCreator() && CreateFrame() && CreateServerClient() && CreateGameModule() &&
         CreateWindow() && LoadRes();
}

bool TableSim::ReleaseRes() {
  if (!m_Life.MayRelease(Step::Resources, m_Log)) return false;
  // The network thread stops first: nothing reaches the window while it goes.
  if (m_pClient) m_pClient->StopNetwork();
  DoReleaseRes();
  m_Life.Released(Step::Resources);
  return true;
}

bool TableSim::ReleaseWindow() {
  if (!m_Life.MayRelease(Step::Window, m_Log)) return false;
  // A table whose resources were never loaded comes here without passing through ReleaseRes, so
  // the thread may still be running.
  if (m_pClient) m_pClient->StopNetwork();
  // Cleared before the window is destroyed, so a notification that arrives meanwhile is recorded
  // as dropped instead of being sent to it.
  m_pFrame->SetGameWnd(nullptr);
  // The window may be gone already; the object behind it is released below either way.
  if (m_pWindow->m_hWnd) m_pWindow->DestroyWindow();
  m_Graph.SetWindow(nullptr);
  DoReleaseWindow();
  m_pWindow = nullptr;
  m_Life.Released(Step::Window);
  return true;
}

bool TableSim::ReleaseGameModule() {
  if (!m_Life.MayRelease(Step::GameModule, m_Log)) return false;
  m_pClient->StopNetwork();
  m_pClient->ReleaseGameModule();
  m_Life.Released(Step::GameModule);
  return true;
}

bool TableSim::ReleaseServerClient() {
  if (!m_Life.MayRelease(Step::ServerClient, m_Log)) return false;
  DoReleaseServerClient();
  m_pClient = nullptr;
  m_Life.Released(Step::ServerClient);
  return true;
}

bool TableSim::ReleaseFrame() {
  if (!m_Life.MayRelease(Step::Frame, m_Log)) return false;
  // The observer captures this simulator and is taken off before the frame goes.
  m_pFrame->SetObserver(nullptr);
  DoReleaseFrame();
  m_pFrame = nullptr;
  m_Life.Released(Step::Frame);
  return true;
}

bool TableSim::ReleaseCreator() {
  if (!m_Life.MayRelease(Step::Creator, m_Log)) return false;
  DoReleaseCreator();
  m_Life.Released(Step::Creator);
  return true;
}

void TableSim::Close() {
  if (m_pClient) m_pClient->StopNetwork();
  // Each test reads the step anew, so one successful release leads into the next: from Window,
  // five releases run and then the library is closed. A second Close finds nothing left to do.
  if (m_Life.At() == Step::Resources) ReleaseRes();
  if (m_Life.At() == Step::Window) ReleaseWindow();
  if (m_Life.At() == Step::GameModule) ReleaseGameModule();
  if (m_Life.At() == Step::ServerClient) ReleaseServerClient();
  if (m_Life.At() == Step::Frame) ReleaseFrame();
  if (m_Life.At() == Step::Creator) ReleaseCreator();
  if (m_Life.At() == Step::Plugin) {
    // Unloaded after the plug-in's objects are released, because their code lives in the library.
    m_Library.Close();
    m_Life.Released(Step::Plugin);
  }
  if (m_hHall) {
    ::DestroyWindow(m_hHall);
    m_hHall = nullptr;
  }
}

void TableSim::FromServer(std::vector<uint8_t> message) {
  if (!m_pClient) return;
  // The option alone is not enough: before StartNetwork and after StopNetwork the message is
  // handled here on the caller's thread.
  if (m_Options.threaded && m_pClient->NetworkRunning()) {
    m_pClient->Deliver(std::move(message));
  } else {
    m_pClient->HandleMessage(message.data(), static_cast<uint32_t>(message.size()), nullptr, 0, 0);
  }
}

void TableSim::Settle() {
  if (m_pClient) m_pClient->WaitNetworkIdle();
  platform::win::PumpPending();
}

void TableSim::SeatPlayers(const std::string& gbkOwnName, const std::string& gbkOtherName) {
  // The opponent takes seat 1 unless that is the own seat: own 1 gives 2, own 2 gives 1.
  const uint8_t own = m_Options.seat, other = own == 1 ? 2 : 1;
  GameUserData me, them;
  me.SetUserName(gbkOwnName.c_str());
  them.SetUserName(gbkOtherName.c_str());
  FromServer(HostSelf{own, false});
  FromServer(HostEnter{own, me});
  FromServer(HostEnter{other, them});
  Settle();
}

std::vector<std::vector<uint8_t>> TableSim::Sent() const {
  // Returning a copy lets the caller walk the list while further messages are being added.
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Sent;
}

std::vector<TableSim::Notice> TableSim::Notices() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Notices;
}

void TableSim::Mouse(UINT message, int x, int y, WPARAM keys) {
  if (!m_pWindow || !m_pWindow->m_hWnd || !m_pFrame) return;
  POINT screen{x, y};
  ::ClientToScreen(m_pWindow->m_hWnd, &screen);
  platform::win::SetCursorPosition(screen);
  HWND target = platform::win::MouseTarget(m_pFrame->m_hWnd, screen);
  // As in Windows, no WM_SETCURSOR is sent while a window has captured the mouse.
  if (target && !::GetCapture()) {
    ::SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                   static_cast<LPARAM>((static_cast<DWORD>(message) << 16) | HTCLIENT));
  }
  platform::win::PostMouseInput(message, screen, keys);
  platform::win::PumpPending();
}

void TableSim::MouseMove(int x, int y) { Mouse(WM_MOUSEMOVE, x, y, 0); }
void TableSim::MouseDown(int x, int y) { Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON); }
void TableSim::MouseUp(int x, int y) { Mouse(WM_LBUTTONUP, x, y, 0); }

void TableSim::Click(int x, int y) {
  MouseMove(x, y);
  MouseDown(x, y);
  MouseUp(x, y);
}

void TableSim::RightClick(int x, int y) {
  MouseMove(x, y);
  Mouse(WM_RBUTTONDOWN, x, y, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, x, y, 0);
}

bool TableSim::Frame(const std::string& pngPath, std::string* error) {
  if (!m_pWindow || !m_Life.Has(Step::Window)) {
    if (error) *error = "no game window";
    return false;
  }
  // Waiting messages are dispatched first, so the frame shows their effect.
  platform::win::PumpPending();
  DoRender();
  if (pngPath.empty()) return true;
  std::string why;
  if (!platform::ui::SaveWindowPng(m_pFrame->m_hWnd, pngPath, why)) {
    if (error) *error = why;
    return false;
  }
  return true;
}

bool TableSim::RunLive(std::string& error, int framesPerSecond) {
  if (!m_pFrame) {
    error = "no table frame";
    return false;
  }
  auto live = platform::live::LiveWindow::Open(m_pFrame->m_hWnd, error);
  if (!live) return false;
  // The lower bound of 1 prevents a division by zero: 30 gives 33 ms, and 0 or less gives 1000 ms.
  const DWORD period = 1000 / static_cast<DWORD>(std::max(framesPerSecond, 1));
  // The table shows at once, then a frame every period.
  if (m_pWindow && m_Life.Has(Step::Window)) DoRender();
  live->Present();
  DWORD next = GetTickCount() + period;
  while (live->Pump()) {
    if (!platform::win::PumpPending()) break;
    // Dispatching may have destroyed the frame's window, so this is checked before anything more
    // is drawn.
    if (!::IsWindow(m_pFrame->m_hWnd)) break;
    // Unsigned subtraction survives the tick counter's wrap: with next at 0x10, a count of
    // 0xFFFFFFF0 gives 0xFFFFFFE0 and is not yet due, while 0x15 gives 5 and is.
    if (GetTickCount() - next < 0x80000000u) {
      if (m_pWindow && m_Life.Has(Step::Window)) DoRender();
      // Counted from the due time, not from now, so small delays do not add up.
      next += period;
    }
    live->Present();
    platform::win::WaitForThreadWork(5);
  }
  return true;
}

}  // namespace kerrow25::sim
