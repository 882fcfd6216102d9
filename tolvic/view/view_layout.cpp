// The view's controls, its layout once the window exists, and the settings that change it.
#include "hosts/tolvic/library/registry_int.h"
#include "platform/gfx/resource_pictures.h"
#include "platform/text/gbk.h"
#include "platform/win/maximized_size.h"
#include "platform/win/message_box.h"
#include "platform/win/process_exit.h"
#include "tolvic/dialogs/settings_dlg.h"
#include "tolvic/view/game_view.h"
#include "tolvic/view/module_host.h"
#include "tolvic/view/view_controls.h"

namespace tolvic {

namespace {

struct ButtonLooks {
  int id;
  int normal, hover, pressed, disabled;
};
// Paired by index with m_Buttons: row i names the control that button i attaches to and the
// pictures it loads. The array length here and that of m_Buttons have to change together.
constexpr ButtonLooks kButtons[9] = {
    {kDrawButton, 3007, 3008, 3009, 3010},     {kStartButton, 3003, 3004, 3005, 3006},
    {kSaveButton, 3011, 3012, 3013, 3014},     {kLoadButton, 3027, 3028, 3029, 3030},
    {kResignButton, 3023, 3024, 3025, 3026},   {kRefereeButton, 180, 178, 179, 177},
    {kUndoButton, 3015, 3016, 3017, 3018},     {kPlaybackButton, 3019, 3020, 3021, 3022},
    {kRulesButton, 3031, 3032, 3033, 3034},
};

constexpr COLORREF kHiddenFace = 0x808000;

// The width of a maximised top-level window, which usually exceeds the screen width slightly
// because it includes the window borders.
int MaximizedWidth() { return GetSystemMetrics(SM_CXMAXIMIZED); }

}  // namespace

// Attaches the member objects to the template's child windows. Labels follow the order of
// kViewLabels and buttons that of kButtons, so label i always stands for kViewLabels[i].
void CGameView::DoDataExchange(CDataExchange* dx) {
  CFormView::DoDataExchange(dx);
  DDX_Control(dx, kBoardControl, m_Board);
  for (size_t i = 0; i < m_Labels.size(); ++i) DDX_Control(dx, kViewLabels[i], m_Labels[i]);
  for (size_t i = 0; i < m_Buttons.size(); ++i) DDX_Control(dx, kButtons[i].id, m_Buttons[i]);
}

void CGameView::OnInitialUpdate() {
  // The base call runs the data exchange that attaches the controls, so it has to come before any
  // button is loaded or disabled.
  CFormView::OnInitialUpdate();
  SetScaleToFitSize(SIZE{1024, 768});
  for (size_t i = 0; i < m_Buttons.size(); ++i) {
    const ButtonLooks& b = kButtons[i];
    m_Buttons[i].LoadImages(b.normal, b.hover, b.pressed, b.disabled, -1);
  }
  // These six start out disabled; the start, rules and playback buttons keep the state the
  // template gives them.
  for (int id : {kLoadButton, kRefereeButton, kUndoButton, kDrawButton, kResignButton,
                 kSaveButton}) {
    EnableButton(id, false);
  }
  m_State.laidOut = 1;
  InitLayout();
}

// Loads the strips named by m_BoardLook, so that has to be settled first. The previous pair is
// deleted here, which is why both callers hand the new handles to the board afterwards.
void CGameView::LoadPieceStrips() {
  if (m_RedStrip) ::DeleteObject(m_RedStrip);
  if (m_BlackStrip) ::DeleteObject(m_BlackStrip);
  const HINSTANCE resources = AfxGetResourceHandle();
  m_RedStrip = ::LoadBitmapA(resources, MAKEINTRESOURCEA(m_BoardLook.redStrip));
  m_BlackStrip = ::LoadBitmapA(resources, MAKEINTRESOURCEA(m_BoardLook.blackStrip));
}

void CGameView::InitLayout() {
  const int width = MaximizedWidth();
  m_OwnFace.CreateBitmap(32, 32, kHiddenFace);
  m_OpponentFace.CreateBitmap(32, 32, kHiddenFace);
  for (CImage& decoration : m_Decorations) decoration.LoadBitmapA(3000);
  ShowScore(0, 0);
  // 699 stops here and 700 goes on. The process ends after the message, so nothing below runs on a
  // narrower screen.
  if (width < 700) {
    MessageBoxA(m_hWnd,
                GBK_TEXT("对不起,您的显示分辨率太低,请调至800×600或更高再开始游戏。").c_str(),
                GBK_TEXT("错误").c_str(), MB_OK | MB_ICONSTOP);
    ExitProcess(0);
  }
  // Only the strips are chosen again; the board keeps the size it already has.
  m_BoardLook = WithStrips(m_BoardLook, width, m_State.newBoard != 0);
  LoadPieceStrips();
  if (IGameHost* host = GameHost()) host->GetRecordDir();
  m_Background.LoadFile("Dravo\\Dravo_img\\bg1024.bmp");
  PlaceControls();
  // The last argument is the style inverted: 0 for the new board, 1 for the old one.
  m_Board.LoadBitmaps(m_RedStrip, m_BlackStrip, m_BoardLook.width, m_BoardLook.height, this,
                      m_State.newBoard ? 0 : 1);
  Label(kPliesLabel).SetText(GBK_TEXT("    总步数: 0"));
  Label(kCounterLabel).SetText(GBK_TEXT("无吃子步数: 0"));
  Label(kSidesLabel).SetText(GBK_TEXT("    先后手: 交换"));
}

// Recomputes the whole layout from the window size and m_BoardLook, so it can run again after a
// style change. The board is moved on its own because its size comes from m_BoardLook and not from
// the control table.
void CGameView::PlaceControls() {
  int width = 0, height = 0;
  GetWindowSize(&width, &height);
  m_Layout = LayoutFor(width == 710, MaximizedWidth(), m_BoardLook);
  m_Board.MoveWindow(m_Layout.board.x, m_Layout.board.y, m_BoardLook.width, m_BoardLook.height);
  for (const ControlPlace& place : m_Layout.controls) {
    if (CWnd* control = GetDlgItem(place.id)) {
      const RECT& r = place.rect;
      // MoveWindow takes a width and a height, so the rectangle's edges are turned back into
      // extents; a control the template lacks is skipped.
      control->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
  }
}

// Cancelling leaves everything as it was. Sound and animation take effect on any OK, while the
// board is rebuilt only if its style really changed.
HRESULT CGameView::ShowSettings() {
  CSettingsDlg dialog(this);
  if (dialog.DoModal() != IDOK) return S_OK;
  m_State.soundOn = dialog.m_Sound != 0;
  RegWriteKeyInt("Dravo", nullptr, "EnableSound", m_State.soundOn);
  m_Board.SetAnimate(dialog.m_Animate != 0);
  const int newBoard = dialog.m_NewBoard != 0;
  if (newBoard != m_State.newBoard) {
    m_State.newBoard = newBoard;
    // Size and strip ids come first, since loading the strips, placing the board and passing it
    // the bitmaps all read m_BoardLook.
    m_BoardLook = BoardAfterStyleChange(m_BoardLook, MaximizedWidth(), newBoard != 0);
    LoadPieceStrips();
    PlaceControls();
    m_Board.ChangeBitmaps(m_RedStrip, m_BlackStrip, m_BoardLook.width, m_BoardLook.height,
                          newBoard ? 0 : 1);
    m_Board.Redraw();
    Invalidate(FALSE);
  }
  return S_OK;
}

}  // namespace tolvic
