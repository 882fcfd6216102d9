/*
 * Sets up the surroundings a game client needs, runs one client in them and drives it by virtual
 * time and window messages. The constructor switches the clock and base directory and makes the
 * host window; Init creates the client and connects its view, and CreateView then brings the view
 * up. Input goes to the engine window, so it needs a created view first. Clock and base directory
 * are process-wide and are put back by the destructor.
 */
#include "kv2/client/testing/client_session.h"

#include "engines/hge/hge.h"
#include "engines/hge/hge_testing.h"
#include "kv2/client/client_entry.h"
#include "kv2/client/client_logic.h"
#include "kv2/client/client_state.h"
#include "platform/clock/clock.h"
#include "platform/files/path_map.h"
#include "platform/gfx/image_codec.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace kv2::testing {

namespace {

// The WORD casts keep the low 16 bits, so -10 travels as 0xFFF6 and reads back as -10 when taken
// as a signed short.
LPARAM Pos(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

}  // namespace

ClientSession::ClientSession() {
  platform::clock::UseVirtualTime();
  m_PreviousBase = platform::files::BaseDirectory();
  if (skin.Ok()) platform::files::SetBaseDirectory(skin.Root().string());
  m_Host = std::make_unique<ClientHostWindow>(CClientLogic::kViewWidth, CClientLogic::kViewHeight);
  services.installDir = skin.Ok() ? skin.InstallDir() : std::string();
  services.gameWindow = m_Host->Hwnd();
}

ClientSession::~ClientSession() {
  // The client goes first, while its window, the skin directory and the virtual clock are still in
  // place.
  Stop();
  m_Host.reset();
  platform::files::SetBaseDirectory(m_PreviousBase);
  platform::clock::UseRealTime();
}

bool ClientSession::Init() {
  if (!skin.Ok() || m_Logic != nullptr) return false;
  m_Logic = CreateClientLogic();
  services.SetClient(m_Logic);
  m_Logic->Init(&services);
  m_Host->SetView(services.view);
  return true;
}

void ClientSession::CreateView() {
  IClientView* view = View();
  if (view == nullptr || m_ViewCreated) return;
  m_ViewCreated = true;
  view->OnCreate();
  // The view was connected after the window was made and so missed any WM_SIZE from its creation;
  // the size is passed by hand.
  RECT client{};
  GetClientRect(m_Host->Hwnd(), &client);
  view->OnSize(client.right - client.left, client.bottom - client.top);
}

bool ClientSession::Start() {
  if (!Init()) return false;
  CreateView();
  return true;
}

void ClientSession::Stop() {
  if (m_Logic == nullptr) return;
  // The view must still be connected here, or WM_DESTROY would not reach it. It is disconnected
  // before the client goes, so the window keeps no stale pointer.
  m_Host->Destroy();  // the view's OnDestroy
  m_Host->SetView(nullptr);
  m_Logic->Shutdown();
  DestroyClientLogic(m_Logic);
  m_Logic = nullptr;
  services.SetClient(nullptr);
}

IClientView* ClientSession::View() const { return services.view; }

CClientLogic* ClientSession::Client() const {
  return m_Logic != nullptr ? static_cast<CClientLogic*>(m_Logic) : nullptr;
}

HWND ClientSession::EngineWindow() const {
  HGE* hge = Client() != nullptr ? Client()->Engine() : nullptr;
  return hge != nullptr ? hge->System_GetState(HGE_HWND) : nullptr;
}

void ClientSession::Tick(int ticks) {
  // Advances in separate steps: Tick(3) is three moves of 40 ms, where Advance(120) is a single
  // one.
  for (int i = 0; i < ticks; ++i) platform::clock::Advance(kTickMs);
}

void ClientSession::Advance(uint64_t ms) { platform::clock::Advance(ms); }

void ClientSession::MoveMouse(int x, int y) {
  SendMessageA(EngineWindow(), WM_MOUSEMOVE, 0, Pos(x, y));
}
void ClientSession::LeftDown(int x, int y) {
  SendMessageA(EngineWindow(), WM_LBUTTONDOWN, MK_LBUTTON, Pos(x, y));
}
void ClientSession::LeftUp(int x, int y) { SendMessageA(EngineWindow(), WM_LBUTTONUP, 0, Pos(x, y)); }

void ClientSession::Click(int x, int y) {
  MoveMouse(x, y);
  LeftDown(x, y);
  // Gives the client a tick with the button down, so press and release do not fall between the
  // same two ticks. A click thus takes 80 ms of virtual time.
  Tick();
  LeftUp(x, y);
  Tick();
}

void ClientSession::Key(int vk) {
  m_Host->Key(EngineWindow(), vk, true);
  m_Host->Key(EngineWindow(), vk, false);
}

// Unlike Key, characters go straight to the engine window and are not offered to the view by
// PreTranslate.
void ClientSession::Char(unsigned code) { SendMessageA(EngineWindow(), WM_CHAR, code, 1); }
void ClientSession::ImeChar(unsigned code) { SendMessageA(EngineWindow(), WM_IME_CHAR, code, 1); }

void ClientSession::QueueMessage(uint32_t subType, std::vector<uint8_t> payload) {
  services.QueueGameMessage(subType, std::move(payload));
}

std::filesystem::path ClientSession::ArtifactDir() {
  auto dir = std::filesystem::path(DRAVO_KV2_ARTIFACT_DIR);
  std::error_code ec;
  // The error code overload does not throw when the directory cannot be made; SaveFrame then
  // reports the failed write with an empty path.
  std::filesystem::create_directories(dir, ec);
  return dir;
}

std::string ClientSession::SaveFrame(const std::string& name) const {
  const std::string path = (ArtifactDir() / name).string();
  std::string error;
  return platform::gfx::SavePngFile(path, hge::testing::Frame(), error) ? path : std::string();
}

}  // namespace kv2::testing
