/*
 * Runs the base behaviour of the hall's table window: it takes the engine from the creator's
 * parameters, draws a frame on request and answers questions about seats. Users, chat and module
 * are looked up through the creator's server client at each call, so a window without a client
 * gets empty answers instead of stale ones. Seat records are copied into the window, which owns
 * what it hands out.
 */
#include "hosts/hall/host/cwnd_game.h"

#include <atomic>
#include <cstring>

#include "engines/vantor/v_graph.h"
#include "hosts/hall/host/game_creator.h"
#include "hosts/hall/host/zid_message.h"
#include "hosts/hall/kerrow25/gsc_user_data_manage.h"
#include "hosts/hall/kerrow25/seat_view.h"
#include "platform/text/gbk.h"

BEGIN_MESSAGE_MAP(CWndGame, CVWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(CWndGame::kNotifyMsg, OnNotifyMessage)
END_MESSAGE_MAP()

namespace {
std::atomic<int> g_Live{0};
}  // namespace

int CWndGame::Live() { return g_Live.load(); }

CWndGame::CWndGame(GameCreator* creator) : m_pCreator(creator) {
  ++g_Live;
  // The engine pointer is copied once, so the parameter record must hold it before the window is
  // constructed.
  if (creator) m_pGraph = creator->GetParam().pGraph;
  SetVGraph(m_pGraph);
}

CWndGame::~CWndGame() { --g_Live; }

int CWndGame::OnCreate(LPCREATESTRUCT) {
  // Returning -1 from WM_CREATE makes window creation fail.
  if (!m_pCreator || !m_pGraph) return -1;
  CRect client;
  GetClientRect(&client);
  m_Area.Clear();
  // The redraw area starts as the whole client rectangle; Clear drops anything left from an
  // earlier creation.
  m_Area.Add(client, 1, 0);
  return 0;
}

void CWndGame::OnDestroy() {
  // Gives up the mouse only if this window holds it, leaving another window's capture alone.
  if (GetCapture() == this) ::ReleaseCapture();
}

void CWndGame::OnMouseMove(UINT flags, CPoint point) { CVWnd::OnMouseMove(flags, point); }
void CWndGame::OnLButtonDown(UINT flags, CPoint point) { CVWnd::OnLButtonDown(flags, point); }

LRESULT CWndGame::OnClientMsg(WPARAM code, LPARAM) {
  m_ClientMsgs.push_back(code);
  return 0;
}

void CWndGame::RenderGameWnd() {
  if (!m_pGraph || !m_pGraph->GetScreen() || !m_hWnd) return;
  // Resets the target before drawing, since DrawUser paints on whatever GetRenderTarget returns.
  m_pGraph->SetRenderTarget(nullptr);
  m_pGraph->GetScreen()->Fill(0xFF000000u);
  DrawGame();
  // Children are drawn after the game so that they lie on top of it.
  DrawChildren();
  m_pGraph->Present(m_Area);
}

BOOL CWndGame::LoadRes() {
  m_bResLoaded = TRUE;
  return TRUE;
}

void CWndGame::ReleaseRes() { m_bResLoaded = FALSE; }

Sendra2::GSC_GameModule* CWndGame::GetHostModule() const {
  if (!m_pCreator || !m_pCreator->m_pGameServerClient) return nullptr;
  return m_pCreator->m_pGameServerClient->m_pGameModule;
}

const GameUserData* CWndGame::GetUserData(int seat) {
  // m_SeatCopy has nine entries, so seats 1 to 8 index it directly and entry 0 stays unused.
  if (seat < 1 || seat > 8) return nullptr;
  const auto user = kerrow25::SeatUser(m_pCreator ? m_pCreator->m_pGameServerClient : nullptr, seat);
  if (seat <= 2) {
    // Clearing first leaves an empty name for an empty seat. With at most 31 bytes copied into 32,
    // the last byte stays zero and ends the string.
    std::memset(m_szUserName[seat], 0, sizeof m_szUserName[seat]);
    if (user) std::memcpy(m_szUserName[seat], user->GetUserName(), strnlen(user->GetUserName(), 31));
  }
  if (!user) return nullptr;
  // The copy shields callers from later changes to the host's record, but the next call for this
  // seat overwrites it.
  m_SeatCopy[seat] = *user;
  return &m_SeatCopy[seat];
}

void CWndGame::DrawUser(int seat, int x, int y, int badgeX, int badgeY, int width, int height) {
  const GameUserData* user = GetUserData(seat);
  if (!user || !m_pGraph || !m_pGraph->GetScreen()) return;
  VSprite* screen = m_pGraph->GetRenderTarget();
  kerrow25::DrawSeatPicture(screen, seat, {x, y, x + width, y + height}, 255);
  if (user->IsReady()) {
    screen->Printf(12, x + badgeX, y + badgeY, 0x30E030, "%s", GBK_TEXT("准备").c_str());
  }
}

DWORD CWndGame::GetThemeColor() const {
  return m_pCreator ? m_pCreator->GetParam().themeColour : 0x3C3C24;
}

int CWndGame::BBMessage(const char* text, const char* title, int seconds, int buttons,
                        int defaultButton) {
  return ZID::BBMessage(text, title, 0xD510D, seconds, buttons, defaultButton, m_hWnd);
}

void CWndGame::AddChat(const char* text, int seat, int kind, COLORREF colour) {
  (void)kind;
  // The line is dropped without notice when there is no module, no user list or no text.
  Sendra2::GSC_GameModule* module = GetHostModule();
  if (module && module->GetUsers() && text) {
    module->GetUsers()->AddChat(static_cast<uint8_t>(seat), text, colour);
  }
}
