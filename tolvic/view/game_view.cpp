/*
 * Connects the host, the board and the window. The constructor prepares clocks, pictures and
 * settings; SetSite then supplies the site and the player table, through which seats are turned
 * into names. Moves and other board commands leave through SendLinkCmd, table commands through
 * SendSiteCmd. The event, clock and flow handlers share m_State with this code, above all
 * turnStart, the base from which thinking time is measured, and resultText, which collects the
 * reason shown at the game's end.
 */
#include "tolvic/view/game_view.h"

#include <cstdio>
#include <cstring>

#include "hosts/tolvic/library/registry_int.h"
#include "hosts/tolvic/seam/game_ids.h"
#include "platform/clock/clock.h"
#include "platform/diag/diag.h"
#include "platform/files/resource_module.h"
#include "platform/gfx/gdi.h"
#include "platform/text/gbk.h"
#include "platform/ui/dialog_manager.h"
#include "platform/win/maximized_size.h"
#include "platform/win/message_box.h"
#include "tolvic/view/bounded_text.h"
#include "tolvic/view/module_host.h"
#include "tolvic/view/view_controls.h"
#include "tolvic/view/view_template.h"

namespace tolvic {

IMPLEMENT_DYNCREATE(CGameView, CFormView)

BEGIN_MESSAGE_MAP(CGameView, CFormView)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_TIMER()
ON_COMMAND(kStartButton, OnStart)
ON_COMMAND(kDrawButton, OnDrawOffer)
ON_COMMAND(kResignButton, OnResign)
ON_COMMAND(kRefereeButton, OnReferee)
ON_COMMAND(kUndoButton, OnUndoRequest)
ON_COMMAND(kRulesButton, OnRules)
ON_COMMAND(kSaveButton, OnSaveRecord)
ON_COMMAND(kLoadButton, OnLoadRecord)
ON_COMMAND(kPlaybackButton, OnTogglePlayback)
ON_MESSAGE(CPlaybackPanel::kClosedNotice, OnPlaybackClosed)
ON_MESSAGE(CPlaybackPanel::kRefreshNotice, OnPlaybackRefresh)
END_MESSAGE_MAP()

CGameView::CGameView() : CFormView(kViewTemplateId) {
  RegisterViewTemplate();
  // Every member has its value before the face pictures are looked for, so that a missing
  // "Res.dll" leaves a view that works without faces.
  const HINSTANCE resources = AfxGetResourceHandle();
  m_OwnGameClock.Create(resources, 65, 23);
  m_OwnStepClock.Create(resources, 65, 23);
  m_OpponentGameClock.Create(resources, 65, 23);
  m_OpponentStepClock.Create(resources, 65, 23);
  m_State.turnStart = GetTickCount();
  m_State.resultText = GBK_TEXT("对方离开了!");
  int value = 0;
  // A value absent from the registry leaves the default alone; only a successful read changes it.
  if (RegReadKeyInt("Dravo", nullptr, "EnableNewBoard", &value)) m_State.newBoard = value != 0;
  if (RegReadKeyInt("Dravo", nullptr, "AnimateChess", &value)) m_Board.SetAnimate(value != 0);
  // Sound differs from the two settings above: without a stored value it is switched on.
  m_State.soundOn = RegReadKeyInt("Dravo", nullptr, "EnableSound", &value) ? value != 0 : 1;
  // Must come after EnableNewBoard is read, because the choice depends on newBoard.
  m_BoardLook = BoardAtConstruction(GetSystemMetrics(SM_CXMAXIMIZED), m_State.newBoard != 0);
  m_OwnFace.CreateBitmap(32, 32);
  m_OpponentFace.CreateBitmap(32, 32);
  m_Board.Core().SetOwner(this);
  m_Board.SetGameHost(GameHost());

  m_FaceModule = LoadLibraryA("Res.dll");
  if (!m_FaceModule) {
    MessageBoxA(nullptr, GBK_TEXT("资源装载失败").c_str(), nullptr, MB_OK);
    DRAVO_WARN("tolvic", "Res.dll not found: the players' faces stay plain");
  }
  LoadSharedPictures();
}

CGameView::~CGameView() {
  // The creator keeps a pointer to its view; it must never outlive the view.
  if (m_OwnerSlot && *m_OwnerSlot == this) *m_OwnerSlot = nullptr;
  // Gives back the reference SetSite took.
  if (m_Site) m_Site->Release();
  if (m_FaceModule) FreeLibrary(m_FaceModule);
  if (m_RedStrip) ::DeleteObject(m_RedStrip);
  if (m_BlackStrip) ::DeleteObject(m_BlackStrip);
}

void CGameView::GetWindowSize(int* width, int* height) {
  HDC screen = ::GetDC(nullptr);
  const int horizontal = GetDeviceCaps(screen, HORZRES);
  ::ReleaseDC(nullptr, screen);
  // A screen 800 pixels wide gets 710 x 716; one of exactly 700 still counts as narrow and gets
  // 600 x 540.
  const bool wide = horizontal > 700;
  if (width) *width = wide ? 710 : 600;
  if (height) *height = wide ? 716 : 540;
}

void CGameView::SetQuestions(IViewQuestions* questions) {
  // Null restores the view's own questions, so the event handlers can use m_Questions without a
  // null test.
  m_Questions = questions ? questions : &m_DefaultQuestions;
}

void CGameView::SetResultText(const std::string& text) {
  // The limit leaves one byte for a terminator. GameOver passes the reason plus its notes through
  // here, so a long text loses its end, not its reason.
  m_State.resultText = CutGbk(text, kResultTextSize - 1);
}

// --- IGameClient --------------------------------------------------------------------------

HRESULT CGameView::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_FAIL;
  *out = nullptr;
  // The casts matter: with several base interfaces each has its own address inside the object.
  // IID_IUnknown gives the same pointer as IID_IGameClient, while IID_GameViewObject gives the
  // view object itself.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IGameClient)) {
    *out = static_cast<IGameClient*>(this);
  } else if (IsEqualIID(iid, IID_GameViewObject)) {
    *out = this;
  } else if (IsEqualIID(iid, IID_IGameEvents)) {
    *out = static_cast<IGameEvents*>(this);
  } else {
    return E_NOINTERFACE;
  }
  // A successful query counts as a reference, which the caller has to release.
  AddRef();
  return S_OK;
}

