// The window's life: construction, resources, the two layouts, its buttons and move list.
#include "hallclient/WndDravoGame/wnd_dravo_game.h"

#include <algorithm>

#include "engines/vantor/v_graph.h"
#include "engines/vantor/v_sprite.h"
#include "engines/vantor/v_wnd_back.h"
#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hallclient/binding/xiangqi_server_client.h"
#include "hosts/hall/kerrow25/room_record.h"
#include "hosts/hall/kerrow25/v_ret.h"
#include "platform/gfx/cursor_file.h"
#include "platform/gfx/resource_pictures.h"
#include "platform/text/gbk.h"
#include "platform/ui/gdi_classes.h"

using hallclient::wnd::Loader;
using hallclient::wnd::Slot;

// Messages without an entry here go on to the base class. Two entries are the window's own:
// kButtonMsg is the command message CreateButtons gives each button, so all clicks meet in
// OnButtonCommand, and kNotifyMsg brings the game module's notifications to OnGameNotify.
BEGIN_MESSAGE_MAP(CWndDravoGame, dravo_host::WndBase)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_CTLCOLOR()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_TIMER()
ON_MESSAGE(CWndDravoGame::kButtonMsg, OnButtonCommand)
ON_MESSAGE(dravo_host::WndBase::kNotifyMsg, OnGameNotify)
END_MESSAGE_MAP()

namespace {

// A COLORREF holds blue, green, red from the high byte down, so this is red 36, green 60, blue 60.
// The brush and the text background both use it, so rows and empty list area look alike.
constexpr COLORREF kListColour = 0x3C3C24;
// LBS_NOINTEGRALHEIGHT keeps the box at exactly the height asked for; otherwise it would shrink to
// whole rows and no longer fill the hole PlaceChildren cuts for it.
constexpr DWORD kListStyle = 0x50A00100;  // WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT

RECT RectOf(const hallclient::wnd::Box& b) { return RECT{b.x, b.y, b.x + b.w, b.y + b.h}; }

}  // namespace

// Either pointer may stay null here; OnCreate then refuses the window when there is no module.
// LinkWindow is paired with UnlinkWindow in the destructor, which tests the same pointer.
void CWndDravoGame::Construct(dravo_host::Creator* creator) {
  m_pLink = FindServerClient(creator);
  m_pGameModule = FindModule(creator);
  if (m_pLink) m_pLink->LinkWindow();
  // Owned by the window and deleted in the destructor; OnCtlColor only lends it to Windows.
  m_ListBox.m_hListBrush = CreateSolidBrush(kListColour);
  // Every rules state starts from a reset (a replay board is drawn before any record).
  m_IdleLogic.Reset();
  m_ReplayLogic.Reset();
  // The module's state outlives this window, so it is reset only when the module asks for it;
  // otherwise its board is taken over as it stands.
  if (m_pGameModule && m_T.flavour->IsHall() && m_pGameModule->m_NeedReset) m_pGameModule->m_Logic.Reset();
  MakeNegotiationDialogs();
}

CWndDravoGame::~CWndDravoGame() {
  CWndDravoGame::ReleaseRes();
  FreeNegotiationDialogs();
  if (m_ListBox.m_hListBrush) DeleteObject(m_ListBox.m_hListBrush);
  if (m_pLink) m_pLink->UnlinkWindow();
}

hallclient::XiangqiServerClient* CWndDravoGame::FindServerClient(dravo_host::Creator* creator) {
  if (!creator) return nullptr;
  return dynamic_cast<hallclient::XiangqiServerClient*>(creator->m_pGameServerClient);
}

Dravo_GameModule* CWndDravoGame::FindModule(dravo_host::Creator* creator) {
  hallclient::XiangqiServerClient* client = FindServerClient(creator);
  return client ? client->GetDravoModule() : nullptr;
}

const CWndDravoGame::Layout& CWndDravoGame::L() const { return m_T.layout[m_nLayout ? 1 : 0]; }

