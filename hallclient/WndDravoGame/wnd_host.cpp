// The calls a game window makes of its build's host: boxes, sounds, chat, the seats' users
// and pictures, the base handlers, and the host windows it addresses. The only file of the
// window that knows which host it sits on.
#include <dlfcn.h>

#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hallclient/WndDravoGame/wnd_dravo_game.h"
#include "platform/audio/play_sound.h"
#include "platform/diag/diag.h"
#include "platform/text/gbk.h"
#include "platform/win/message_queue.h"

#if DRAVO_PELLUM
#include "hosts/pellum3/host/app_core.h"
#else
#include "hosts/hall/host/cwnd_game_frame.h"
#include "hosts/hall/host/zid_message.h"
#endif

using hallclient::wnd::BoxSpec;
using hallclient::wnd::BoxVia;

namespace {

// The plug-in's own module: its dialog templates are its resources.
HINSTANCE PluginModule() {
  // dladdr names the loaded module that contains an address. A static local lives in this module's
  // own data, so its address yields the plug-in's load base and not the host program's. Null comes
  // back when the address can't be resolved.
  Dl_info info{};
  static const int marker = 0;
  if (dladdr(&marker, &info) == 0) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

}  // namespace

#if DRAVO_PELLUM

// Both logics take their flavour from m_T. Members are initialised in the order the class declares
// them, not in the order of this list, so m_T must stay declared ahead of m_ReplayLogic and
// m_IdleLogic.
CWndDravoGame::CWndDravoGame(dravo_host::Creator* creator, VGraph* graph)
    : dravo_host::WndBase(Orvane2::GetAppCore().m_hInstance, graph, creator),
      m_T(hallclient::wnd::WndTablesOf(hallclient::Build::Pellum)),
      m_ReplayLogic(*m_T.flavour),
      m_IdleLogic(*m_T.flavour),
      m_dlgSetup(1, 1, true, nullptr) {
  Construct(creator);
}

const hallclient::wnd::WndTables& CWndDravoGame::Tables() {
  return hallclient::wnd::WndTablesOf(hallclient::Build::Pellum);
}

// Only TimeBox specs are shown on this build. Another kind, or no creator, returns false with no
// box, which callers read the same as a declined question. The title argument is ignored.
bool CWndDravoGame::ShowBox(const BoxSpec& spec, const std::string& gbkText, const std::string*) {
  if (spec.via != BoxVia::TimeBox || !m_pCreator) return false;
  return m_pCreator->MessageBox_Time(gbkText.c_str(), spec.buttons, spec.number) ==
         Orvane2::GameCreator_Normal::kYes;
}

void CWndDravoGame::PlayWndSound(const char* path) { PlaySoundEx(path); }

// Without a creator the line is dropped.
void CWndDravoGame::AddChatLine(const std::string& gbkText) {
  if (m_pCreator) m_pCreator->AddGameChat(gbkText.c_str());
}

void CWndDravoGame::HostActive() { Active(); }

std::string CWndDravoGame::SeatName(int seat) { return GetUserNameA(seat); }

bool CWndDravoGame::SeatHasUser(int seat) { return GetUserData(seat) != nullptr; }

// An empty seat counts as not ready.
bool CWndDravoGame::SeatReady(int seat) {
  const GameUserData* user = GetUserData(seat);
  return user && user->IsReady();
}

// The position arrives relative to the panel and DrawUser gets it with the panel's origin added:
// with an origin of (100, 50), a layout point (10, 20) is drawn at (110, 70).
void CWndDravoGame::DrawSeatUser(int seat, hallclient::wnd::Pt at) {
  const Layout& l = L();
  const POINT o = PanelOrigin();
  DrawUser(seat, o.x + at.x, o.y + at.y, l.pictureExtra[0], l.pictureExtra[1], l.pictureExtra[2],
           l.pictureExtra[3], 255, false, nullptr);
}

POINT CWndDravoGame::PanelOrigin() const { return GetPanelOrigin(); }

void CWndDravoGame::BaseDestroy() {}

void CWndDravoGame::BaseMouseMove(UINT flags, CPoint point) { CVWnd::OnMouseMove(flags, point); }

void CWndDravoGame::BaseLButtonDown(UINT flags, CPoint point) { CVWnd::OnLButtonDown(flags, point); }

LRESULT CWndDravoGame::BaseClientMsg(WPARAM code, LPARAM lParam) {
  return Orvane2::CWndGame::OnClientMsg(code, lParam);
}

DWORD CWndDravoGame::ThemeColour() { return 0x3C3C24; }

void CWndDravoGame::EndHostDialog() {}

// False tells the caller that no table was left.
bool CWndDravoGame::LeaveTable() { return false; }

void CWndDravoGame::PostToFirstHostWindow(UINT, WPARAM) {}

#else  // dravo-hall

CWndDravoGame::CWndDravoGame(dravo_host::Creator* creator)
    : dravo_host::WndBase(creator),
      m_T(hallclient::wnd::WndTablesOf(hallclient::Build::Hall)),
      m_ReplayLogic(*m_T.flavour),
      m_IdleLogic(*m_T.flavour),
      m_dlgSetup(1, 0, false, this) {
  Construct(creator);
}

const hallclient::wnd::WndTables& CWndDravoGame::Tables() {
  return hallclient::wnd::WndTablesOf(hallclient::Build::Hall);
}

// The text and an explicit title are already GBK, while spec.title is UTF-8 and is converted here.
// The title argument wins over the spec's: ShowRoundResult passes one because its spec has an
// empty title. Only an answer of 1 returns true.
bool CWndDravoGame::ShowBox(const BoxSpec& spec, const std::string& gbkText, const std::string* gbkTitle) {
  const std::string title = gbkTitle ? *gbkTitle : platform::text::Utf8ToGbk(spec.title);
  switch (spec.via) {
    case BoxVia::HallBox:
      return BBMessage(gbkText.c_str(), title.c_str(), spec.number, spec.buttons, spec.defaultButton) == 1;
    case BoxVia::Zid:
      return ZID::BBMessage(gbkText.c_str(), title.c_str(), 0xD510D, spec.number, spec.buttons,
                            spec.defaultButton, m_hWnd) == 1;
    case BoxVia::TimeBox:
      // This build has no box of this kind: nothing is shown and the answer is false.
      break;
  }
  return false;
}

void CWndDravoGame::PlayWndSound(const char* path) {
  if (!SoundOn()) return;
  const std::u16string wide = platform::text::GbkToUtf16(path);
  // SND_ASYNC returns at once, so the window thread doesn't wait for the sound. SND_NOSTOP lets a
  // sound that is already playing finish, and the new one is then not played.
  PlaySoundW(wide.c_str(), nullptr, SND_ASYNC | SND_NOSTOP);
}

void CWndDravoGame::AddChatLine(const std::string& gbkText) { AddChat(gbkText.c_str(), 0, 0, 255); }

void CWndDravoGame::HostActive() {}

std::string CWndDravoGame::SeatName(int seat) {
  // The range test comes first because seat indexes m_szUserName directly. An empty seat gives an
  // empty name, whatever the array still holds for it.
  if (seat < 1 || seat > 2 || !GetUserData(seat)) return {};
  return m_szUserName[seat];
}

bool CWndDravoGame::SeatHasUser(int seat) { return GetUserData(seat) != nullptr; }

bool CWndDravoGame::SeatReady(int seat) {
  const GameUserData* user = GetUserData(seat);
  return user && user->IsReady();
}

void CWndDravoGame::DrawSeatUser(int seat, hallclient::wnd::Pt at) {
  const Layout& l = L();
  DrawUser(seat, at.x, at.y, l.pictureExtra[0], l.pictureExtra[1], l.pictureExtra[2], l.pictureExtra[3]);
}

// The layout's coordinates are used as they stand here, which is why DrawSeatUser on this build
// adds no origin.
POINT CWndDravoGame::PanelOrigin() const { return POINT{0, 0}; }

void CWndDravoGame::BaseDestroy() { CWndGame::OnDestroy(); }

void CWndDravoGame::BaseMouseMove(UINT flags, CPoint point) { CWndGame::OnMouseMove(flags, point); }

void CWndDravoGame::BaseLButtonDown(UINT flags, CPoint point) { CWndGame::OnLButtonDown(flags, point); }

LRESULT CWndDravoGame::BaseClientMsg(WPARAM code, LPARAM lParam) { return CWndGame::OnClientMsg(code, lParam); }

DWORD CWndDravoGame::ThemeColour() { return GetThemeColor(); }

void CWndDravoGame::EndHostDialog() {
  // m_pOpenDialog can be set while its window is gone, so both are tested. The dialog's DoModal
  // returns 0 to whoever opened it.
  if (m_pOpenDialog && m_pOpenDialog->m_hWnd) m_pOpenDialog->EndDialog(0);
}

// True means the host frame was told to leave. On false OnTimeDismissed stays at the table and
// sets the buttons and the notation itself.
bool CWndDravoGame::LeaveTable() {
  if (!m_pCreator || !m_pCreator->m_pHostFrame) return false;
  m_pCreator->m_pHostFrame->Leave();
  return true;
}

void CWndDravoGame::PostToFirstHostWindow(UINT message, WPARAM wParam) {
  // Posted, not sent: the call returns before the host window handles the message. With no such
  // window the message is dropped.
  if (m_pCreator && m_pCreator->m_hFirstHostWnd) ::PostMessageA(m_pCreator->m_hFirstHostWnd, message, wParam, 0);
}

#endif

void CWndDravoGame::ShowSetupDlg() {
  if (m_T.build == hallclient::Build::Pellum) {
    m_dlgSetup.DoModal();
    return;
  }
  // The template is the plug-in's: the plug-in is the resource source while the dialog runs.
  const HINSTANCE saved = AfxGetResourceHandle();
  // The resource handle is shared state, so the old one is saved first and put back once DoModal
  // returns. Left switched, later lookups by the host's own dialogs would search the plug-in's
  // resources.
  AfxSetResourceHandle(PluginModule());
  m_dlgSetup.DoModal();
  AfxSetResourceHandle(saved);
}
