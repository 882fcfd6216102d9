/*
 * Runs a plug-in's table window: creation is refused without a creator and an engine, and each
 * frame clears the screen, lets the derived DrawGame paint and presents the area set at creation.
 * Seats are looked up through the creator's server client at each call, so a user who enters later
 * is found without any refresh. Notifications reach the virtual OnClientMsg through the message
 * map.
 */
#include "hosts/pellum3/host/cwnd_game.h"

#include <algorithm>
#include <atomic>

#include "engines/vantor/v_graph.h"
#include "hosts/hall/kerrow25/seat_view.h"
#include "hosts/pellum3/host/game_creator_normal.h"
#include "platform/audio/play_sound.h"
#include "platform/testing/capture.h"

namespace Orvane2 {

BEGIN_MESSAGE_MAP(CWndGame, CVWnd)
ON_WM_CREATE()
ON_MESSAGE(CWndGame::kNotifyMsg, OnNotifyMessage)
END_MESSAGE_MAP()

namespace {
std::atomic<int> g_Live{0};
}  // namespace

int CWndGame::Live() { return g_Live.load(); }

CWndGame::CWndGame(HINSTANCE instance, VGraph* graph, GameCreator_Normal* creator)
    : m_hInstance(instance), m_pGraph(graph), m_pCreator(creator) {
  ++g_Live;
  SetVGraph(graph);
}

CWndGame::~CWndGame() { --g_Live; }

int CWndGame::OnCreate(LPCREATESTRUCT) {
  if (!m_pCreator || !m_pGraph) return -1;
  CRect client;
  GetClientRect(&client);
  m_Area.Clear();
  m_Area.Add(client, 1, 0);
  return 0;
}

LRESULT CWndGame::OnClientMsg(WPARAM code, LPARAM) {
  m_ClientMsgs.push_back(code);
  return 0;
}

BOOL CWndGame::LoadRes() {
  m_bResLoaded = TRUE;
  return TRUE;
}

void CWndGame::ReleaseRes() { m_bResLoaded = FALSE; }

void CWndGame::Render() {
  if (!m_pGraph || !m_pGraph->GetScreen() || !m_hWnd) return;
  m_pGraph->SetRenderTarget(nullptr);
  m_pGraph->GetScreen()->Fill(0xFF000000u);
  DrawGame();
  m_pGraph->Present(m_Area);
}

void CWndGame::Active() {
  platform::testing::Capture::Record("host", "active", reinterpret_cast<uintptr_t>(m_hWnd));
  if (CWnd* top = GetTopLevelParent()) top->BringWindowToTop();
}

BOOL CWndGame::PlaySoundEx(const char* path) {
  return path ? PlaySoundA(path, nullptr, SND_ASYNC | SND_FILENAME) : FALSE;
}

const GameUserData* CWndGame::GetUserData(int seat) {
  if (seat < 1 || seat > 8) return nullptr;
  const auto user = kerrow25::SeatUser(m_pCreator ? m_pCreator->m_pGameServerClient : nullptr, seat);
  if (!user) return nullptr;
  // The window keeps its own copy per seat, so the pointer handed out does not depend on the local
  // `user`. Entry 0 stays unused, as seats count from 1.
  m_SeatCopy[seat] = *user;
  return &m_SeatCopy[seat];
}

const char* CWndGame::GetUserNameA(int seat) {
  const GameUserData* user = GetUserData(seat);
  return user ? user->GetUserName() : "";
}

void CWndGame::DrawUser(int seat, int x, int y, int left, int top, int right, int bottom, int alpha,
                        bool mirrored, VSprite* frame) {
  (void)mirrored;
  (void)frame;
  // An empty seat draws nothing. The edges are offsets: x 100 with left 10 and right 60 covers 110
  // to 160. Alpha is clamped before it is narrowed, as 300 would otherwise wrap to 44.
  if (!GetUserData(seat) || !m_pGraph) return;
  kerrow25::DrawSeatPicture(m_pGraph->GetRenderTarget(),
                            seat, {x + left, y + top, x + right, y + bottom},
                            static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
}

}  // namespace Orvane2
