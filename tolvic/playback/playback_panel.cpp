/*
 * Keeps a replay board and a list box in step. RebuildMoveList fills both from a history; the
 * buttons and list clicks then step the board, which reports back through OnBoardNotify so that
 * the list follows. Automatic playback is a timer that calls OnForward, and m_Autoplay, the
 * disabled buttons and the board's input lock have to change together. The object outlives its
 * window, so OnInitDialog sets up pictures, sizes and playback state afresh at each opening.
 */
#include "tolvic/playback/playback_panel.h"

#include "hosts/tolvic/library/registry_int.h"
#include "hosts/tolvic/seam/host_objects.h"
#include "platform/files/file_api.h"
#include "platform/gfx/resource_pictures.h"
#include "platform/ui/cfile.h"
#include "platform/text/gbk.h"
#include "platform/ui/file_dialog.h"
#include "platform/win/maximized_size.h"
#include "platform/win/message_box.h"
#include "tolvic/playback/playback_template.h"
#include "tolvic/record/record_file.h"
#include "tolvic/view/module_host.h"

namespace tolvic {

namespace {

constexpr int kTileBitmap = 268;        // 100 x 100, over the whole window
constexpr int kButtonBackBitmap = 369;  // 120 x 30, behind the buttons
constexpr int kLargeScreen = 900;       // the board's own screen class

struct ButtonLooks {
  int id;
  int looks[4];
};
// Row i describes m_Buttons[i] in both DoDataExchange and OnInitDialog, so the row count must
// match the size of that array.
constexpr ButtonLooks kButtons[8] = {
    {CPlaybackPanel::kBack, {360, 357, 358, 359}},   {CPlaybackPanel::kForward, {229, 227, 228, 226}},
    {CPlaybackPanel::kFirst, {364, 361, 362, 363}},  {CPlaybackPanel::kLast, {233, 231, 232, 230}},
    {CPlaybackPanel::kPlay, {472, 469, 470, 471}},   {CPlaybackPanel::kRefresh, {421, 418, 419, 420}},
    {CPlaybackPanel::kExit, {424, 425, 422, 423}},   {CPlaybackPanel::kExport, {481, 479, 482, 480}},
};

HINSTANCE HostResources() {
  IGameHost* host = GameHost();
  return host ? host->GetResourceInstance() : nullptr;
}

}  // namespace

CPlaybackPanel::CPlaybackPanel() : CDialog(kTemplateId) { RegisterPlaybackTemplate(); }

// The window is destroyed here, while the object is still a CPlaybackPanel and its PostNcDestroy
// can run. The strips go afterwards, because the board window was given them.
CPlaybackPanel::~CPlaybackPanel() {
  if (m_hWnd) DestroyWindow();
  for (HBITMAP b : {m_RedStrip, m_BlackStrip, m_Tile, m_ButtonBack}) {
    if (b) ::DeleteObject(b);
  }
}

// OnInitDialog runs inside Create, so the board style must be set by then, and the layout is
// finished before the window is shown.
BOOL CPlaybackPanel::Open(CWnd* owner) {
  m_Owner = owner;
  m_pParentWnd = owner;
  if (!Create(kTemplateId, owner)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

void CPlaybackPanel::PostNcDestroy() {
  // The panel is its owner's member: the next opening makes the window again.
  m_Autoplay = false;
}

void CPlaybackPanel::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kBoard, m_Board);
  DDX_Control(dx, kList, m_List);
  for (size_t i = 0; i < m_Buttons.size(); ++i) DDX_Control(dx, kButtons[i].id, m_Buttons[i]);
}

BOOL CPlaybackPanel::OnInitDialog() {
  CDialog::OnInitDialog();
  // A panel closed during its automatic playback left nothing behind.
  m_Autoplay = false;
  const HINSTANCE resources = HostResources();
  // Pictures left from an earlier opening are freed before their handles are overwritten.
  for (HBITMAP* b : {&m_Tile, &m_ButtonBack}) {
    if (*b) ::DeleteObject(*b);
  }
  m_Tile = ::LoadBitmapA(resources, MAKEINTRESOURCEA(kTileBitmap));
  m_ButtonBack = ::LoadBitmapA(resources, MAKEINTRESOURCEA(kButtonBackBitmap));
  // This threshold has to match the board window's own, or cells and pieces would differ in size.
  // A width of 950 with the new board gives a 488 x 542 board in a 668 x 602 window at (100, 100).
  const bool large = ::GetSystemMetrics(SM_CXMAXIMIZED) >= kLargeScreen;
  int red = 0, black = 0;
  if (large) {
    red = m_NewBoard ? 485 : 255;
    black = m_NewBoard ? 486 : 254;
    m_BoardWidth = m_NewBoard ? 488 : 452;
    m_BoardHeight = m_NewBoard ? 542 : 502;
  } else {
    red = m_NewBoard ? 492 : 253;
    black = m_NewBoard ? 488 : 260;
    m_BoardWidth = 390;
    m_BoardHeight = 432;
  }
  for (HBITMAP* b : {&m_RedStrip, &m_BlackStrip}) {
    if (*b) ::DeleteObject(*b);
  }
  m_RedStrip = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(red));
  m_BlackStrip = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(black));
  // The last argument runs opposite to m_NewBoard: 0 for the new board, 1 for the old.
  m_Board.LoadBitmaps(m_RedStrip, m_BlackStrip, m_BoardWidth, m_BoardHeight, this,
                      m_NewBoard ? 0 : 1);
  m_Board.SetGameHost(GameHost());
  m_Board.SetInputLock(0);
  m_Board.SetReplayMode(0);
  const int at = large ? 100 : 50;
  MoveWindow(at, at, m_BoardWidth + 180, m_BoardHeight + 60);
  for (size_t i = 0; i < m_Buttons.size(); ++i) {
    const int* l = kButtons[i].looks;
    m_Buttons[i].LoadImages(l[0], l[1], l[2], l[3], -1);
  }
  PlaceControls();
  return TRUE;
}