ULONG CGameView::AddRef() { return ++m_RefCount; }

// Reaching 0 does not delete the view; its lifetime is not governed by this count. Extra releases
// stop at 0 instead of wrapping the unsigned count.
ULONG CGameView::Release() {
  if (m_RefCount > 0) --m_RefCount;
  return m_RefCount;
}

HRESULT CGameView::GetWaitLimit(int* out) {
  if (!out) return E_INVALIDARG;
  *out = 180000;
  return S_OK;
}

HRESULT CGameView::GetPlayerLimits(int* out3) {
  // The caller must provide room for three ints.
  if (!out3) return E_INVALIDARG;
  out3[0] = out3[1] = out3[2] = 2;
  return S_OK;
}

HRESULT CGameView::GetSeatLimits(int* out3) { return GetPlayerLimits(out3); }

HRESULT CGameView::GetGameName(char* out, int size) {
  if (!out || size <= 0) return E_INVALIDARG;
  CopyGbk(out, static_cast<size_t>(size), "Dravo");
  return S_OK;
}

HRESULT CGameView::SetSite(IGameSite* site) {
  if (!site) return E_INVALIDARG;
  m_Site = site;
  // The view holds this reference until its destructor.
  site->AddRef();
  // Cleared first, so a failed GetPlayerTable leaves null, which SeatPlayer takes as no players.
  m_PlayerTable = nullptr;
  site->GetPlayerTable(&m_PlayerTable);
  return S_OK;
}

// --- IBoardOwner --------------------------------------------------------------------------

