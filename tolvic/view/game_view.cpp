#include "tolvic/view/game_view.h"

#include <cstdio>
#include <cstring>

#include "hosts/tolvic/library/registry_int.h"
#include "hosts/tolvic/seam/game_ids.h"
#include "platform/clock/clock.h"
#include "platform/diag/diag.h"
#include "platform/gfx/gdi.h"
#include "platform/text/gbk.h"
#include "platform/ui/dialog_manager.h"
#include "tolvic/view/bounded_text.h"
#include "tolvic/view/module_host.h"
#include "tolvic/view/view_controls.h"
#include "tolvic/view/view_template.h"

namespace tolvic {

IMPLEMENT_DYNCREATE(CGameView, CFormView)

BEGIN_MESSAGE_MAP(CGameView, CFormView)
END_MESSAGE_MAP()

CGameView::CGameView() : CFormView(kViewTemplateId), m_Board(std::make_unique<CCoreBoard>()) {
  RegisterViewTemplate();
  m_State.turnStart = GetTickCount();
  m_State.resultText = GBK_TEXT("对方离开了!");
  int value = 0;
  if (RegReadKeyInt("Dravo", nullptr, "EnableNewBoard", &value)) m_State.newBoard = value != 0;
  m_State.soundOn = RegReadKeyInt("Dravo", nullptr, "EnableSound", &value) ? value : 1;
  m_Board->Core().SetOwner(this);
}

CGameView::~CGameView() {
  // The creator keeps a pointer to its view; it must never outlive the view.
  if (m_OwnerSlot && *m_OwnerSlot == this) *m_OwnerSlot = nullptr;
}

void CGameView::GetWindowSize(int* width, int* height) {
  HDC screen = ::GetDC(nullptr);
  const int horizontal = GetDeviceCaps(screen, HORZRES);
  ::ReleaseDC(nullptr, screen);
  const bool wide = horizontal > 700;
  if (width) *width = wide ? 710 : 600;
  if (height) *height = wide ? 716 : 540;
}

void CGameView::SetQuestions(IViewQuestions* questions) {
  m_Questions = questions ? questions : &m_DefaultQuestions;
}

void CGameView::SetResultText(const std::string& text) {
  m_State.resultText = CutGbk(text, kResultTextSize - 1);
}

void CGameView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  m_State.laidOut = 1;
  // The layout asks for the record folder once (its answer is used when a record is saved).
  if (IGameHost* host = GameHost()) host->GetRecordDir();
}

// --- IGameClient --------------------------------------------------------------------------

HRESULT CGameView::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_FAIL;
  *out = nullptr;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IGameClient)) {
    *out = static_cast<IGameClient*>(this);
  } else if (IsEqualIID(iid, IID_GameViewObject)) {
    *out = this;
  } else if (IsEqualIID(iid, IID_IGameEvents)) {
    *out = static_cast<IGameEvents*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG CGameView::AddRef() { return ++m_RefCount; }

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
  site->AddRef();
  m_PlayerTable = nullptr;
  site->GetPlayerTable(&m_PlayerTable);
  return S_OK;
}

HRESULT CGameView::OnTableReset() {
  m_Self = nullptr;
  if (m_Site) m_Site->GetSelf(&m_Self);
  m_Board->Core().m_OwnSeat = OwnSeat();
  return S_OK;
}

HRESULT CGameView::GameOver(const void* result, int size) {
  GameResult read{};
  if (!result || size < 0 ||
      !ReadGameResult(Bytes(static_cast<const uint8_t*>(result), static_cast<size_t>(size)),
                      read)) {
    DRAVO_WARN("tolvic", "game over refused: a result of %d bytes", size);
    return E_FAIL;
  }
  return S_OK;
}

// --- IBoardOwner --------------------------------------------------------------------------