// Needs m_BoardWidth and m_BoardHeight already chosen. For a 390 x 432 board the list starts at x
// = 430 and ends at y = 332, and the five step buttons share the row at y = 347.
void CPlaybackPanel::PlaceControls() {
  const int w = m_BoardWidth, h = m_BoardHeight;
  m_Board.MoveWindow(20, 20, w, h);
  m_List.MoveWindow(w + 40, 20, 120, h - 120);
  const int ox = w + 40, oy = h - 90;
  auto place = [this](int id, int x, int y, int bw, int bh) {
    if (CWnd* button = GetDlgItem(id)) button->MoveWindow(x, y, bw, bh);
  };
  place(kFirst, w + 45, h - 85, 22, 22);
  place(kBack, ox + 27, oy + 5, 22, 22);
  place(kPlay, ox + 49, oy + 5, 22, 22);
  place(kForward, ox + 71, oy + 5, 22, 22);
  place(kLast, ox + 93, oy + 5, 22, 22);
  place(kExport, ox + 20, oy + 35, 68, 30);
  place(kRefresh, ox - 8, oy + 70, 68, 30);
  place(kExit, ox + 60, oy + 70, 68, 30);
}

// Read from the registry at each call, so a changed setting counts at once; a missing value means
// sound on.
int CPlaybackPanel::IsSoundEnabled() {
  int value = 0;
  return RegReadKeyInt("Dravo", nullptr, "EnableSound", &value) ? value != 0 : 1;
}

// Kind 1 appends a line and selects it, kind 2 removes the last line, kind 3 selects the given
// row. Removing the only line leaves a count of 0, so SetCurSel(-1) clears the selection.
void CPlaybackPanel::OnBoardNotify(int kind, const void* data) {
  if (!m_hWnd) return;
  if (kind == 1 && data) {
    m_List.AddString(static_cast<const char*>(data));
    m_List.SetCurSel(m_List.GetCount() - 1);
  } else if (kind == 2) {
    if (m_List.GetCount() > 0) m_List.DeleteString(static_cast<UINT>(m_List.GetCount() - 1));
    m_List.SetCurSel(m_List.GetCount() - 1);
  } else if (kind == 3 && data) {
    m_List.SetCurSel(*static_cast<const int*>(data));
  }
}

std::vector<std::string> CPlaybackPanel::Lines() const {
  std::vector<std::string> lines;
  if (!m_hWnd) return lines;
  for (int i = 0; i < m_List.GetCount(); ++i) {
    CString text;
    m_List.GetText(i, text);
    lines.push_back(text.Str());
  }
  return lines;
}

