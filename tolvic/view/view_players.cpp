// The players at the table as the view shows them: names, faces, the Referee button, and the
// ready countdown that starts when the opponent is ready first.
#include "tolvic/view/bounded_text.h"
#include "tolvic/view/game_view.h"
#include "tolvic/view/view_controls.h"

namespace tolvic {

namespace {
constexpr COLORREF kNoFace = 0x90BAB1;
constexpr int kFirstFaceBitmap = 102;
}  // namespace

void CGameView::FillFace(CImage& face, int faceIndex) {
  // A face the faces module does not have is shown like no face at all.
  if (faceIndex >= 0 && faceIndex <= 0xFFFF - kFirstFaceBitmap && m_FaceModule &&
      face.LoadBitmapA(static_cast<UINT>(kFirstFaceBitmap + faceIndex), m_FaceModule)) {
    return;
  }
  face.CreateBitmap(32, 32, kNoFace);
}

void CGameView::ReloadPanels() {
  m_OwnPanel.LoadFile("dravo\\dravo_img\\info.bmp");
  m_OpponentPanel.LoadFile("dravo\\dravo_img\\info.bmp");
}

HRESULT CGameView::PlayerChanged(int seat, int kind, IPlayer* player) {
  if (m_hWnd) Invalidate(FALSE);
  if (!player) return E_FAIL;
  if (!player->IsPlayer()) return S_OK;
  std::string name;
  int face = -1;
  if (player->HasInfo()) {
    face = player->GetFace(0);
    char buffer[kPlayerNameSize] = {};
    player->GetName(buffer, kPlayerNameSize);
    buffer[kPlayerNameSize - 1] = '\0';
    name = std::string(CutGbk(buffer, kPlayerNameSize - 1));
  }
  if (!Self()) return E_FAIL;
  if (seat == OwnSeat()) {
    Label(kOwnNameLabel).SetText(name);
    FillFace(m_OwnFace, face);
  } else {
    Label(kOpponentNameLabel).SetText(name);
    FillFace(m_OpponentFace, face);
    if (kind == kStateReady && OwnState() == kStateSeated && m_State.countdownTimer == 0) {
      m_State.countdown = 60;
      m_State.countdownTimer = m_hWnd ? static_cast<unsigned>(SetTimer(kCountdownTimer, 1000)) : 0;
    }
  }
  const bool referee = (Self()->GetRights(0) & kRightReferee) != 0 && OwnState() == kStateWatching;
  if (CWnd* button = GetDlgItem(kRefereeButton)) {
    button->EnableWindow(referee ? TRUE : FALSE);
    if (referee) button->ShowWindow(SW_SHOW);
  }
  if (OwnState() == kStateWatching) {
    EnableButton(kDrawButton, false);
    EnableButton(kResignButton, false);
  }
  return S_OK;
}

}  // namespace tolvic