void CGameView::SendLinkCmd(int cmd, const void* data, int len) {
  if (!m_LinkSender) {
    DRAVO_WARN("tolvic", "link command %d not sent: the host gave no link", cmd);
    return;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  // Length and pointer are tested before the first byte is read, so an empty kLinkMove goes out as
  // an ordinary command.
  const bool moveReport = cmd == kLinkMove && len >= 1 && bytes && bytes[0] == kLinkMoveReport;
  if (!moveReport) {
    m_LinkSender->Send(cmd, data, len);
    return;
  }
  constexpr int kReportBuffer = 1024;
  // Four bytes are kept for the time, so 1020 is the longest report. A longer one is dropped whole
  // and turnStart stays as it was.
  if (len > kReportBuffer - 4) {
    DRAVO_WARN("tolvic", "move report of %d bytes not sent", len);
    return;
  }
  uint8_t report[kReportBuffer];
  std::memcpy(report, bytes, static_cast<size_t>(len));
  const uint32_t now = GetTickCount();
  const uint32_t elapsed = now - m_State.turnStart;
  // Lowest byte first: 1500 ms is 0x5DC and is written as DC 05 00 00.
  for (int i = 0; i < 4; ++i) report[len + i] = static_cast<uint8_t>(elapsed >> (8 * i));
  // The same reading ends this turn and starts the next, so no time is lost or counted twice
  // between them.
  m_State.turnStart = now;
  m_LinkSender->Send(cmd, report, len + 4);
  DrawPanel(true);
}

void CGameView::SendSiteCmd(int cmd, const void* data, int len) {
  if (!m_Site) {
    DRAVO_WARN("tolvic", "site command %d not sent: no site", cmd);
    return;
  }
  m_Site->SendCmd(cmd, data, len);
}

// Adds the running turn to ownUsed but leaves turnStart alone. SendLinkCmd restarts turnStart with
// the move report, so this has to run before the report is sent, or almost nothing would be added.
void CGameView::OnMoveMade() {
  m_State.watchRemainder = 0;
  if (m_Board.Core().m_SideToMove == m_State.ownSide) {
    m_State.ownUsed += static_cast<uint32_t>(GetTickCount() - m_State.turnStart);
  }
}

// --- Helpers ------------------------------------------------------------------------------

int CGameView::OwnState() const { return m_Self ? m_Self->GetState(0) : -1; }
// Without a local player this is 0, the same as a real seat 0. Where the difference matters, test
// Self first.
int CGameView::OwnSeat() const { return m_Self ? m_Self->GetSeat(0) : 0; }

// The board's side to move decides, so the answer changes as soon as a move is applied or taken
// back.
bool CGameView::OwnTurn() { return m_Board.Core().m_SideToMove == m_State.ownSide; }

IPlayer* CGameView::SeatPlayer(int seat) const {
  IPlayer* player = nullptr;
  // A negative result is a failure. A null player after success is also possible for callers, who
  // must test the pointer.
  if (!m_PlayerTable || m_PlayerTable->GetPlayer(seat, &player) < 0) return nullptr;
  return player;
}

std::string CGameView::SeatName(int seat) const {
  IPlayer* player = SeatPlayer(seat);
  if (!player) return {};
  char name[kPlayerNameSize] = {};
  player->GetName(name, kPlayerNameSize);
  // Ends the string even if GetName filled the whole buffer.
  name[kPlayerNameSize - 1] = '\0';
  return std::string(CutGbk(name, kPlayerNameSize - 1));
}

std::string CGameView::RecordName() const {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // Any redSeat other than 1 counts as seat 0, so red and 1 - red always name the two different
  // seats.
  const int red = m_State.redSeat == 1 ? 1 : 0;
  char name[256];
  // snprintf cuts the name to 255 bytes and still terminates it.
  std::snprintf(name, sizeof name, GBK_TEXT("[%d-%d-%d %d-%d-%d]%s[红] - %s[黑]").c_str(),
                now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                SeatName(red).c_str(), SeatName(1 - red).c_str());
  return name;
}

void CGameView::Attention() {
  if (IGameHost* host = GameHost()) host->Attention();
}

void CGameView::EnableButton(int id, bool enable) {
  // With no window or no such button the call does nothing, and the wanted state is not remembered
  // for later.
  if (HWND button = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(button, enable ? TRUE : FALSE);
}

// 1 means a game is running: resign, draw and undo are on, start and load are off. 0 turns these
// around. Saving stays possible in both.
void CGameView::EnableGameButtons(int on) {
  EnableButton(kStartButton, !on);
  EnableButton(kResignButton, on);
  EnableButton(kDrawButton, on);
  EnableButton(kUndoButton, on);
  EnableButton(kSaveButton, true);
  EnableButton(kLoadButton, !on);
}

// Centres a request between the panels: with their tops at y 20 and 400, y is (420 + 28) / 2 =
// 224.
void CGameView::RequestPlace(int* x, int* y) const {
  *x = m_Layout.dialogAnchor - 7;
  *y = (m_Layout.ownPanel.y + m_Layout.opponentPanel.y + 28) / 2;
}

// The rule question starts higher and further left: the same panels give (420 - 248) / 2 = 86.
void CGameView::RulePlace(int* x, int* y) const {
  *x = m_Layout.dialogAnchor - 37;
  *y = (m_Layout.ownPanel.y + m_Layout.opponentPanel.y - 248) / 2;
}

// IsWindowVisible also looks at the parent windows, so a view inside a hidden frame answers false.
bool CGameView::ShowQuestionsNow() const { return m_hWnd && ::IsWindowVisible(m_hWnd); }

}  // namespace tolvic