void CPlaybackPanel::RebuildMoveList(const BoardSquares&, const std::vector<HistoryMove>& history,
                                     int ownSide) {
  CBoardCore& core = m_Board.Core();
  core.m_OwnSide = ownSide;
  m_Board.Reset();
  // The panel's own copy serves OnFirst and OnBack as the test for a loaded game.
  m_History = history;
  core.m_History = history;
  for (size_t i = 0; i < history.size(); ++i) {
    const HistoryMove& m = history[i];
    // A history only ever holds moves on the board (the record reader refuses any other).
    if (!OnBoard(m.fromFile, m.fromRank) || !OnBoard(m.toFile, m.toRank)) break;
    std::string notation;
    // The notation is formed before the move is made, while the piece still stands on its starting
    // square.
    core.FormatMove(m.fromFile, m.fromRank, m.toFile, m.toRank, notation);
    // Even plies are red's and two plies share a number: i = 3 gives side 1 and move 2, the line
    // "黑  2:".
    const std::string line =
        CBoardCore::MoveLinePrefix(static_cast<int>(i % 2), static_cast<int>(i / 2 + 1)) + notation;
    if (m_hWnd) m_List.AddString(line.c_str());
    core.MovePiece(m.fromFile, m.fromRank, m.toFile, m.toRank);
  }
  if (m_hWnd) m_List.SetCurSel(m_List.GetCount() - 1);
  m_Board.Redraw();
  m_Board.EnterReplay();
  // After four plies red (0) is to move, after five black (1).
  core.m_SideToMove = static_cast<int>(history.size() % 2);
  m_Board.ShowReplayMarks();
}

// --- Buttons ----------------------------------------------------------------------------------

void CPlaybackPanel::EnableNavigation(bool enable) {
  // Play, exit and export are left out, so a running playback can still be stopped.
  for (int id : {kBack, kFirst, kLast, kForward, kRefresh}) {
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(enable ? TRUE : FALSE);
  }
}

void CPlaybackPanel::StopAutoplay() {
  if (m_hWnd) KillTimer(kAutoplayTimer);
  m_Autoplay = false;
  m_Board.SetInputLock(0);
  EnableNavigation(true);
}

// Steps back until the board refuses, which leaves the replay index at -1, before the first move.
void CPlaybackPanel::OnFirst() {
  if (m_History.empty()) return;
  while (m_Board.ReplayBack()) {
  }
}

void CPlaybackPanel::OnBack() {
  if (!m_History.empty()) m_Board.ReplayBack();
}

// Shared by the button, the timer and OnSelectLine. Playback ends on the step that fails, not on
// the last move: with four plies started from the beginning, the last move appears after 6 seconds
// and the stop comes at 8.
void CPlaybackPanel::OnForward() {
  if (!m_Board.ReplayForward()) {
    if (m_hWnd) KillTimer(kAutoplayTimer);
    m_Autoplay = false;
    EnableNavigation(true);
  }
}

void CPlaybackPanel::OnLast() {
  while (m_Board.ReplayForward()) {
  }
}

// The first step is made at once and doubles as the test for a next move; at the end of the game
// no timer starts.
void CPlaybackPanel::OnPlay() {
  if (m_Autoplay) {
    StopAutoplay();
    return;
  }
  if (!m_Board.ReplayForward()) return;
  m_Autoplay = true;
  SetTimer(kAutoplayTimer, kAutoplayMs);
  m_Board.SetInputLock(1);
  EnableNavigation(false);
}

void CPlaybackPanel::OnTimer(UINT_PTR id) {
  if (id != kAutoplayTimer) return CDialog::OnTimer(id);
  OnForward();
  // OnForward clears m_Autoplay at the end but leaves the input lock, which is released here.
  if (!m_Autoplay) m_Board.SetInputLock(0);
}

// Each loop fixes its number of steps at the start: from index 3, choosing row 0 makes three steps
// back and none forward. SetCurSel in OnBoardNotify sends no LBN_SELCHANGE, so following the board
// does not lead back here.
void CPlaybackPanel::OnSelectLine() {
  if (m_Autoplay) return;
  const int selected = m_List.GetCurSel();
  if (selected < 0) return;
  for (int r = m_Board.m_ReplayIndex; r > selected; --r) OnBack();
  for (int r = m_Board.m_ReplayIndex; r < selected; ++r) OnForward();
}