// Returns a reference to the pointer member itself, so LoadRes can fill it and ReleaseRes can hand
// it on. An index out of range is clamped, and slots with a single picture ignore it.
VSprite*& CWndDravoGame::SlotRef(Slot slot, int index) {
  const int i = std::clamp(index, 0, 1);
  switch (slot) {
    case Slot::Chess: return m_sprChess[i];
    case Slot::ChessBack: return m_sprChessBack[i];
    case Slot::ChessLogo: return m_sprChessLogo;
    case Slot::RedIcon: return m_RedIcon[i];
    case Slot::BlackIcon: return m_BlackIcon[i];
    case Slot::Begin: return m_sprBegin;
    case Slot::Time: return m_sprTime;
    case Slot::ChessPoint: return m_sprChessPoint[i];
    case Slot::Check: return m_sprCheck[i];
    case Slot::Pu: return m_sprPu[i];
    // Clamped from the raw index, because i has already been cut to 0 or 1 and would never reach
    // the third picture.
    case Slot::Dead: return m_sprDead[std::clamp(index, 0, 2)];
  }
  // A value that no case names still needs something to refer to.
  return m_sprChessLogo;
}

// Loads every picture of the build's table; a picture that cannot be had releases what was
// loaded and reports its name, so the window never draws with a missing picture.
BOOL CWndDravoGame::LoadRes() {
  if (!m_pGraph) return FALSE;
  for (const auto& r : m_T.resources) {
    VSprite*& target = SlotRef(r.slot, r.index);
    // Pictures already held are kept, so a repeated call loads just the gaps.
    if (target) continue;
    target = r.loader == Loader::Tga ? m_pGraph->LoadTga(r.path, VCOLOR_ARGB, 0x41) : m_pGraph->Load(r.path, 0x11);
    if (!target) {
      VRet(E_FAIL_CODE, "CWndDravoGame::LoadRes() %s (%s)", r.assertText, r.path);
      ReleaseRes();
      return FALSE;
    }
  }
  // The masks take the size of their pictures, so this must follow the table loop. A mask that
  // cannot be made does not fail the load; DrawCheckAnimation skips that picture.
  for (int i = 0; i < 3; ++i) {
    if (!m_sprDead[i] || m_sprDeadAlpha[i]) continue;
    m_sprDeadAlpha[i] = m_pGraph->CreateSprite(m_sprDead[i]->GetWidth(), m_sprDead[i]->GetHeight(), VCOLOR_ALPHA8, 1);
    if (m_sprDeadAlpha[i]) m_sprDeadAlpha[i]->_BuildAlpha(m_sprDead[i], 0);
  }
  if (m_T.cursorFile && !m_hCursor) {
    // The table's path is GBK; converting it and using the wide call makes the lookup independent
    // of the system code page.
    const std::u16string cursor = platform::text::GbkToUtf16(m_T.cursorFile);
    m_hCursor = LoadCursorFromFileW(cursor.c_str());
  }
  return dravo_host::WndBase::LoadRes();
}

void CWndDravoGame::ReleaseRes() {
  if (m_pGraph) {
    for (const auto& r : m_T.resources) m_pGraph->ReleaseVSprite(SlotRef(r.slot, r.index));
    for (VSprite*& alpha : m_sprDeadAlpha) m_pGraph->ReleaseVSprite(alpha);
  }
  if (m_hCursor) {
    DestroyCursor(m_hCursor);
    m_hCursor = nullptr;  // destroyed once, whether from OnDestroy or the destructor
  }
  dravo_host::WndBase::ReleaseRes();
}

