// The board window's set-up, its messages, and the player's clicks: selecting a piece (which
// then blinks), deselecting it, and moving it.
#include "tolvic/board/board_wnd.h"

#include "hosts/tolvic/seam/host_objects.h"
#include "platform/gfx/resource_pictures.h"
#include "platform/win/message_box.h"
#include "tolvic/controls/resource_module.h"
#include "tolvic/dialogs/request_dlg.h"

namespace tolvic {

namespace {

// Large screens (a maximised window 900 pixels wide or more) and small ones, old and new style.
constexpr BoardGeometry kLargeOld{261, 9, 9, 48, 48, 48, 48};
// The order is bitmap, origin, cell size, piece size. Here the nine files cover x from 10 to 468
// and the ten ranks y from 12 to 521.
constexpr BoardGeometry kLargeNew{487, 10, 12, 51, 51, 51, 51};
constexpr BoardGeometry kSmallOld{259, 14, 17, 40, 40, 40, 40};
constexpr BoardGeometry kSmallNew{493, 12, 16, 40, 40, 40, 40};
constexpr int kLargeScreen = 900;

}  // namespace

BoardGeometry GeometryFor(int maximizedWidth, bool oldBoard) {
  if (maximizedWidth >= kLargeScreen) return oldBoard ? kLargeOld : kLargeNew;
  return oldBoard ? kSmallOld : kSmallNew;
}

CBoardWnd::CBoardWnd() : m_Cursor(::LoadCursorA(nullptr, IDC_ARROW)) {
  // The core keeps plain pointers back to this window. They stay valid because m_Core is a member
  // and cannot outlive it.
  m_Core.SetPrompts(this);
  m_Core.SetDisplay(this);
}

CBoardWnd::~CBoardWnd() {
  // Only the board bitmap is deleted, since this window loaded it; the piece strips belong to the
  // owner.
  if (m_BoardBitmap != nullptr) ::DeleteObject(m_BoardBitmap);
}

void CBoardWnd::ChooseGeometry(int oldBoard) {
  // The width is that of a maximised window on the primary display, so the choice follows the
  // screen and not the present size of this window.
  m_Geometry = GeometryFor(::GetSystemMetrics(SM_CXMAXIMIZED), oldBoard != 0);
  // The old bitmap has to go before its handle is overwritten, or each change of style would leak
  // a GDI object.
  if (m_BoardBitmap != nullptr) ::DeleteObject(m_BoardBitmap);
  m_BoardBitmap = ::LoadBitmapA(ResourceModule(), MAKEINTRESOURCEA(m_Geometry.boardBitmap));
}

int CBoardWnd::LoadBitmaps(HBITMAP redStrip, HBITMAP blackStrip, int width, int height,
                           IBoardOwner* owner, int oldBoard) {
  ChooseGeometry(oldBoard);
  m_RedPieces = redStrip;
  m_BlackPieces = blackStrip;
  m_BoardWidth = width;
  m_BoardHeight = height;
  m_Owner = owner;
  // The owner is held twice, here for sounds and history notices and in the core for the rest, so
  // both have to be set together.
  m_Core.SetOwner(owner);
  m_Core.m_Board.fill(kEmpty);
  // An owner that plays black sets m_OwnSide after this call and before Reset, which builds the
  // position from it.
  m_Core.m_OwnSide = 0;
  m_SelPiece = kEmpty;
  // File 9 and rank 10 lie one past the last square (8, 9), so OnBoard rejects them; the pair
  // stands for no square.
  m_SelFile = 9, m_SelRank = 10;
  ClearLastMove();
  m_BlinkShown = 0;
  m_HasSelection = 0;
  m_BlinkTimer = 0;
  m_Core.m_GameBegun = 0;
  m_Core.m_PlayMode = kModeFree;
  return 1;
}

// Selection, marks and the core are left alone, and nothing is drawn here, so the caller has to
// redraw.
int CBoardWnd::ChangeBitmaps(HBITMAP redStrip, HBITMAP blackStrip, int width, int height,
                             int oldBoard) {
  ChooseGeometry(oldBoard);
  m_RedPieces = redStrip;
  m_BlackPieces = blackStrip;
  m_BoardWidth = width;
  m_BoardHeight = height;
  return 1;
}

void CBoardWnd::ClearLastMove() {
  m_LastFromFile = 9, m_LastFromRank = 10, m_LastToFile = 9, m_LastToRank = 10;
}

// The outputs are filled even when the result is false, and then hold the off-board pair.
bool CBoardWnd::LastMove(int& fromFile, int& fromRank, int& toFile, int& toRank) const {
  fromFile = m_LastFromFile, fromRank = m_LastFromRank;
  toFile = m_LastToFile, toRank = m_LastToRank;
  return OnBoard(fromFile, fromRank) && OnBoard(toFile, toRank);
}

void CBoardWnd::StopBlink() {
  if (m_hWnd != nullptr) KillTimer(kBlinkTimer);
  // Zero tells SelectPiece that no timer runs, so the next selection starts one.
  m_BlinkTimer = 0;
}

void CBoardWnd::Reset() {
  m_Core.Reset();
  m_HasSelection = 0;
  m_SelPiece = kEmpty;
  m_SelFile = 9, m_SelRank = 10;
  ClearLastMove();
  StopBlink();
}

void CBoardWnd::NewGame() {
  m_Core.NewGame();  // empties the board and the history, both turn notices
  m_HasSelection = 0;
  m_SelPiece = kEmpty;
  m_SelFile = 9, m_SelRank = 10;
  StopBlink();
  ClearLastMove();
  // Drawing comes last, once the selection and the marks are cleared, so that neither is painted
  // on the empty board.
  Redraw();
}

void CBoardWnd::EnterReplay() {
  // Five entries give index 4; an empty history gives -1, meaning no entry is applied.
  m_ReplayIndex = static_cast<int>(m_Core.m_History.size()) - 1;
  m_ReplayMode = 1;
}

void CBoardWnd::PlaySound(const char* name) {
  if (m_Host != nullptr && name != nullptr) m_Host->PlaySound(name, 0);
}

void CBoardWnd::PlayIfEnabled(const char* name) {
  // The owner's sound setting is asked only here; PlaySound itself needs just a host.
  if (m_Owner != nullptr && m_Owner->IsSoundEnabled()) PlaySound(name);
}

void CBoardWnd::ShowMessage(const std::string& text, const std::string& caption, unsigned icon) {
  ::MessageBoxA(m_hWnd, text.c_str(), caption.c_str(), MB_OK | icon);
}

int CBoardWnd::AskRequest(const std::string& text) {
  CRequestDlg dlg(this, text);
  dlg.SetCenter();
  // Any result other than 1 counts as a refusal, including a dialog that could not be opened.
  return dlg.DoModal() == 1 ? 1 : 0;
}

// --- Clicks ----------------------------------------------------------------------------------

int CBoardWnd::CanSelect(int file, int rank) const {
  if (!OnBoard(file, rank) || !IsPiece(m_Core.At(file, rank))) return 0;
  int redKings = 0, blackKings = 0;
  for (uint8_t code : m_Core.m_Board) {
    redKings += code == kRedKing;
    blackKings += code == kBlackKing;
  }
  if (redKings != 1 || blackKings != 1) return 0;  // after a king was taken, nothing moves
  const int colour = ColourOf(m_Core.At(file, rank));
  switch (m_Core.m_PlayMode) {
    case kModeFree:
      return colour == m_Core.m_SideToMove;
    case kModePlaying:
      // While playing, it must be the own side's turn as well; in free mode either colour may move
      // on its turn.
      return colour == m_Core.m_SideToMove && m_Core.m_SideToMove == m_Core.m_OwnSide;
    default:
      return 0;
  }
}

int CBoardWnd::SelectPiece(int file, int rank) {
  // A refusal leaves the present selection untouched, so OnLButtonUp can go on to use the square
  // as a move target.
  if (!CanSelect(file, rank)) return 0;
  CClientDC dc(this);
  if (m_HasSelection && OnBoard(m_SelFile, m_SelRank)) RedrawSquare(dc, m_SelFile, m_SelRank);
  m_SelPiece = m_Core.At(file, rank);
  m_SelFile = file;
  m_SelRank = rank;
  m_HasSelection = 1;
  // The timer already runs when the selection passes from one piece to another. For a first
  // selection, one step is made at once instead of after 300 ms.
  if (m_BlinkTimer == 0) {
    m_BlinkTimer = SetTimer(kBlinkTimer, kBlinkMs);
    BlinkStep(dc);
  }
  PlayIfEnabled("Choose.wav");
  return 1;
}

void CBoardWnd::Deselect() {
  StopBlink();
  m_HasSelection = 0;
  CClientDC dc(this);
  RedrawSquare(dc, m_SelFile, m_SelRank);
}

void CBoardWnd::EndSelection(HDC dc) {
  // The square is redrawn before its coordinates are overwritten below.
  if (OnBoard(m_SelFile, m_SelRank)) RedrawSquare(dc, m_SelFile, m_SelRank);
  m_HasSelection = 0;
  m_SelPiece = kEmpty;
  m_SelFile = 9, m_SelRank = 10;
}

int CBoardWnd::MoveSelectedTo(int toFile, int toRank) {
  StopBlink();
  // OnBoard is tested first, so CheckMove gets squares on the board. A refused move also drops the
  // selection, and the player has to pick the piece again.
  if (!OnBoard(toFile, toRank) || !m_Core.CheckMove(m_SelFile, m_SelRank, toFile, toRank, 0, 1)) {
    CClientDC dc(this);
    EndSelection(dc);
    return 0;
  }
  m_Core.m_GameBegun = 1;
  if (m_ReplayMode) {
    // The new move goes on from the position shown: the later entries go first.
    auto& history = m_Core.m_History;
    // With six entries and index 2, the last three are removed, and the owner gets one notice for
    // each so that its move list can keep step.
    while (static_cast<int>(history.size()) > m_ReplayIndex + 1) {
      history.pop_back();
      if (m_Owner != nullptr) m_Owner->OnBoardNotify(2, nullptr);
    }
    if (m_ReplayIndex >= 0 && m_ReplayIndex < static_cast<int>(history.size())) {
      const HistoryMove shown = history[static_cast<size_t>(m_ReplayIndex)];
      CClientDC dc(this);
      RedrawSquare(dc, shown.toFile, shown.toRank);
      RedrawSquare(dc, shown.fromFile, shown.fromRank);
    }
    // The index now names the entry that CommitLocalMove is about to add: 2 becomes 3, the last of
    // four.
    ++m_ReplayIndex;
  }
  // The squares are copied because the selection is cleared before the commit, which calls back
  // into this window and the owner.
  const int fromFile = m_SelFile, fromRank = m_SelRank;
  m_HasSelection = 0;
  m_SelPiece = kEmpty;
  m_SelFile = 9, m_SelRank = 10;
  m_Core.CommitLocalMove(fromFile, fromRank, toFile, toRank);
  return 1;
}

void CBoardWnd::OnLButtonUp(UINT, CPoint point) {
  if (m_InputLocked) return;
  const BoardGeometry& g = m_Geometry;
  // Until a geometry is chosen the cell sizes are 0, and the divisions below would fail.
  if (g.cellWidth <= 0 || g.cellHeight <= 0) return;
  // The edges are tested before dividing, because integer division rounds toward zero: with origin
  // 9 and cell 48, x = 5 would give file 0.
  if (point.x < g.originX || point.y < g.originY || point.x >= g.originX + 9 * g.cellWidth ||
      point.y >= g.originY + 10 * g.cellHeight) {
    return;
  }
  const int file = (point.x - g.originX) / g.cellWidth;
  const int rank = (point.y - g.originY) / g.cellHeight;
  // This has to come before SelectPiece, which would simply select the same piece again.
  if (m_HasSelection && file == m_SelFile && rank == m_SelRank) {
    Deselect();
    return;
  }
  // A click on another piece that may move changes the selection; a click elsewhere is taken as
  // the target.
  if (!SelectPiece(file, rank) && m_HasSelection) MoveSelectedTo(file, rank);
}

// Presses do nothing: the edit control never takes the focus or a caret here.
void CBoardWnd::OnLButtonDown(UINT, CPoint) {}
void CBoardWnd::OnRButtonDown(UINT, CPoint) {}

void CBoardWnd::OnTimer(UINT_PTR id) {
  // A timer message already queued can still arrive after KillTimer, so the selection is tested as
  // well.
  if (id != kBlinkTimer || !m_HasSelection) return;
  CClientDC dc(this);
  BlinkStep(dc);
}

BOOL CBoardWnd::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(m_Cursor);
  // TRUE ends the handling, so the edit control does not put its text cursor back.
  return TRUE;
}

void CBoardWnd::OnPaint() {
  // CPaintDC also validates the window's update region; without it Windows would keep sending
  // paint messages.
  CPaintDC dc(this);
  Redraw(&dc);
}

BEGIN_MESSAGE_MAP(CBoardWnd, CEdit)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_TIMER()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

}  // namespace tolvic