void CGameView::SendLinkCmd(int cmd, const void* data, int len) {
  if (!m_LinkSender) {
    DRAVO_WARN("tolvic", "link command %d not sent: the host gave no link", cmd);
    return;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  const bool moveReport = cmd == kLinkMove && len >= 1 && bytes && bytes[0] == kLinkMoveReport;
  if (!moveReport) {
    m_LinkSender->Send(cmd, data, len);
    return;
  }
  constexpr int kReportBuffer = 1024;
  if (len > kReportBuffer - 4) {
    DRAVO_WARN("tolvic", "move report of %d bytes not sent", len);
    return;
  }
  uint8_t report[kReportBuffer];
  std::memcpy(report, bytes, static_cast<size_t>(len));
  const uint32_t now = GetTickCount();
  const uint32_t elapsed = now - m_State.turnStart;
  for (int i = 0; i < 4; ++i) report[len + i] = static_cast<uint8_t>(elapsed >> (8 * i));
  m_State.turnStart = now;
  m_LinkSender->Send(cmd, report, len + 4);
}

void CGameView::SendSiteCmd(int cmd, const void* data, int len) {
  if (!m_Site) {
    DRAVO_WARN("tolvic", "site command %d not sent: no site", cmd);
    return;
  }
  m_Site->SendCmd(cmd, data, len);
}

void CGameView::OnMoveMade() {
  m_State.watchRemainder = 0;
  if (m_Board->Core().m_SideToMove == m_State.ownSide) {
    m_State.ownUsed += static_cast<uint32_t>(GetTickCount() - m_State.turnStart);
  }
}

// --- Helpers ------------------------------------------------------------------------------

int CGameView::OwnState() const { return m_Self ? m_Self->GetState(0) : -1; }
int CGameView::OwnSeat() const { return m_Self ? m_Self->GetSeat(0) : 0; }

bool CGameView::OwnTurn() { return m_Board->Core().m_SideToMove == m_State.ownSide; }

std::string CGameView::SeatName(int seat) const {
  IPlayer* player = nullptr;
  if (!m_PlayerTable || m_PlayerTable->GetPlayer(seat, &player) < 0 || !player) return {};
  char name[kPlayerNameSize] = {};
  player->GetName(name, kPlayerNameSize);
  name[kPlayerNameSize - 1] = '\0';
  return std::string(CutGbk(name, kPlayerNameSize - 1));
}

void CGameView::Attention() {
  if (IGameHost* host = GameHost()) host->Attention();
}

void CGameView::EnableButton(int id, bool enable) {
  if (HWND button = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(button, enable ? TRUE : FALSE);
}

void CGameView::RedrawClocks(int) {
  const TimeLimits& t = m_State.table.limits;
  auto minutesSeconds = [](const std::string& format, uint32_t ms) {
    char text[64];
    std::snprintf(text, sizeof text, format.c_str(), static_cast<int>(ms / 60000),
                  static_cast<int>(ms % 60000 / 1000));
    return std::string(text);
  };
  char byoyomi[64];
  std::snprintf(byoyomi, sizeof byoyomi, GBK_TEXT("读秒: %.2d秒").c_str(),
                static_cast<int>(t.byoyomi / 1000));
  ::SetDlgItemTextA(m_hWnd, kStepTimeLabel,
                    minutesSeconds(GBK_TEXT("步时: %d分%.2d秒"), t.stepTime).c_str());
  ::SetDlgItemTextA(m_hWnd, kGameTimeLabel,
                    minutesSeconds(GBK_TEXT("局时: %d分%.2d秒"), t.gameTime).c_str());
  ::SetDlgItemTextA(m_hWnd, kByoyomiLabel, byoyomi);
}

void CGameView::RequestPlace(int* x, int* y) const {
  *x = m_DialogAnchor - 7;
  *y = (m_OwnPanelY + m_OpponentPanelY + 28) / 2;
}

void CGameView::RulePlace(int* x, int* y) const {
  *x = m_DialogAnchor - 37;
  *y = (m_OwnPanelY + m_OpponentPanelY - 248) / 2;
}

}  // namespace tolvic