// Returning -1 makes the window's creation fail. The order matters: the layout is chosen from the
// client size before buttons and list box are made, since both take their positions from it.
int CWndDravoGame::OnCreate(LPCREATESTRUCT cs) {
  if (dravo_host::WndBase::OnCreate(cs) == -1) return -1;
  if (!m_pGameModule) return -1;
  CRect client;
  GetClientRect(&client);
  m_nClientW = client.Width();
  m_nClientH = client.Height();
  // Both limits must be met for layout 0: a client of 800 x 600 is wide enough but too low and
  // gets layout 1. OnSize applies the same rule.
  m_nLayout = (m_nClientW >= 720 && m_nClientH >= 640) ? 0 : 1;
  if (!CreateButtons()) return -1;
  const RECT list = RectOf(L().listBox);
  const bool unicode = m_T.build == hallclient::Build::Hall;
  if (!(unicode ? m_ListBox.CreateW(kListStyle, list, this, static_cast<UINT>(m_T.listBoxId))
                : m_ListBox.Create(kListStyle, list, this, static_cast<UINT>(m_T.listBoxId)))) {
    return -1;
  }
  m_ListBox.ShowWindow(SW_SHOW);
  ClearSelection();
  m_bySelBlink = 255;
  if (!m_pCreator) return -1;
  if (m_T.build == hallclient::Build::Pellum) {
    // The request boxes of the module go through this window's host from now on.
    m_pGameModule->SetRequestBox([this](const std::string& text, bool question) {
      // A question takes the request box and its yes gives agreeAnswer; a plain message takes the
      // refused box. The callback holds this window's pointer, so OnDestroy must take it back from
      // the module.
      const auto& spec = question ? m_T.boxes.request : m_T.boxes.refused;
      return ShowBox(spec, text) ? m_T.flavour->agreeAnswer : 0;
    });
    if (!m_pBack) {
      m_pBack = std::make_unique<VWndBack_Ex2>(m_pGraph);
      m_pBack->Load(m_T.backText);
      m_pBack->Create(m_nClientW, m_nClientH, VCOLOR_RGB, 1);
    }
  }
  SetButton(100, !IsWatcher());
  // Ids the build's table lacks are passed over by SetButton, so one list serves both builds.
  for (int id : {101, 102, 103, 106, 107, 108, 109, 110, 111, 112}) SetButton(id, false);
  if (m_T.timer10FromCreate) SetTimer(kTimerPlay, static_cast<UINT>(m_T.timer10Ms));
  m_nReplayIndex = 0;
  // Until something else is chosen the window's own reset board is current, while the move list
  // reads the module's notation.
  m_pCurLogic = &m_IdleLogic;
  m_pCurNotation = &m_pGameModule->m_Notation;
  PlaceChildren();
  return 0;
}

// Each button's sheet holds four looks side by side: normal, hover, pressed, disabled.
bool CWndDravoGame::CreateButtons() {
  // Slot i of m_Buttons belongs to entry i of the table; Button and PlaceChildren count the same
  // way, so the order must not differ. One missing sheet ends the whole creation.
  int i = 0;
  for (const auto& spec : m_T.buttons) {
    if (i >= kButtonCount) break;
    const std::string path = std::string("Dravo\\Data\\BTN\\") + spec.sheet;
    VSprite* sheet = m_pGraph ? m_pGraph->Load(path.c_str(), 0x11) : nullptr;
    if (!sheet) {
      VRet(E_FAIL_CODE, "CWndDravoGame::CreateButtons() tmp != NULL (%s)", path.c_str());
      return false;
    }
    const int w = sheet->GetWidth() / 4, h = sheet->GetHeight();
    VWndButton& b = m_Buttons[i];
    const auto at = spec.at[m_nLayout ? 1 : 0];
    const POINT o = PanelOrigin();
    b.Create(platform::text::Utf8ToGbk(spec.caption).c_str(), WS_CHILD | WS_VISIBLE, at.x + o.x, at.y + o.y, w, h,
             this, static_cast<UINT>(spec.id));
    b.SetSprite(sheet, VWndButton::kNormal, RECT{0, 0, w, h}, TRUE);
    b.SetSprite(sheet, VWndButton::kPressed, RECT{2 * w, 0, 3 * w, h}, TRUE);
    b.SetSprite(sheet, VWndButton::kHover, RECT{w, 0, 2 * w, h}, TRUE);
    // The right edge is four whole looks, not the sheet's width: a sheet 243 wide gives w = 60 and
    // this look spans 180 to 240, leaving out the 3 odd pixels.
    b.SetSprite(sheet, VWndButton::kDisabled, RECT{3 * w, 0, sheet->GetWidth() / 4 * 4, h}, TRUE);
    m_pGraph->ReleaseVSprite(sheet);
    GetChildContainer().AddToChild(&b);
    b.SetCmdMsg(kButtonMsg);
    // Set per button, so after a failure further on OnDestroy still releases those already made.
    m_ButtonMade[i] = true;
    ++i;
  }
  return true;
}

