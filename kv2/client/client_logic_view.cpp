// The client as the hosting window's view: seats seen from the own chair, the window
// operations, the title bar, the frame and render hooks, and the view messages.
#include "kv2/client/client_logic.h"

#include "kv2/client/client_state.h"
#include "kv2/client/frame_loop.h"
#include "kv2/client/title_bar.h"
#include "platform/win/window.h"

namespace {

// The mathematical remainder: in 0 .. count - 1 for any value.
int Mod(int value, int count) {
  // C++'s % keeps the sign of the dividend, so -1 % 6 is -1 and adding the count gives 5. The
  // count must not be zero; the callers below check it first.
  const int r = value % count;
  return r < 0 ? r + count : r;
}

}  // namespace

// Turns the table so that the own chair is view 0. With 4 seats and own chair 3, seat 1 gives 1 +
// 4 - 3 = 2. Without seats the answer is -1.
int CClientLogic::SeatToView(int seat) {
  const int count = SeatCount();
  if (count < 1) return -1;
  return Mod(seat + count - m_Services->GetChairId(), count);
}

// The inverse of SeatToView: view 2 with own chair 3 of 4 gives 9 mod 4, which is seat 1 again.
int CClientLogic::ViewToSeat(int view) {
  const int count = SeatCount();
  if (count < 1) return -1;
  return Mod(view + m_Services->GetChairId() + count, count);
}

// A negative seat stands for the own chair, and a negative step goes backwards: step -1 from seat
// 0 of 4 gives 3.
int CClientLogic::NextSeat(int seat, int step) {
  const int count = SeatCount();
  if (count < 1) return -1;
  if (seat < 0) seat = m_OwnChair;
  return Mod(seat + count + step, count);
}

int CClientLogic::NextOccupiedSeat(int seat) {
  const int count = SeatCount();
  if (count <= 1) return -1;
  // The steps stop one short of a full round, so the starting seat is never its own answer and -1
  // means that nobody else sits at the table.
  for (int step = 1; step < count; ++step) {
    const int next = NextSeat(seat, step);
    // The seat count and m_Seats are separate sources, so the index is checked against the list
    // before it is used.
    if (next >= 0 && next < static_cast<int>(m_Seats.size()) &&
        m_Seats[static_cast<size_t>(next)].userId > 0) {
      return next;
    }
  }
  return -1;
}

bool CClientLogic::IsFullWindow() { return FullWindowFlag(); }

void CClientLogic::ResizeView(bool maximise) {
  if (m_Hge == nullptr) return;
  HWND engine = m_Hge->System_GetState(HGE_HWND);
  HWND parent = m_Hge->System_GetState(HGE_HWNDPARENT);
  const int how = maximise ? SW_SHOWMAXIMIZED : SW_RESTORE;
  // Outside full-window games the top-level frame around the parent is what changes size, and
  // nothing more is done here.
  if (!IsFullWindow()) {
    ShowWindow(GetAncestor(parent, GA_ROOT), maximise ? SW_MAXIMIZE : SW_RESTORE);
    return;
  }
  ShowWindow(parent, SW_HIDE);
  ShowWindow(parent, how);
  // The call before made the parent visible again, so it is hidden once more and reappears only
  // after the engine window has its new state.
  ShowWindow(parent, SW_HIDE);
  ShowWindow(engine, how);
  ShowWindow(parent, SW_SHOW);
  RECT client{};
  GetClientRect(parent, &client);
  OnSize(client.right - client.left, client.bottom - client.top);
}

void CClientLogic::Maximize() { ResizeView(true); }
void CClientLogic::Restore() { ResizeView(false); }

void CClientLogic::Minimize() {
  if (m_Hge == nullptr) return;
  ShowWindow(GetAncestor(m_Hge->System_GetState(HGE_HWNDPARENT), GA_ROOT), SW_MINIMIZE);
}

bool CClientLogic::HitTestTitleBar(int x, int y) {
  if (!IsFullWindow()) return false;
  HWND engine = m_Hge != nullptr ? m_Hge->System_GetState(HGE_HWND) : nullptr;
  const TitleBarRects& bars = GetTitleBarRects();
  // The engine window's zoom state, not that of the hosting frame, selects how the rectangles are
  // tested.
  return HitsTitleBar(bars.rect, bars.rect2, bars.exclude, IsZoomed(engine) != FALSE, x, y);
}

// HGE ends its loop when the frame function returns true, so an inactive client skips the frame
// but still answers false. OnRender doesn't look at m_Active, so drawing goes on.
bool CClientLogic::OnFrame() { return m_Active ? RunFrame() : false; }
bool CClientLogic::OnRender() { return RenderFrame(); }

bool CClientLogic::OnFocusLost() {
  m_Active = false;
  return false;
}

bool CClientLogic::OnFocusGain() {
  m_Active = true;
  return false;
}

void CClientLogic::OnSize(int width, int height) {
  if (m_Hge == nullptr || IsFullWindow()) return;
  if (width == m_ViewWidth && height == m_ViewHeight) return;
  HWND engine = m_Hge->System_GetState(HGE_HWND);
  ShowWindow(engine, SW_HIDE);
  // The engine is a child window, so maximising it fills the parent's client area and the new size
  // need not be passed on.
  ShowWindow(engine, SW_SHOWMAXIMIZED);
}

void CClientLogic::OnPaint(HDC) {
  if (m_Hge != nullptr) OnRender();
}

bool CClientLogic::OnCommand(int) { return true; }

bool CClientLogic::OnNcHitTest(int x, int y, LRESULT* result) {
  if (!HitTestTitleBar(x, y)) return false;
  // HTCAPTION makes Windows treat the point as a caption, which lets the player drag the frame by
  // it. On a miss the result is left untouched.
  if (result != nullptr) *result = HTCAPTION;
  return true;
}

bool CClientLogic::OnViewMessage(MSG* message) {
  if (message != nullptr &&
      m_Keys.OnKeyMessage(message->message, message->wParam, message->lParam)) {
    ShowProducerText();
  }
  // The base class gets the message in either case; the key sequence only watches and consumes
  // nothing.
  return CSimpleClientLogic::OnViewMessage(message);
}
