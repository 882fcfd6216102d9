// Painting the table view: the background, the decorations, the players' cards, faces and
// marks, the clock panels, and the labels over them. A picture is composed off-screen and
// copied to the window in one step.
#include <cstdio>

#include "platform/gfx/gdi.h"
#include "platform/text/gbk.h"
#include "tolvic/view/game_view.h"
#include "tolvic/view/module_host.h"
#include "tolvic/view/view_controls.h"

namespace tolvic {

namespace {

// A COLORREF holds blue in its high byte and red in its low one, so 0x395A92 is red 0x92, green
// 0x5A, blue 0x39. The four keys are left out when their pictures are drawn; kCountdownFill is
// painted.
constexpr COLORREF kFaceKey = 0x808000;
constexpr COLORREF kDisconnectedKey = 0xFEFEFE;
constexpr COLORREF kReadyKey = 0xFF00FF;
constexpr COLORREF kTurnKey = 0x395A92;
constexpr COLORREF kCountdownFill = 0x90BAB1;

// The pictures every view of the module shares, loaded once.
struct SharedPictures {
  // Loaded by LoadSharedPictures and tested with IsLoaded; marksLoaded does not cover it.
  CImage card;
  CImage disconnected, ready;
  CImage redTurn, blackTurn;
  bool marksLoaded = false;
};

// The static is built on the first call and lives until the process ends, so it outlasts the views
// that draw from it.
SharedPictures& Shared() {
  static SharedPictures pictures;
  return pictures;
}

void LoadMarks() {
  SharedPictures& p = Shared();
  if (p.marksLoaded) return;
  // Set before the loading, so a picture that cannot be found is not looked for again at each
  // paint.
  p.marksLoaded = true;
  IGameHost* host = GameHost();
  const HINSTANCE module = host ? host->GetResourceInstance() : nullptr;
  p.disconnected.LoadBitmapA(164, module);
  p.ready.LoadBitmapA(3002, module);
  // The turn marks are named by relative path, so they depend on the folder the program works
  // from; the two bitmaps above come from the host's module.
  p.redTurn.LoadFile("dravo//dravo_img//newredturn.bmp");
  p.blackTurn.LoadFile("dravo//dravo_img//newblackturn.bmp");
}

// Draws the whole picture at its own size. With `keyed` false the key has no meaning and callers
// pass 0.
void Draw(CImage& picture, HDC dc, POINT at, COLORREF key, bool keyed = true) {
  picture.DrawImage(dc, at.x, at.y, picture.GetWidth(), picture.GetHeight(), 0, 0,
                    keyed ? TRUE : FALSE, key);
}

POINT Offset(POINT p, int dx, int dy) { return POINT{p.x + dx, p.y + dy}; }

}  // namespace

void CGameView::LoadSharedPictures() {
  SharedPictures& p = Shared();
  // Tried again on each call until the card has loaded, unlike the marks, which get one attempt.
  if (!p.card.IsLoaded()) p.card.LoadFile("dravo\\dravo_img\\playback.bmp");
}

// TRUE tells Windows the background is dealt with. OnPaint covers the whole client area, and
// erasing first would flicker.
BOOL CGameView::OnEraseBkgnd(CDC*) { return TRUE; }

void CGameView::OnSize(UINT type, int cx, int cy) {
  CFormView::OnSize(type, cx, cy);
  // The background is aligned to the right edge, so a new width moves it and the whole window has
  // to be painted again.
  if (m_State.laidOut) Invalidate(FALSE);
}

void CGameView::OnPaint() {
  CPaintDC paint(this);
  RECT client{};
  GetClientRect(&client);
  const int width = client.right, height = client.bottom;
  HDC memory = ::CreateCompatibleDC(paint.m_hDC);
  // Made from the window's DC: a bitmap compatible with the fresh memory DC would be monochrome.
  HBITMAP picture = ::CreateCompatibleBitmap(paint.m_hDC, width, height);
  // The old bitmap is kept because ours must be selected out of the DC before it can be deleted.
  HGDIOBJ previous = ::SelectObject(memory, picture);

  if (m_Background.IsLoaded()) {
    // Aligned to the right: a picture 800 wide in a client 710 wide starts at x = -90 and loses
    // its left 90 columns.
    m_Background.DrawImage(memory, width - m_Background.GetWidth(), 0, m_Background.GetWidth(),
                           m_Background.GetHeight(), 0, 0);
  }
  // Later pictures cover earlier ones, so the order counts: the seats come last, over panels and
  // cards.
  Draw(m_Decorations[0], memory, m_Layout.decorations[0], 0, false);
  Draw(m_OwnPanel, memory, m_Layout.ownPanel, 0, false);
  Draw(m_OpponentPanel, memory, m_Layout.opponentPanel, 0, false);
  Draw(m_Decorations[1], memory, m_Layout.decorations[1], 0, false);
  for (POINT card : m_Layout.cards) Draw(Shared().card, memory, card, 0, false);
  PaintSeats(memory);

  ::BitBlt(paint.m_hDC, 0, 0, width, height, memory, 0, 0, SRCCOPY);
  ::SelectObject(memory, previous);
  ::DeleteObject(picture);
  ::DeleteDC(memory);
  // The labels are child windows that paint themselves; they are invalidated after the copy so
  // that they end up over it.
  for (int id : kViewLabels) RefreshLabel(id);
}

void CGameView::PaintSeats(HDC dc) {
  // Nothing is known of the seats before the host has handed over the table and the player.
  if (!m_PlayerTable || !m_Self) return;
  LoadMarks();
  SharedPictures& p = Shared();
  const int ownSeat = OwnSeat();
  int counted = 0;
  const int seats = m_PlayerTable->GetCount();
  for (int seat = 0; seat < seats; ++seat) {
    IPlayer* player = SeatPlayer(seat);
    // An empty seat, or a player whose details have not arrived, shows nothing and does not count
    // towards the turn mark.
    if (!player || !player->HasInfo()) continue;
    const int state = player->GetState(0);
    // Relies on the order of the state values: ready and whatever is numbered above it counts.
    if (state >= kStateReady) ++counted;
    const bool own = seat == ownSeat;
    const POINT place = own ? m_Layout.ownPlace : m_Layout.opponentPlace;
    if (state == kStateDisconnected) {
      Draw(p.disconnected, dc, place, kDisconnectedKey);
    } else {
      Draw(own ? m_OwnFace : m_OpponentFace, dc, place, kFaceKey);
    }
    // The ready mark lies beside the face: an own place of (35, 409) puts it at (77, 414). The
    // opponent's sits ten pixels lower in its place.
    if (state == kStateReady) Draw(p.ready, dc, Offset(place, 42, own ? 5 : 15), kReadyKey);
  }
  // The turn mark needs exactly two counted players; with one gone or not yet ready there is none.
  if (counted == 2) {
    const int side = m_Board.Core().m_SideToMove;
    CImage& mark = side == 1 ? p.blackTurn : p.redTurn;
    // The mark's colour follows the side to move, its place follows who plays that side here.
    const POINT place = side == m_State.ownSide ? m_Layout.ownPlace : m_Layout.opponentPlace;
    Draw(mark, dc, Offset(place, 70, 0), kTurnKey);
  }
}

// --- Labels -----------------------------------------------------------------------------------

CLabel& CGameView::Label(int id) {
  // m_Labels and kViewLabels run in parallel: entry i of one belongs to entry i of the other, so
  // they must change together.
  for (size_t i = 0; i < m_Labels.size(); ++i) {
    if (kViewLabels[i] == id) return m_Labels[i];
  }
  // A reference has to be returned, so an unlisted id gets the first label; pass only ids from
  // kViewLabels.
  return m_Labels[0];
}

void CGameView::RefreshLabel(int id) {
  // A null handle would make InvalidateRect repaint all windows on the desktop, so a missing label
  // is skipped.
  if (HWND label = ::GetDlgItem(m_hWnd, id)) ::InvalidateRect(label, nullptr, FALSE);
}

void CGameView::ShowScore(int own, int other) {
  char text[64];
  // The opponent's score is printed first: own 2 and other 1 read "1/2".
  std::snprintf(text, sizeof text, GBK_TEXT("      比分: %d/%d").c_str(), other, own);
  Label(kScoreLabel).SetText(text);
  RefreshCounterLabels();
}

void CGameView::RefreshCounterLabels() {
  for (int id : {kScoreLabel, kPliesLabel, kCounterLabel, kSidesLabel}) RefreshLabel(id);
}

void CGameView::ShowCounters(int total, int count, int kind) {
  char text[64];
  std::snprintf(text, sizeof text, GBK_TEXT("    总步数: %d").c_str(), total);
  Label(kPliesLabel).SetText(text);
  CLabel& counter = Label(kCounterLabel);
  const std::string& format = kind == 1   ? GBK_TEXT("  长将步数: %d")
                              : kind == 2 ? GBK_TEXT("  长捉步数: %d")
                                          : GBK_TEXT("无吃子步数: %d");
  std::snprintf(text, sizeof text, format.c_str(), count);
  // As a COLORREF 0x0000FF is red; it marks the two repetition counts, and any other kind is
  // black.
  counter.SetTextColor(kind == 1 || kind == 2 ? 0x0000FF : 0);
  counter.SetText(text);
  if (m_hWnd) {
    RECT client{};
    GetClientRect(&client);
    // The lower left corner behind the labels: in a client 716 high, rows 416 to 715.
    const RECT strip{0, client.bottom - 300, 160, client.bottom};
    InvalidateRect(&strip, FALSE);
  }
  RefreshCounterLabels();
}

// --- Clocks -----------------------------------------------------------------------------------

void CGameView::ShowRuleLabels() {
  // The limits are in milliseconds: a step time of 90500 shows 1 minute and 30 seconds, the rest
  // cut off.
  const TimeLimits& t = m_State.table.limits;
  char text[64];
  std::snprintf(text, sizeof text, GBK_TEXT("步时: %d分%.2d秒").c_str(),
                static_cast<int>(t.stepTime / 60000), static_cast<int>(t.stepTime % 60000 / 1000));
  Label(kStepTimeLabel).SetText(text);
  std::snprintf(text, sizeof text, GBK_TEXT("局时: %d分%.2d秒").c_str(),
                static_cast<int>(t.gameTime / 60000), static_cast<int>(t.gameTime % 60000 / 1000));
  Label(kGameTimeLabel).SetText(text);
  std::snprintf(text, sizeof text, GBK_TEXT("读秒: %.2d秒").c_str(),
                static_cast<int>(t.byoyomi / 1000));
  Label(kByoyomiLabel).SetText(text);
}

// Copies the clock faces into the panel picture itself, so OnPaint can draw the panel without
// knowing of the clocks. Nothing reaches the window here.
void CGameView::ComposePanel(bool own) {
  CImage& panel = own ? m_OwnPanel : m_OpponentPanel;
  const CDigitClock& game = own ? m_OwnGameClock : m_OpponentGameClock;
  const CDigitClock& step = own ? m_OwnStepClock : m_OpponentStepClock;
  panel.TransCopyImage(50, 5, game.Face(), CDigitClock::kTransparent);
  panel.TransCopyImage(50, 35, step.Face(), CDigitClock::kTransparent);
}

void CGameView::DrawPanel(bool own) {
  // Done even without a window, so that the first paint already finds the current time.
  ComposePanel(own);
  if (!m_hWnd) return;
  CClientDC dc(this);
  Draw(own ? m_OwnPanel : m_OpponentPanel, dc.m_hDC, own ? m_Layout.ownPanel : m_Layout.opponentPanel,
       0, false);
  RefreshLabel(own ? kOwnNameLabel : kOpponentNameLabel);
}

void CGameView::RedrawClocks(int gameBegun) {
  ShowRuleLabels();
  // Before the game the four clocks are set to the full limits; once it has begun they keep what
  // they show.
  if (gameBegun == 0) {
    const TimeLimits& t = m_State.table.limits;
    m_OwnGameClock.ShowSeconds(t.gameTime / 1000);
    m_OpponentGameClock.ShowSeconds(t.gameTime / 1000);
    m_OwnStepClock.ShowSeconds(t.stepTime / 1000);
    m_OpponentStepClock.ShowSeconds(t.stepTime / 1000);
    ComposePanel(true);
    ComposePanel(false);
  }
  if (m_hWnd) {
    CClientDC dc(this);
    Draw(m_OwnPanel, dc.m_hDC, m_Layout.ownPanel, 0, false);
    Draw(m_OpponentPanel, dc.m_hDC, m_Layout.opponentPanel, 0, false);
    Draw(m_Decorations[0], dc.m_hDC, m_Layout.decorations[0], 0, false);
  }
  for (int id : {kGameTimeLabel, kStepTimeLabel, kByoyomiLabel, kFourthRuleLabel, kOwnNameLabel,
                 kOpponentNameLabel}) {
    RefreshLabel(id);
  }
}

void CGameView::ShowReadyCountdown(int ownReady, int seconds) {
  if (!m_hWnd) return;
  if (seconds < 0) seconds = 0;
  // The box goes straight to the window and is kept nowhere, so the next OnPaint wipes it out.
  CImage box;
  box.CreateBitmap(32, 32, kCountdownFill);
  CImage digits;
  digits.LoadBitmapA(CDigitClock::kDigitBitmap);
  // The glyphs stand side by side, 13 wide: 47 seconds takes the 4 from x = 52 and the 7 from x =
  // 91. Hundreds are dropped, so 105 shows 05.
  box.TransCopyImage(3, 5, digits, CDigitClock::kGlyphKey, seconds / 10 % 10 * 13, 0, 13, 23);
  box.TransCopyImage(16, 5, digits, CDigitClock::kGlyphKey, seconds % 10 * 13, 0, 13, 23);
  const POINT place = ownReady == 0 ? m_Layout.ownPlace : m_Layout.opponentPlace;
  CClientDC dc(this);
  Draw(box, dc.m_hDC, Offset(place, 60, 5), 0, false);
}

}  // namespace tolvic