VWndButton* CWndDravoGame::Button(int id) {
  int i = 0;
  for (const auto& spec : m_T.buttons) {
    if (i < kButtonCount && spec.id == id) return m_ButtonMade[i] ? &m_Buttons[i] : nullptr;
    ++i;
  }
  return nullptr;
}

void CWndDravoGame::SetButton(int id, bool enabled) {
  if (VWndButton* b = Button(id)) enabled ? b->Enable() : b->Disable();
}

void CWndDravoGame::OnSize(UINT type, int cx, int cy) {
  CVWnd::OnSize(type, cx, cy);
  // Minimising reports a size of 0 x 0; the last real size and layout are kept.
  if (cx <= 0 || cy <= 0) return;
  m_nClientW = cx;
  m_nClientH = cy;
  m_nLayout = (cx >= 720 && cy >= 640) ? 0 : 1;
  if (m_pBack) m_pBack->SetSize(cx, cy);
  PlaceChildren();
}

// The list box at its table rectangle; the engine presents everywhere else; the buttons at
// their table positions (dravo-pellum: moved by the panel origin, the list box not).
void CWndDravoGame::PlaceChildren() {
  const RECT list = RectOf(L().listBox);
  if (m_ListBox.m_hWnd) m_ListBox.MoveWindow(&list, TRUE);
  const POINT o = PanelOrigin();
  const RECT client{0, 0, m_nClientW, m_nClientH};
  RECT area = client;
  RECT cut = list;
  if (m_T.hasPanel) {  // both moved by the panel origin
    area = RECT{o.x, o.y, o.x + m_nClientW, o.y + m_nClientH};
    cut = RECT{list.left + o.x, list.top + o.y, list.right + o.x, list.bottom + o.y};
  }
  // The hole is cut back to the area's right and bottom edges. With a client 600 wide and a list
  // starting at 610, right becomes 600, the rectangle is empty and nothing is subtracted below.
  cut.right = std::min(cut.right, area.right);
  cut.bottom = std::min(cut.bottom, area.bottom);
  m_Area.Clear();
  m_Area.Add(area, 1, 0);
  if (cut.left < cut.right && cut.top < cut.bottom) m_Area.Sub(cut);
  int i = 0;
  for (const auto& spec : m_T.buttons) {
    // Buttons are made in table order, so the first one not made means none follows.
    if (i >= kButtonCount || !m_ButtonMade[i]) break;
    VWndButton& b = m_Buttons[i++];
    // The size comes from the normal look when there is one, so moving a button between layouts
    // never changes its size.
    RECT r = b.HasSprite(VWndButton::kNormal) ? b.GetSpriteRect(VWndButton::kNormal) : b.GetRect();
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) continue;
    const auto at = spec.at[m_nLayout ? 1 : 0];
    b.MoveWindow(at.x + o.x, at.y + o.y, w, h);
  }
}

// The background colour covers the cells behind the text and the returned brush covers the rest of
// the box, so both are needed.
HBRUSH CWndDravoGame::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  if (ctlColor == CTLCOLOR_LISTBOX && dc) {
    dc->SetBkColor(kListColour);
    dc->SetTextColor(0xFFFFFF);
    return m_ListBox.m_hListBrush;
  }
  return dravo_host::WndBase::OnCtlColor(dc, wnd, ctlColor);
}