// The list is emptied first because RebuildMoveList appends. SendMessage returns only after the
// owner has handled the notice.
void CPlaybackPanel::OnRefresh() {
  m_Board.Reset();
  m_List.ResetContent();
  if (m_Owner) m_Owner->SendMessage(kRefreshNotice);
}

// Playback is stopped while the timer's window still exists, and the owner is told before that
// window goes.
void CPlaybackPanel::OnExit() {
  StopAutoplay();
  if (m_Owner) m_Owner->SendMessage(kClosedNotice);
  DestroyWindow();
}

// Closing the window takes the same path as the exit button, so the owner gets its notice either
// way.
void CPlaybackPanel::OnClose() { OnExit(); }

void CPlaybackPanel::OnExport() {
  const std::string folder = RecordReaderFolder();
  CFileDialog dialog(FALSE, "txt", "new",
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                     "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", this);
  // The dialog structure holds only this pointer, so folder has to live until DoModal returns.
  dialog.m_ofn.lpstrInitialDir = folder.c_str();
  if (dialog.DoModal() != IDOK) return;
  const std::string path = dialog.GetPathName().Str();
  if (path.empty()) return;
  const std::string text = ExportLines(Lines());
  CFile file;
  bool written = false;
  // Binary mode writes the line ends exactly as ExportLines made them.
  if (file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
    try {
      file.Write(text.data(), static_cast<UINT>(text.size()));
      written = true;
    } catch (const CFileException&) {
    }
    file.Close();
  }
  // Reached with false both when the file would not open and when writing threw.
  if (!written) {
    ::MessageBoxA(m_hWnd, (path + GBK_TEXT("\n文件无法写入。")).c_str(), nullptr,
                  MB_OK | MB_ICONSTOP);
  }
}

// --- Painting ---------------------------------------------------------------------------------

BOOL CPlaybackPanel::OnEraseBkgnd(CDC*) { return TRUE; }

// The background is composed in a memory bitmap and copied in one go; with OnEraseBkgnd doing
// nothing, this avoids flicker. A picture that failed to load is skipped. The surface is
// deselected before deletion, since GDI will not delete a selected bitmap.
void CPlaybackPanel::OnPaint() {
  CPaintDC paint(this);
  RECT client{};
  GetClientRect(&client);
  HDC picture = ::CreateCompatibleDC(paint.m_hDC);
  HBITMAP surface = ::CreateCompatibleBitmap(paint.m_hDC, client.right, client.bottom);
  HGDIOBJ previousSurface = ::SelectObject(picture, surface);
  HDC source = ::CreateCompatibleDC(paint.m_hDC);
  if (m_Tile) {
    HGDIOBJ previous = ::SelectObject(source, m_Tile);
    for (int y = 0; y < client.bottom; y += 100) {
      for (int x = 0; x < client.right; x += 100) ::BitBlt(picture, x, y, 100, 100, source, 0, 0, SRCCOPY);
    }
    ::SelectObject(source, previous);
  }
  // The position is the ox, oy corner of PlaceControls, so both must change together.
  if (m_ButtonBack) {
    HGDIOBJ previous = ::SelectObject(source, m_ButtonBack);
    ::BitBlt(picture, m_BoardWidth + 40, m_BoardHeight - 90, 120, 30, source, 0, 0, SRCCOPY);
    ::SelectObject(source, previous);
  }
  ::DeleteDC(source);
  ::BitBlt(paint.m_hDC, 0, 0, client.right, client.bottom, picture, 0, 0, SRCCOPY);
  ::SelectObject(picture, previousSurface);
  ::DeleteObject(surface);
  ::DeleteDC(picture);
}

BEGIN_MESSAGE_MAP(CPlaybackPanel, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_CLOSE()
ON_BN_CLICKED(kFirst, OnFirst)
ON_BN_CLICKED(kBack, OnBack)
ON_BN_CLICKED(kPlay, OnPlay)
ON_BN_CLICKED(kForward, OnForward)
ON_BN_CLICKED(kLast, OnLast)
ON_BN_CLICKED(kRefresh, OnRefresh)
ON_BN_CLICKED(kExit, OnExit)
ON_BN_CLICKED(kExport, OnExport)
ON_LBN_SELCHANGE(kList, OnSelectLine)
END_MESSAGE_MAP()

}  // namespace tolvic