void CWndDravoGame::OnDestroy() {
  // The module notifies nobody from now on (its notify target is the table frame, which
  // would pass the notifications to a window that is going).
  if (m_pGameModule) {
    m_pGameModule->ClearNotifyWnd();
    // Drops the callback that captured this window, so the module cannot call into it once it is
    // gone.
    if (m_T.build == hallclient::Build::Pellum) m_pGameModule->SetRequestBox({});
  }
  for (int i = 0; i < kButtonCount; ++i) {
    if (m_ButtonMade[i]) m_Buttons[i].Release();
  }
  // Runs again from the destructor, which also covers a window that never got as far as
  // WM_DESTROY.
  ReleaseRes();
  BaseDestroy();
  KillTimer(kTimerPlay);
  KillTimer(kTimerReplay);
  DestroyWaitBox();
  m_Ticker.Stop();
  // Points back at the window's own board, so no pointer into another state is kept.
  m_pCurLogic = &m_IdleLogic;
}

bool CWndDravoGame::IsWatcher() const { return m_pGameModule && m_pGameModule->IsWatcher(); }
bool CWndDravoGame::IsPlaying() const { return m_pGameModule && m_pGameModule->IsPlaying(); }

bool CWndDravoGame::IsMatchRoom() {
  if (!m_pGameModule) return false;
  const Sendra2::GameServerInfo* room = m_pGameModule->GetGameServerInfoLP();
  if (!room) return false;
  // Bytes 62 and 63 form a little-endian 16-bit value; bit 15 (seen as the sign) or bit 2 makes a
  // match room. Bytes 04 00 give 4 and 00 80 give -32768, both true; 03 00 gives 3, false.
  const int16_t flags = static_cast<int16_t>(room->record[62] | (room->record[63] << 8));
  return flags < 0 || (flags & 4) != 0;
}

int CWndDravoGame::OwnSeat() const {
  const int seat = m_pGameModule ? m_pGameModule->GetMySeat() : 1;
  // Anything but seat 2 counts as seat 1, so there is always a side to draw as the own one, even
  // without a module.
  return seat == 2 ? 2 : 1;
}
int CWndDravoGame::OppSeat() const { return OwnSeat() == 1 ? 2 : 1; }

void CWndDravoGame::ClearSelection() {
  // -1 marks no selected cell and 255 no piece type; DrawMovePreview tests m_nSelX alone, so these
  // are cleared together.
  m_nSelX = m_nSelY = -1;
  m_bySelType = 255;
}

void CWndDravoGame::PlayerButtonsIdle() {
  SetButton(100, !IsWatcher());
  if (m_T.build == hallclient::Build::Hall) SetButton(104, !IsWatcher());
  for (int id : {101, 102, 103}) SetButton(id, false);
}

// Turning mirrors both axes: cell (0, 0) becomes square (8, 9). Applied twice it gives the start
// back, so the same call also turns squares into cells.
void CWndDravoGame::CellToSquare(int c, int r, int& x, int& y) const {
  const bool turned = m_pGameModule && m_pGameModule->m_BlackFlag == 1;
  x = turned ? 8 - c : c;
  y = turned ? 9 - r : r;
}

bool CWndDravoGame::HitTest(CPoint point, int& c, int& r) const {
  const Layout& l = m_T.layout[m_nLayout ? 1 : 0];
  int dx = point.x - l.origin.x, dy = point.y - l.origin.y;
  if (m_T.hasPanel) {  // where the board is drawn
    const POINT o = PanelOrigin();
    dx -= o.x;
    dy -= o.y;
  }
  // Tested before dividing, because integer division rounds towards zero and a point just left of
  // or above the board would hit column or row 0.
  if (dx < 0 || dy < 0) return false;
  c = dx / l.step.x;
  r = dy / l.step.y;
  // A point beyond the last cell fails here with c and r already written, so callers may use them
  // only on true. With a step of 40, dx = 95 gives column 2 and dx = 360 gives 9, a miss.
  return c < 9 && r < 10;
}
